#include "shell/ShelvaraApp.h"

#include "dialogs/AboutDlg.h"
#include "foundation/Version.h"
#include "platform/DataFolders.h"
#include "platform/Translations.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "resources/ShelvaraArtProvider.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"

#include <cstdlib>
#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/snglinst.h>

namespace
{
constexpr char CatalogueParameter[] = "catalogue";
}

CShelvaraApp::CShelvaraApp()
{
    SetAppName("Shelvara");
    SetVendorName("Quillon");
    Bind(wxEVT_MENU, &CShelvaraApp::OnAppAbout, this, ID_APP_ABOUT);
}

CShelvaraApp::~CShelvaraApp() = default;

wxString CShelvaraApp::InstanceLockFolder()
{
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeFolder != nullptr && runtimeFolder[0] == '/')
        return wxString::FromUTF8(runtimeFolder);
    return wxString::FromUTF8(DataFolders::UserDataFolder());
}

bool CShelvaraApp::OnInit()
{
    // A second instance ends at once, without a message and without a window.
    instanceChecker = std::make_unique<wxSingleInstanceChecker>();
    if (!instanceChecker->Create(InstanceName, InstanceLockFolder()) || instanceChecker->IsAnotherRunning())
    {
        instanceChecker.reset();
        return false;
    }
    if (!wxApp::OnInit())
        return false;

    Translations::Load();
    ShelvaraArtProvider::Install();
    return StartUp(commandLineFile);
}

int CShelvaraApp::OnExit()
{
    hooks.reset();
    instanceChecker.reset();
    return wxApp::OnExit();
}

void CShelvaraApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam(CatalogueParameter, wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CShelvaraApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
    {
        wxFileName file(parser.GetParam(0));
        file.MakeAbsolute();
        commandLineFile = file.GetFullPath();
    }
    return wxApp::OnCmdLineParsed(parser);
}

bool CShelvaraApp::StartUp(const wxString& catalogueFile)
{
    // The error reporter sees no main window until the first catalogue is open, so a
    // failure of that first open closes nothing.
    hooks = std::make_unique<GuiInterfaceHooks>([this]() -> wxWindow* { return mainWindow; });
    recentFiles.Load();

    frame = new CMainFrame(recentFiles);
    frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == frame)
            EndSession();
        event.Skip();
    });

    mainWindow = frame;
    SetTopWindow(frame);
    frame->Maximize();
    frame->Show();
    return true;
}

void CShelvaraApp::EndSession()
{
    recentFiles.Save();
    frame = nullptr;
    mainWindow = nullptr;
}

void CShelvaraApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg about(GetProgramVersionText(), mainWindow);
    about.ShowModal();
}
