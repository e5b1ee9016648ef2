#pragma once

#include "platform/gui/ModalDialogWatch.h"

#include <wx/frame.h>
#include <wx/timer.h>

class CDetailsView;
class CNavigationView;
class RecentFileList;
class wxSplitterWindow;

/// The program's main window: the navigation tree and the details list side by side in a
/// splitter, the menus, the toolbar, the one-pane status bar that shows the catalogue's
/// path, and the autosave timer. Its caption is always "Shelvara".
///
/// Every command of the menu bar, the toolbar and the accelerators goes first to the
/// active view (the pane that has, or last had, the focus), then to the frame and then to
/// the application, so a view handles a command by binding it.
class CMainFrame final : public wxFrame
{
public:
    /// The frame is made hidden; the File menu shows the recent-file list's entries.
    explicit CMainFrame(RecentFileList& recentFiles);
    ~CMainFrame() override;

    CNavigationView& GetNavigationView() { return *navigationView; }
    CDetailsView& GetDetailsView() { return *detailsView; }
    /// The pane that commands go to first.
    wxWindow& GetActiveView() { return *activeView; }

    /// The tree pane's current width in pixels.
    int GetNavigationPaneWidth() const;

    /// Arms the autosave timer with the interval of the AutosaveTimeout setting, re-arming
    /// it when it runs.
    void StartAutosaveTimer();
    /// After a change of the AutosaveTimeout setting: arms or re-arms the timer when the
    /// setting is above 0, else stops it.
    void UpdateAutosaveTimer();
    wxTimer& GetAutosaveTimer() { return autosaveTimer; }

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void CreateMenus();
    void CreateToolbar();
    void CreateAccelerators();
    void CreatePanes();
    void BindCommands();

    /// Whether the command comes from the menu bar, the toolbar or an accelerator.
    bool IsFrameCommand(const wxEvent& event) const;
    void OnChildFocus(wxChildFocusEvent& event);
    void OnNextPane(wxCommandEvent& event);
    void OnToggleBar(wxCommandEvent& event);
    void OnSplit(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    RecentFileList& recentFiles;
    wxSplitterWindow* splitter = nullptr;
    CNavigationView* navigationView = nullptr;
    CDetailsView* detailsView = nullptr;
    wxWindow* activeView = nullptr;
    wxTimer autosaveTimer;
    ModalDialogWatch modalDialogs;
    /// The bar's position when View > Split began; -1 while the keyboard does not move it.
    int sashMoveStart = -1;
};
