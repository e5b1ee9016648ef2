/*
 * Lets the document use the windows from any thread. Each public operation wraps its work in
 * OnInterfaceThread, which runs it at once on the interface thread or posts it to Mailbox and
 * blocks the caller until it is done. When the posted work is dropped, or the window it needs is
 * not set, a neutral answer is given instead. Tasks that must not run under a modal dialog are
 * held in WaitingTasks until the dialogs have closed.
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

#include <future>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/thread.h>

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
    return MessageIcon::Default;
}

// The file dialogs give an empty path when nothing was chosen; here that becomes no value, so that
// callers need not know the convention.
std::optional<std::string> ChosenPath(const wxString& path)
{
    if (path.empty())
        return std::nullopt;
    return TextConversion::ToUtf8(path);
}
}

// The callback posts RunWaitingTasks instead of calling it, so the tasks start from the event loop
// and not from within the closing of a dialog.
WxDocumentWindow::WxDocumentWindow(RecentFileList& recentFiles, GuiInterfaceHooks& hooks)
    : RecentFiles(recentFiles),
      Hooks(hooks),
      ModalDialogs([this] { Mailbox.CallAfter([this] { RunWaitingTasks(); }); })
{
}

WxDocumentWindow::~WxDocumentWindow() = default;

// Because the caller waits here, the call may capture the caller's locals by reference. The
// interface thread must not itself be waiting for the calling thread meanwhile, or neither would
// go on.
template <typename Result, typename Call>
Result WxDocumentWindow::OnInterfaceThread(Result fallback, Call call)
{
    // Posting from the interface thread and then waiting would block the very thread that has to
    // run the call.
    if (wxIsMainThread())
        return call();
    // The promise lives as long as the posted call: run or dropped, the wait ends.
    auto done = std::make_shared<std::promise<Result>>();
    std::future<Result> result = done->get_future();
    Mailbox.CallAfter([call, done] { done->set_value(call()); });
    // Gives up this thread's share of the promise. If the mailbox drops the call, the last share
    // goes with it and get throws a broken promise, which yields the fallback; with a share kept
    // here, get would wait forever.
    done.reset();
    try
    {
        return result.get();
    }
    catch (const std::future_error&)
    {
        return fallback;
    }
}

template <typename Call>
void WxDocumentWindow::OnInterfaceThread(Call call)
{
    // A promise needs a value to pass back, so the call is wrapped to give true. The result is
    // ignored: a dropped call goes unnoticed.
    OnInterfaceThread(false, [&call] {
        call();
        return true;
    });
}

// Frame serves the views, the image lists and the timers, while MainWindow serves as the parent of
// dialogs and for the status text. They are set separately, and each may be null while the other
// is not.
void WxDocumentWindow::SetFrame(CMainFrame* shownFrame)
{
    Frame = shownFrame;
}

void WxDocumentWindow::SetMainWindow(CMainFrame* window)
{
    MainWindow = window;
}

wxWindow* WxDocumentWindow::DialogParent() const
{
    // Null while there is no main window; the dialogs are then shown without a parent.
    return MainWindow;
}

// Messages.

void WxDocumentWindow::ShowMessage(const wxString& text, Icon icon)
{
    OnInterfaceThread([&] { ShowMessageBox(text, MessageButtons::Ok, BoxIcon(icon), DialogParent()); });
}

bool WxDocumentWindow::AskYesNo(const wxString& text)
{
    return OnInterfaceThread(false, [&] {
        return ShowMessageBox(text, MessageButtons::YesNo, MessageIcon::Question, DialogParent()) == MessageAnswer::Yes;
    });
}

// Every outcome but a clear Yes or No is Cancel, the dropped call included, so unsaved changes are
// not given up without an answer.
DocumentWindow::SaveChangesAnswer WxDocumentWindow::AskSaveChanges(const std::string& filePath)
{
    return OnInterfaceThread(SaveChangesAnswer::Cancel, [&] {
        // Only the name is shown, without its folders: "/data/films" gives "films". An empty path
        // belongs to a document not yet saved.
        const wxString title =
            filePath.empty() ? _("Untitled") : wxFileName(TextConversion::FromUtf8(filePath)).GetFullName();
        switch (ShowMessageBox(wxString::Format(_("Save changes to %s?"), title), MessageButtons::YesNoCancel,
                               MessageIcon::Question, DialogParent()))
        {
        case MessageAnswer::Yes:
            return SaveChangesAnswer::Yes;
        case MessageAnswer::No:
            return SaveChangesAnswer::No;
        default:
            return SaveChangesAnswer::Cancel;
        }
    });
}

DocumentWindow::NewerCatalogueChoice WxDocumentWindow::AskNewerCatalogue()
{
    return OnInterfaceThread(NewerCatalogueChoice::Exit, [&] {
        CNewerDatabaseDlg dialog(DialogParent());
        // Closing the dialog by any way other than OK means Exit.
        return dialog.ShowModal() == wxID_OK ? NewerCatalogueChoice::OpenAnother : NewerCatalogueChoice::Exit;
    });
}

// File and folder dialogs.

std::optional<std::string> WxDocumentWindow::ChooseFileToOpen()
{
    return OnInterfaceThread(std::optional<std::string>(),
                             [&] { return ChosenPath(CatalogueFileDialogs::AskFileToOpen(DialogParent())); });
}

std::optional<std::string> WxDocumentWindow::ChooseFileToSave(const std::string& currentPath)
{
    return OnInterfaceThread(std::optional<std::string>(), [&] {
        return ChosenPath(CatalogueFileDialogs::AskFileToSave(DialogParent(), TextConversion::FromUtf8(currentPath)));
    });
}

std::optional<wxString> WxDocumentWindow::ChooseBackupFolder()
{
    // The return type is spelled out because the two returns, no value and a path, have different
    // types.
    return OnInterfaceThread(std::optional<wxString>(), [&]() -> std::optional<wxString> {
        CPathDlg dialog(DialogParent());
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.GetPath();
    });
}

// The main window.

bool WxDocumentWindow::HasMainWindow()
{
    return OnInterfaceThread(false, [&] { return MainWindow != nullptr; });
}

void WxDocumentWindow::RequestMainWindowClose()
{
    OnInterfaceThread([&] {
        ++CloseRequests;
        Hooks.RequestMainWindowClose();
    });
}

// The task always goes through the mailbox, even from the interface thread, so it does not run
// inside the event that asked for it. Whether a dialog is open is tested when the task's turn
// comes, since one may have opened or closed by then.
void WxDocumentWindow::RunAfterCurrentEvent(std::function<void()> task)
{
    OnInterfaceThread([&] {
        Mailbox.CallAfter([this, task = std::move(task)] {
            if (ModalDialogs.AnyOpen())
                WaitingTasks.push_back(task);
            else
                task();
        });
    });
}

void WxDocumentWindow::RunWaitingTasks()
{
    // Another dialog may have opened since this call was posted; the tasks then stay for the next
    // round.
    if (ModalDialogs.AnyOpen())
        return;
    // The list is moved out first, because a task may open a dialog whose event loop adds new
    // waiting tasks or enters this method again. Looping over the member itself would then break,
    // or run tasks twice.
    const std::vector<std::function<void()>> tasks = std::move(WaitingTasks);
    WaitingTasks.clear();
    for (const std::function<void()>& task : tasks)
        task();
}

void WxDocumentWindow::SetStatusText(const wxString& text)
{
    OnInterfaceThread([&] {
        if (MainWindow != nullptr)
            MainWindow->SetStatusText(text);
    });
}

int WxDocumentWindow::GetNavigationPaneWidth()
{
    // Without a frame the width is 0.
    return OnInterfaceThread(0, [&] { return Frame != nullptr ? Frame->GetNavigationPaneWidth() : 0; });
}

void WxDocumentWindow::StartAutosaveTimer(int minutes)
{
    OnInterfaceThread([&] {
        if (Frame != nullptr)
            Frame->StartAutosaveTimer(minutes);
    });
}

void WxDocumentWindow::StopAutosaveTimer()
{
    OnInterfaceThread([&] {
        if (Frame != nullptr)
            Frame->StopAutosaveTimer();
    });
}

// The views.

DocumentWindow::View WxDocumentWindow::GetActiveView()
{
    return OnInterfaceThread(View::None, [&] {
        if (MainWindow == nullptr)
            return View::None;
        // Compared by address: whatever is active and is not the navigation view counts as the
        // details view.
        return &MainWindow->GetActiveView() == &MainWindow->GetNavigationView() ? View::Navigation : View::Details;
    });
}

// View::None, or a missing frame, refreshes nothing.
void WxDocumentWindow::UpdateView(View view)
{
    OnInterfaceThread([&] {
        if (Frame == nullptr)
            return;
        if (view == View::Navigation)
            Frame->GetNavigationView().OnUpdate();
        else if (view == View::Details)
            Frame->GetDetailsView().OnUpdate();
    });
}

void WxDocumentWindow::SetStorageItemText(int storageId, const wxString& text)
{
    OnInterfaceThread([&] {
        if (Frame != nullptr)
            Frame->GetNavigationView().SetStorageItemText(storageId, text);
    });
}

void WxDocumentWindow::SetUnitItemText(int unitId, const wxString& text)
{
    OnInterfaceThread([&] {
        if (Frame != nullptr)
            Frame->GetNavigationView().SetUnitItemText(unitId, text);
    });
}

// Gives 0 without a frame, which the document reads as no selected unit.
int WxDocumentWindow::GetSelectedItemData()
{
    return OnInterfaceThread(0,
                             [&] { return Frame != nullptr ? Frame->GetNavigationView().GetSelectedItemData() : 0; });
}

void WxDocumentWindow::ExpandPath(const UnitIdList& path)
{
    OnInterfaceThread([&] {
        if (Frame != nullptr)
            Frame->GetNavigationView().ExpandPath(path);
    });
}

void WxDocumentWindow::SelectUnit(int unitId)
{
    OnInterfaceThread([&] {
        if (Frame != nullptr)
            Frame->GetDetailsView().SelectUnit(unitId);
    });
}

// The recent-file list.

void WxDocumentWindow::AddRecentFile(const std::string& path)
{
    OnInterfaceThread([&] { RecentFiles.Add(TextConversion::FromUtf8(path)); });
}

void WxDocumentWindow::RemoveRecentFile(const std::string& path)
{
    OnInterfaceThread([&] { RecentFiles.Remove(TextConversion::FromUtf8(path)); });
}

// The whole list is copied out on the interface thread, so the caller's copy does not change with
// later additions.
std::vector<std::string> WxDocumentWindow::GetRecentFiles()
{
    return OnInterfaceThread(std::vector<std::string>(), [&] {
        std::vector<std::string> paths;
        for (size_t i = 0; i < RecentFiles.Count(); ++i)
            paths.push_back(TextConversion::ToUtf8(RecentFiles.Get(i)));
        return paths;
    });
}

// Icons.

int WxDocumentWindow::AddFileTypeIcon(const wxString& extension)
{
    // -1 means that there is no frame, and so no image lists to add the icon to, or that the call
    // was dropped.
    return OnInterfaceThread(-1,
                             [&] { return Frame != nullptr ? Frame->GetImageLists().AddFileTypeIcon(extension) : -1; });
}
