#pragma once

#include "platform/gui/ModalDialogWatch.h"
#include "shell/ImageListsHolder.h"

#include <wx/frame.h>
#include <wx/timer.h>

class CDetailsView;
class CNavigationView;
class CShelvaraDoc;
class RecentFileList;
class wxSplitterWindow;

/// The program's main window: the navigation tree and the details list side by side in a
/// splitter, the menus, the toolbar, the one-pane status bar that shows the catalogue's
/// path, and the autosave timer. Its caption is always "Shelvara".
///
/// Every command of the menu bar, the toolbar and the accelerators goes first to the
/// active view (the pane that has, or last had, the focus), then to the frame and then to
/// the application, so a view handles a command by binding it. File > Save and Save As,
/// the autosave tick and the close go to the document.
class CMainFrame final : public wxFrame
{
public:
    /// The frame is made hidden; the File menu shows the recent-file list's entries. The
    /// autosave timer runs when the AutosaveTimeout setting is above 0.
    CMainFrame(CShelvaraDoc& document, RecentFileList& recentFiles);
    /// Destroys the views before the frame goes.
    ~CMainFrame() override;

    CNavigationView& GetNavigationView() { return *NavigationView; }
    CDetailsView& GetDetailsView() { return *DetailsView; }
    /// The pane that commands go to first.
    wxWindow& GetActiveView() { return *ActiveView; }
    /// The image lists of the two views.
    ImageListsHolder& GetImageLists() { return ImageLists; }

    /// The tree pane's current width in pixels.
    int GetNavigationPaneWidth() const;

    /// Arms the autosave timer with the interval, re-arming it when it runs.
    void StartAutosaveTimer(int minutes);
    void StopAutosaveTimer();
    /// Each tick saves the catalogue, unless a modal dialog is open then (an add, a save's
    /// file dialog, a message): that tick is skipped.
    wxTimer& GetAutosaveTimer() { return AutosaveTimer; }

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
    void OnAutosaveTick(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);

    CShelvaraDoc& Document;
    RecentFileList& RecentFiles;
    ImageListsHolder ImageLists;
    wxSplitterWindow* Splitter = nullptr;
    CNavigationView* NavigationView = nullptr;
    CDetailsView* DetailsView = nullptr;
    wxWindow* ActiveView = nullptr;
    wxTimer AutosaveTimer;
    ModalDialogWatch ModalDialogs;
    /// The bar's position when View > Split began; -1 while the keyboard does not move it.
    int SashMoveStart = -1;
    bool Closed = false;
};
