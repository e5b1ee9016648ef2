#include "shell/ShelvaraApp.h"

#include "dialogs/AboutDlg.h"
#include "foundation/Options.h"
#include "foundation/Version.h"
#include "platform/DataFolders.h"
#include "platform/LocalTime.h"
#include "platform/TextConversion.h"
#include "platform/Translations.h"
#include "platform/WorkingCopyFile.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "platform/gui/ShowOnScreen.h"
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
#include <wx/utils.h>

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

wxString CShelvaraApp::InstanceName()
{
    return "Shelvara-" + wxGetUserId();
}

wxString CShelvaraApp::InstanceLockFolder()
{
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeFolder != nullptr && runtimeFolder[0] == '/')
        return wxString::FromUTF8(runtimeFolder);
    return wxString::FromUTF8(DataFolders::UserDataFolder());
}

bool CShelvaraApp::OnInit()
{
    // A second instance ends at once, without a message and without a window: a normal
    // outcome, so OnRun ends it with status 0.
    InstanceChecker = std::make_unique<wxSingleInstanceChecker>();
    if (!InstanceChecker->Create(InstanceName(), InstanceLockFolder()) || InstanceChecker->IsAnotherRunning())
    {
        InstanceChecker.reset();
        return true;
    }
    if (!wxApp::OnInit())
        return false;

    Translations::UseUserLocale();
    Translations::Load();
    ShelvaraArtProvider::Install();
    return StartUp(CommandLineFile);
}

int CShelvaraApp::OnRun()
{
    return InstanceChecker != nullptr ? wxApp::OnRun() : 0;
}

int CShelvaraApp::OnExit()
{
    InstanceChecker.reset();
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
        CommandLineFile = file.GetFullPath();
    }
    return wxApp::OnCmdLineParsed(parser);
}

CMainFrame* CShelvaraApp::GetMainWindow() const
{
    return Window != nullptr ? Window->GetMainWindow() : nullptr;
}

bool CShelvaraApp::StartUp(const wxString& catalogueFile)
{
    // The error reporter sees no main window until the first catalogue is open, so a
    // failure of that first open closes nothing.
    Hooks = std::make_unique<GuiInterfaceHooks>([this]() -> wxWindow* { return GetMainWindow(); });
    RecentFiles.Load();
    Window = std::make_unique<WxDocumentWindow>(RecentFiles, *Hooks);
    // Working copies and save snapshots of runs that were killed.
    WorkingCopyFile::RemoveAbandoned(WorkingCopyFile::FolderIn(Options::GetDataFolder()));
    Document = std::make_unique<CShelvaraDoc>(*Window);
    Frame = new CMainFrame(*Document, RecentFiles);
    Window->SetFrame(Frame);
    Frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == Frame)
            EndSession();
        event.Skip();
    });

    const bool opened = catalogueFile.empty() ? Document->NewDocument()
                                              : Document->OpenDocumentFile(TextConversion::ToUtf8(catalogueFile));
    if (!opened)
    {
        // The frame was never shown and has nothing pending: it goes at once, and the
        // session with it.
        delete Frame;
        return false;
    }

    Window->SetMainWindow(Frame);
    SetTopWindow(Frame);
    // The first open came before the main window, so its path was not shown yet.
    Frame->SetStatusText(TextConversion::FromUtf8(Document->GetFilePath()));
    Frame->Maximize();
    // The start-up's dialogs come next; they stack on the Frame only once it is there.
    ShowOnScreen(*Frame);

    AutomaticBackup(*Window).Run(LocalTime::NowUtc());
    ReopenMostRecentFile();
    return true;
}

void CShelvaraApp::ReopenMostRecentFile()
{
    const std::vector<std::string> recent = Window->GetRecentFiles();
    if (recent.empty())
    {
        Document->NewDocument();
        return;
    }
    // A catalogue that cannot be opened, or whose open ends the program (an upgrade
    // declined), leaves the list: the next start would stop at it again.
    const int closeRequests = Window->GetCloseRequests();
    if (!Document->OpenDocumentFile(recent.front()) || Window->GetCloseRequests() != closeRequests)
        Window->RemoveRecentFile(recent.front());
}

void CShelvaraApp::EndSession()
{
    Window->SetFrame(nullptr);
    Window->SetMainWindow(nullptr);
    Frame = nullptr;
    Document.reset();
    Window.reset();
    RecentFiles.Save();
    Hooks.reset();
}

void CShelvaraApp::OnFileNew(wxCommandEvent&)
{
    if (Document != nullptr)
        Document->NewDocument();
}

void CShelvaraApp::OnFileOpen(wxCommandEvent&)
{
    if (Document == nullptr)
        return;
    const wxString path = CatalogueFileDialogs::AskFileToOpen(GetMainWindow());
    if (!path.empty())
        Document->OpenDocumentFile(TextConversion::ToUtf8(path));
}

void CShelvaraApp::OnRecentFile(wxCommandEvent& event)
{
    const wxString path = RecentFiles.Get(event.GetId() - ID_FILE_MRU_FILE1);
    if (Document != nullptr && !path.empty())
        Document->OpenRecentFile(TextConversion::ToUtf8(path));
}

void CShelvaraApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg about(GetProgramVersionText(), GetMainWindow());
    about.ShowModal();
}
