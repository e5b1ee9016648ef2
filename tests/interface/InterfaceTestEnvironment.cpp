#include "InterfaceTestEnvironment.h"

#include "resources/ShelvaraArtProvider.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/init.h>

namespace
{
// The toolkit reads these folders once, at its start: the whole program gets one temporary
// home, in which a fake browser is the default handler of web addresses. It writes each
// address it is given, one a line, into the opened-addresses file; it is installed both as
// the desktop's handler and as xdg-open, the two ways a browser is launched.
class Environment final : public testing::Environment
{
public:
    static Environment* instance;

    std::string OpenedAddressesFile() const { return Home->Folder() / "opened-addresses"; }

    void SetUp() override
    {
        instance = this;
        Home = std::make_unique<TestHome>();
        setenv("XDG_CACHE_HOME", (Home->Folder() / "cache").c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        InstallFakeBrowser();

        wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                              const wxString& message) {
            ADD_FAILURE() << "wx assert " << condition << " in " << function << " at " << file << ":" << line << ": "
                          << message;
        });
        wxApp::SetInstance(CreateTestApplication());
        int argc = 1;
        char name[] = "InterfaceTests";
        char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "cannot start wxWidgets (no display?)";
        wxTheApp->SetExitOnFrameDelete(false);
        ShelvaraArtProvider::Install();
    }

    void TearDown() override
    {
        if (wxTheApp != nullptr)
            wxTheApp->OnExit();
        wxEntryCleanup();
        Home.reset();
    }

private:
    void InstallFakeBrowser()
    {
        const TestFolder& folder = Home->Folder();
        const std::string browser = folder / "bin/xdg-open";
        folder.WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + OpenedAddressesFile() + "'\n");
        chmod(browser.c_str(), 0700);
        folder.WriteFile("data/applications/fake-browser.desktop",
                         "[Desktop Entry]\nType=Application\nName=Fake browser\nExec=" + browser +
                             " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
        folder.WriteFile("config/mimeapps.list", "[Default Applications]\n"
                                                 "x-scheme-handler/http=fake-browser.desktop\n"
                                                 "x-scheme-handler/https=fake-browser.desktop\n");
        const char* path = std::getenv("PATH");
        setenv("PATH", ((folder / "bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(), 1);
    }

    std::unique_ptr<TestHome> Home;
};

Environment* Environment::instance = nullptr;

[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new Environment);
}

namespace InterfaceTestEnvironment
{
std::string OpenedAddressesFile()
{
    return Environment::instance->OpenedAddressesFile();
}
}
