/*
 * Carries out the document's requests to the user interface with message boxes, dialogs and calls
 * on the main frame, translating between the document's UTF-8 paths and wxString. Frame serves the
 * views, timer and icons, while MainWindow serves as dialog parent and for the status text and
 * active view; either may be null, and requests that need it then do nothing or give a neutral
 * result. Tasks put off to the end of an event pass through Mailbox and, while a modal dialog is
 * open, wait in WaitingTasks.
 */
#include "shell/WxDocumentWindow.h"

#include "dialogs/NewerDatabaseDlg.h"
#include "platform/TextConversion.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "platform/gui/MessageBox.h"
#include "shell/CatalogueFileDialogs.h"
#include "shell/DetailsView.h"
#include "shell/ImageListsHolder.h"
#include "shell/MainFrame.h"
#include "shell/NavigationView.h"
#include "shell/PathDlg.h"
#include "shell/RecentFileList.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
MessageIcon BoxIcon(DocumentWindow::Icon icon)
{
    switch (icon)
    {
    case DocumentWindow::Icon::Information:
        return MessageIcon::Information;
    case DocumentWindow::Icon::Exclamation:
        return MessageIcon::Exclamation;
    case DocumentWindow::Icon::Error:
        return MessageIcon::Error;
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so
    // compilers that warn about unhandled enumerators can point out a newly added icon.
    return MessageIcon::Default;
}

// Turns the empty path of a file dialog into no value, so callers test the optional and never
// handle an empty file name.
std::optional<std::string> ChosenPath(const wxString& path)
{
    if (path.empty())
        return std::nullopt;
    return TextConversion::ToUtf8(path);
}
}

// The callback given to ModalDialogs only posts RunWaitingTasks to the mailbox, so the waiting
// tasks start from a later event and not inside the callback itself.
WxDocumentWindow::WxDocumentWindow(RecentFileList& recentFiles, GuiInterfaceHooks& hooks)
    : RecentFiles(recentFiles),
      Hooks(hooks),
      ModalDialogs([this] { Mailbox.CallAfter([this] { RunWaitingTasks(); }); })
{
}

WxDocumentWindow::~WxDocumentWindow() = default;

void WxDocumentWindow::SetFrame(CMainFrame* shownFrame)
{
    // Set separately from MainWindow: one pointer may be null while the other is not, so each
    // method must test the one it uses.
    Frame = shownFrame;
}

void WxDocumentWindow::SetMainWindow(CMainFrame* window)
{
    MainWindow = window;
}

wxWindow* WxDocumentWindow::DialogParent() const
{
    // Null while no main window is set; message boxes and dialogs are then opened without a
    // parent.
    return MainWindow;
}

// Messages.

void WxDocumentWindow::ShowMessage(const wxString& text, Icon icon)
{
    ShowMessageBox(text, MessageButtons::Ok, BoxIcon(icon), DialogParent());
}

bool WxDocumentWindow::AskYesNo(const wxString& text)
{
    return ShowMessageBox(text, MessageButtons::YesNo, MessageIcon::Question, DialogParent()) == MessageAnswer::Yes;
}

DocumentWindow::SaveChangesAnswer WxDocumentWindow::AskSaveChanges(const std::string& filePath)
{
    // Shows the file name without its folder: "/data/Discs.db3" gives "Discs.db3". An empty path
    // means a catalogue never saved.
    const wxString title =
        filePath.empty() ? _("Untitled") : wxFileName(TextConversion::FromUtf8(filePath)).GetFullName();
    switch (ShowMessageBox(wxString::Format(_("Save changes to %s?"), title), MessageButtons::YesNoCancel,
                           MessageIcon::Question, DialogParent()))
    {
    case MessageAnswer::Yes:
        return SaveChangesAnswer::Yes;
    case MessageAnswer::No:
        return SaveChangesAnswer::No;
    // Any answer but a plain Yes or No counts as Cancel, so changes are never dropped without an
    // explicit No.
    default:
        return SaveChangesAnswer::Cancel;
    }
}

DocumentWindow::NewerCatalogueChoice WxDocumentWindow::AskNewerCatalogue()
{
    CNewerDatabaseDlg dialog(DialogParent());
    // Dismissing the dialog in any way other than OK means Exit.
    return dialog.ShowModal() == wxID_OK ? NewerCatalogueChoice::OpenAnother : NewerCatalogueChoice::Exit;
}

// File and folder dialogs.

std::optional<std::string> WxDocumentWindow::ChooseFileToOpen()
{
    return ChosenPath(CatalogueFileDialogs::AskFileToOpen(DialogParent()));
}

std::optional<std::string> WxDocumentWindow::ChooseFileToSave(const std::string& currentPath)
{
    return ChosenPath(CatalogueFileDialogs::AskFileToSave(DialogParent(), TextConversion::FromUtf8(currentPath)));
}

std::optional<wxString> WxDocumentWindow::ChooseBackupFolder()
{
    CPathDlg dialog(DialogParent());
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}

// The main window.

bool WxDocumentWindow::HasMainWindow()
{
    return MainWindow != nullptr;
}

void WxDocumentWindow::RequestMainWindowClose()
{
    // Counted before the hook is called, so code that runs within the hook already sees this
    // request.
    ++CloseRequests;
    Hooks.RequestMainWindowClose();
}

void WxDocumentWindow::RunAfterCurrentEvent(std::function<void()> task)
{
    Mailbox.CallAfter([this, task = std::move(task)] {
        // Tested when the event arrives, not when the task is queued: a modal dialog runs its own
        // event loop, which would otherwise run the task underneath the open dialog.
        if (ModalDialogs.AnyOpen())
            WaitingTasks.push_back(task);
        else
            task();
    });
}

void WxDocumentWindow::RunWaitingTasks()
{
    // A dialog may have opened between the posting of this call and its arrival; the tasks then
    // stay in the list for a later call.
    if (ModalDialogs.AnyOpen())
        return;
    // The list is emptied into a local one before anything runs, since a task may lead to new
    // entries in WaitingTasks, which would invalidate a loop over it.
    const std::vector<std::function<void()>> tasks = std::move(WaitingTasks);
    // A moved-from vector has an unspecified content, so it is cleared explicitly; otherwise tasks
    // could run twice.
    WaitingTasks.clear();
    for (const std::function<void()>& task : tasks)
        task();
}

void WxDocumentWindow::SetStatusText(const wxString& text)
{
    if (MainWindow != nullptr)
        MainWindow->SetStatusText(text);
}

int WxDocumentWindow::GetNavigationPaneWidth()
{
    // The 0 stands for no frame, so a caller that stores the width should not take it for a
    // measured one.
    return Frame != nullptr ? Frame->GetNavigationPaneWidth() : 0;
}

void WxDocumentWindow::StartAutosaveTimer(int minutes)
{
    if (Frame != nullptr)
        Frame->StartAutosaveTimer(minutes);
}

void WxDocumentWindow::StopAutosaveTimer()
{
    if (Frame != nullptr)
        Frame->StopAutosaveTimer();
}

// The views.

DocumentWindow::View WxDocumentWindow::GetActiveView()
{
    if (MainWindow == nullptr)
        return View::None;
    // Compares the addresses of the view objects; whatever is active other than the navigation
    // view counts as Details.
    return &MainWindow->GetActiveView() == &MainWindow->GetNavigationView() ? View::Navigation : View::Details;
}

void WxDocumentWindow::UpdateView(View view)
{
    if (Frame == nullptr)
        return;
    // View::None matches neither branch and refreshes nothing.
    if (view == View::Navigation)
        Frame->GetNavigationView().OnUpdate();
    else if (view == View::Details)
        Frame->GetDetailsView().OnUpdate();
}

void WxDocumentWindow::SetStorageItemText(int storageId, const wxString& text)
{
    if (Frame != nullptr)
        Frame->GetNavigationView().SetStorageItemText(storageId, text);
}

void WxDocumentWindow::SetUnitItemText(int unitId, const wxString& text)
{
    if (Frame != nullptr)
        Frame->GetNavigationView().SetUnitItemText(unitId, text);
}

int WxDocumentWindow::GetSelectedItemData()
{
    // Without a frame the answer is 0, the same as an item whose data is 0.
    return Frame != nullptr ? Frame->GetNavigationView().GetSelectedItemData() : 0;
}

void WxDocumentWindow::ExpandPath(const UnitIdList& path)
{
    if (Frame != nullptr)
        Frame->GetNavigationView().ExpandPath(path);
}

void WxDocumentWindow::SelectUnit(int unitId)
{
    if (Frame != nullptr)
        Frame->GetDetailsView().SelectUnit(unitId);
}

// The recent-file list.

void WxDocumentWindow::AddRecentFile(const std::string& path)
{
    RecentFiles.Add(TextConversion::FromUtf8(path));
}

void WxDocumentWindow::RemoveRecentFile(const std::string& path)
{
    RecentFiles.Remove(TextConversion::FromUtf8(path));
}

std::vector<std::string> WxDocumentWindow::GetRecentFiles()
{
    // The paths are copied out, so the caller may add or remove recent files while going through
    // the result.
    std::vector<std::string> paths;
    for (size_t i = 0; i < RecentFiles.Count(); ++i)
        paths.push_back(TextConversion::ToUtf8(RecentFiles.Get(i)));
    return paths;
}

// Icons.

int WxDocumentWindow::AddFileTypeIcon(const wxString& extension)
{
    // The -1 for a missing frame is not a valid image index, so callers must test for it before
    // drawing.
    return Frame != nullptr ? Frame->GetImageLists().AddFileTypeIcon(extension) : -1;
}
