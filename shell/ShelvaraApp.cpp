#include "shell/ShelvaraApp.h"

#include "dialogs/AboutDlg.h"
#include "foundation/Version.h"
#include "platform/DataFolders.h"
#include "platform/LocalTime.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "resources/ProductInfo.h"
#include "resources/ShelvaraArtProvider.h"
#include "shell/AutomaticBackup.h"
#include "shell/CatalogueFileDialogs.h"
#include "shell/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/ShelvaraDoc.h"
#include "shell/WxDocumentWindow.h"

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
    SetAppDisplayName(ProductInfo::ProgramTitle);
    SetVendorName("Quillon");
    Bind(wxEVT_MENU, &CShelvaraApp::OnFileNew, this, ID_FILE_NEW);
    Bind(wxEVT_MENU, &CShelvaraApp::OnFileOpen, this, ID_FILE_OPEN);
    Bind(wxEVT_MENU, &CShelvaraApp::OnRecentFile, this, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + RecentFileCount - 1);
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

CMainFrame* CShelvaraApp::GetMainWindow() const
{
    return window != nullptr ? window->GetMainWindow() : nullptr;
}

bool CShelvaraApp::StartUp(const wxString& catalogueFile)
{
    // The error reporter sees no main window until the first catalogue is open, so a
    // failure of that first open closes nothing.
    hooks = std::make_unique<GuiInterfaceHooks>([this]() -> wxWindow* { return GetMainWindow(); });
    recentFiles.Load();
    window = std::make_unique<WxDocumentWindow>(recentFiles, *hooks);
    document = std::make_unique<CShelvaraDoc>(*window);
    frame = new CMainFrame(*document, recentFiles);
    window->SetFrame(frame);
    frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == frame)
            EndSession();
        event.Skip();
    });

    const bool opened = catalogueFile.empty() ? document->NewDocument()
                                              : document->OpenDocumentFile(TextConversion::ToUtf8(catalogueFile));
    if (!opened)
    {
        // The frame was never shown and has nothing pending: it goes at once, and the
        // session with it.
        delete frame;
        return false;
    }

    window->SetMainWindow(frame);
    SetTopWindow(frame);
    // The first open came before the main window, so its path was not shown yet.
    frame->SetStatusText(TextConversion::FromUtf8(document->GetFilePath()));
    frame->Maximize();
    frame->Show();

    AutomaticBackup(*window).Run(LocalTime::NowUtc());
    ReopenMostRecentFile();
    return true;
}

void CShelvaraApp::ReopenMostRecentFile()
{
    const std::vector<std::string> recent = window->GetRecentFiles();
    if (recent.empty())
    {
        document->NewDocument();
        return;
    }
    // A catalogue that cannot be opened, or whose open ends the program (an upgrade
    // declined), leaves the list: the next start would stop at it again.
    const int closeRequests = window->GetCloseRequests();
    if (!document->OpenDocumentFile(recent.front()) || window->GetCloseRequests() != closeRequests)
        window->RemoveRecentFile(recent.front());
}

void CShelvaraApp::EndSession()
{
    window->SetFrame(nullptr);
    window->SetMainWindow(nullptr);
    frame = nullptr;
    document.reset();
    window.reset();
    recentFiles.Save();
    hooks.reset();
}

void CShelvaraApp::OnFileNew(wxCommandEvent&)
{
    if (document != nullptr)
        document->NewDocument();
}

void CShelvaraApp::OnFileOpen(wxCommandEvent&)
{
    if (document == nullptr)
        return;
    const wxString path = CatalogueFileDialogs::AskFileToOpen(GetMainWindow());
    if (!path.empty())
        document->OpenDocumentFile(TextConversion::ToUtf8(path));
}

void CShelvaraApp::OnRecentFile(wxCommandEvent& event)
{
    const wxString path = recentFiles.Get(event.GetId() - ID_FILE_MRU_FILE1);
    if (document != nullptr && !path.empty())
        document->OpenRecentFile(TextConversion::ToUtf8(path));
}

void CShelvaraApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg about(GetProgramVersionText(), GetMainWindow());
    about.ShowModal();
}
