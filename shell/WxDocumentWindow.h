#pragma once

#include "platform/gui/ModalDialogWatch.h"
#include "shell/DocumentWindow.h"

#include <functional>
#include <vector>
#include <wx/event.h>

class CMainFrame;
class GuiInterfaceHooks;
class RecentFileList;
class wxWindow;

/// The document's windows on wxWidgets: the message boxes and dialogs, the main frame
/// with its views and image lists, and the recent-file list.
class WxDocumentWindow final : public DocumentWindow
{
public:
    /// The close of the main window goes through the hooks, as the error reporter's does.
    WxDocumentWindow(RecentFileList& recentFiles, GuiInterfaceHooks& hooks);
    ~WxDocumentWindow() override;
    WxDocumentWindow(const WxDocumentWindow&) = delete;
    WxDocumentWindow& operator=(const WxDocumentWindow&) = delete;

    /// The frame whose panes the document reaches, from its creation; null once it goes.
    void SetFrame(CMainFrame* frame);
    /// The frame becomes the main window (after the first catalogue of the run is open);
    /// null once it goes.
    void SetMainWindow(CMainFrame* window);
    CMainFrame* GetMainWindow() const { return MainWindow; }
    /// How many closes of the main window the document has asked for.
    int GetCloseRequests() const { return CloseRequests; }

    void ShowMessage(const wxString& text, Icon icon) override;
    bool AskYesNo(const wxString& text) override;
    SaveChangesAnswer AskSaveChanges(const std::string& filePath) override;
    NewerCatalogueChoice AskNewerCatalogue() override;

    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave(const std::string& currentPath) override;
    std::optional<wxString> ChooseBackupFolder() override;

    bool HasMainWindow() override;
    void RequestMainWindowClose() override;
    void RunAfterCurrentEvent(std::function<void()> task) override;
    void SetStatusText(const wxString& text) override;
    int GetNavigationPaneWidth() override;
    void StartAutosaveTimer(int minutes) override;
    void StopAutosaveTimer() override;

    View GetActiveView() override;
    void UpdateView(View view) override;
    void SetStorageItemText(int storageId, const wxString& text) override;
    void SetUnitItemText(int unitId, const wxString& text) override;
    int GetSelectedItemData() override;
    void ExpandPath(const UnitIdList& path) override;
    void SelectUnit(int unitId) override;

    void AddRecentFile(const std::string& path) override;
    void RemoveRecentFile(const std::string& path) override;
    std::vector<std::string> GetRecentFiles() override;

    int AddFileTypeIcon(const wxString& extension) override;

private:
    /// The parent of the dialogs: the main window, or none before it exists.
    wxWindow* DialogParent() const;
    void RunWaitingTasks();

    RecentFileList& RecentFiles;
    GuiInterfaceHooks& Hooks;
    CMainFrame* Frame = nullptr;
    CMainFrame* MainWindow = nullptr;
    int CloseRequests = 0;
    // Receives the tasks posted for after the current event; those still queued go with it.
    wxEvtHandler Mailbox;
    ModalDialogWatch ModalDialogs;
    /// Tasks of RunAfterCurrentEvent that wait for the last modal dialog to close.
    std::vector<std::function<void()>> WaitingTasks;
};
