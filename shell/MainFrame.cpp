#include "shell/MainFrame.h"

#include "foundation/Options.h"
#include "resources/ProductInfo.h"
#include "resources/ShelvaraArtProvider.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/NavigationView.h"
#include "shell/RecentFileList.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace
{
constexpr int AutosaveTimerId = 1;
constexpr int MinimumPaneWidth = 20;
// How far one arrow key moves the splitter's bar during View > Split; with Ctrl, one pixel.
constexpr int SashKeyStep = 10;
const wxSize MinimumFrameSize(400, 300);
// The size of the window when it is not maximised.
const wxSize NormalFrameSize(960, 680);
const wxSize ToolbarPictureSize(32, 32);
}

CMainFrame::CMainFrame(CShelvaraDoc& document, RecentFileList& recentFiles)
    : wxFrame(nullptr, wxID_ANY, ProductInfo::ProgramTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE),
      Document(document),
      RecentFiles(recentFiles),
      AutosaveTimer(this, AutosaveTimerId)
{
    SetIcons(ShelvaraArtProvider::ProgramIcons());
    SetMinSize(FromDIP(MinimumFrameSize));
    SetSize(FromDIP(NormalFrameSize));

    CreatePanes();
    CreateMenus();
    CreateToolbar();
    CreateAccelerators();
    // The one pane shows what the document sets: menu and tool help never overwrite it.
    CreateStatusBar(1, wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_MIDDLE | wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE);
    SetStatusBarPane(-1);
    SetStatusText(wxString());
    BindCommands();

    if (Options::GetAutosaveTimeout() > 0)
        StartAutosaveTimer(Options::GetAutosaveTimeout());
}

CMainFrame::~CMainFrame()
{
    AutosaveTimer.Stop();
    RecentFiles.ShowIn(nullptr);
    // The views go now, before the session ends with the frame and takes the document.
    Splitter->Destroy();
}

void CMainFrame::CreatePanes()
{
    Splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    Splitter->SetMinimumPaneSize(MinimumPaneWidth);
    NavigationView = new CNavigationView(Splitter, Document, ImageLists);
    DetailsView = new CDetailsView(Splitter, Document, ImageLists, *NavigationView);
    // A position of 0 or less would ask the splitter for its default or for a right pane
    // of that width; the smallest width stands in for them.
    Splitter->SplitVertically(NavigationView, DetailsView, std::max(1, Options::GetSplitterPosition()));
    ActiveView = NavigationView;
}

void CMainFrame::CreateMenus()
{
    auto* file = new wxMenu;
    file->Append(ID_FILE_NEW, _("&New") + "\tCtrl+N");
    file->Append(ID_FILE_OPEN, _("&Open...") + "\tCtrl+O");
    file->Append(ID_FILE_SAVE, _("&Save") + "\tCtrl+S");
    file->Append(ID_FILE_SAVE_AS, _("Save &As..."));
    file->AppendSeparator();
    RecentFileList::AppendPlaceholder(*file);
    file->AppendSeparator();
    file->Append(ID_APP_EXIT, _("E&xit"));

    auto* edit = new wxMenu;
    edit->Append(ID_EDIT_ADDSTORAGE, _("Add &Storage...") + "\tCtrl+Shift+S");
    edit->Append(ID_EDIT_ADDDISC, _("Add Dis&c...") + "\tCtrl+Shift+C");
    edit->Append(ID_EDIT_ADDFOLDER, _("Add Fol&der...") + "\tCtrl+Shift+D");
    edit->Append(ID_EDIT_ADDFILE, _("Add &File...") + "\tCtrl+Shift+F");
    edit->AppendSeparator();
    edit->Append(ID_EDIT_SEARCH, _("Search...") + "\tCtrl+F");

    auto* view = new wxMenu;
    view->AppendCheckItem(ID_VIEW_TOOLBAR, _("&Toolbar"));
    view->AppendCheckItem(ID_VIEW_STATUS_BAR, _("&Status Bar"));
    view->Append(ID_WINDOW_SPLIT, _("S&plit"));

    auto* tools = new wxMenu;
    tools->Append(ID_TOOLS_COMPRESSDATABASE, _("Compress database"));
    tools->AppendSeparator();
    tools->Append(ID_TOOLS_OPTIONS, _("Options..."));

    auto* help = new wxMenu;
    help->Append(ID_HELP, _("&Help") + "\tF1");
    help->AppendSeparator();
    help->Append(ID_HELP_CHECKFORUPDATES, _("Check for &Updates"));
    help->AppendSeparator();
    help->Append(ID_APP_ABOUT, _("&About Shelvara..."));

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(view, _("&View"));
    bar->Append(tools, _("Tools"));
    bar->Append(help, _("&Help"));
    SetMenuBar(bar);
    RecentFiles.ShowIn(file);
}

void CMainFrame::CreateToolbar()
{
    struct Button
    {
        int Id;
        const char* Picture;
        wxString Tooltip;
    };
    const Button buttons[] = {
        {ID_FILE_OPEN, ShelvaraArt::Open, _("Open")},
        {ID_FILE_SAVE, ShelvaraArt::Save, _("Save")},
        {ID_EDIT_ADDSTORAGE, ShelvaraArt::AddStorage, _("Add Storage")},
        {ID_EDIT_ADDDISC, ShelvaraArt::AddDisc, _("Add Disc")},
        {ID_EDIT_ADDFOLDER, ShelvaraArt::AddFolder, _("Add Folder")},
        {ID_EDIT_ADDFILE, ShelvaraArt::AddFile, _("Add File")},
        {ID_EDIT_SEARCH, ShelvaraArt::Search, _("Search")},
    };
    wxToolBar* toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    for (const Button& button : buttons)
        toolbar->AddTool(button.Id, button.Tooltip,
                         wxArtProvider::GetBitmapBundle(button.Picture, wxART_TOOLBAR, ToolbarPictureSize),
                         button.Tooltip);
    toolbar->Realize();
}

void CMainFrame::CreateAccelerators()
{
    // The keys of the menu items come with their items; these have no item of their own.
    const wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
        {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
        {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
        {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
        {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},
        {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
        {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
        {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},
        {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
        {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
        {wxACCEL_NORMAL, WXK_DELETE, ID_KEY_DELETE},
        {wxACCEL_NORMAL, WXK_RETURN, ID_KEY_ENTER},
        {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, ID_KEY_ENTER},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void CMainFrame::BindCommands()
{
    Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_TIMER, &CMainFrame::OnAutosaveTick, this, AutosaveTimerId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Document.Save(); }, ID_FILE_SAVE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Document.SaveAs(); }, ID_FILE_SAVE_AS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, ID_APP_EXIT);
    Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, ID_NEXT_PANE);
    Bind(wxEVT_MENU, &CMainFrame::OnNextPane, this, ID_PREV_PANE);
    Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, ID_VIEW_TOOLBAR);
    Bind(wxEVT_MENU, &CMainFrame::OnToggleBar, this, ID_VIEW_STATUS_BAR);
    Bind(wxEVT_MENU, &CMainFrame::OnSplit, this, ID_WINDOW_SPLIT);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(GetToolBar()->IsShown()); },
         ID_VIEW_TOOLBAR);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(GetStatusBar()->IsShown()); },
         ID_VIEW_STATUS_BAR);
}

int CMainFrame::GetNavigationPaneWidth() const
{
    return Splitter->GetSashPosition();
}

void CMainFrame::StartAutosaveTimer(int minutes)
{
    AutosaveTimer.Start(minutes * 60 * 1000);
}

void CMainFrame::StopAutosaveTimer()
{
    AutosaveTimer.Stop();
}

void CMainFrame::OnAutosaveTick(wxTimerEvent&)
{
    // Saving never stacks on a dialog: the save of a catalogue never saved would open its
    // file dialog on top. The document itself does nothing during an add or a save.
    if (!ModalDialogs.AnyOpen())
        Document.Save();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (Closed)
        return;
    if (event.CanVeto() && !Document.SaveModified())
    {
        event.Veto();
        return;
    }
    Closed = true;
    AutosaveTimer.Stop();
    Document.OnCloseDocument();
    Destroy();
}

bool CMainFrame::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU && IsFrameCommand(event) &&
        ActiveView->GetEventHandler()->ProcessEventLocally(event))
        return true;
    return wxFrame::TryBefore(event);
}

bool CMainFrame::IsFrameCommand(const wxEvent& event) const
{
    // Accelerators come from the frame itself, tool clicks from the toolbar and menu
    // commands from a menu of the menu bar; a context menu's commands reach their view
    // first and only pass through the frame when the view leaves them.
    wxObject* source = event.GetEventObject();
    if (source == nullptr || source == this || source == GetToolBar())
        return true;
    auto* menu = dynamic_cast<wxMenu*>(source);
    return menu != nullptr && menu->GetMenuBar() == GetMenuBar();
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    for (wxWindow* window = event.GetWindow(); window != nullptr && window != this; window = window->GetParent())
    {
        if (window == NavigationView || window == DetailsView)
        {
            ActiveView = window;
            break;
        }
    }
    event.Skip();
}

void CMainFrame::OnNextPane(wxCommandEvent&)
{
    // With two panes the next and the previous pane are the same.
    wxWindow* other = ActiveView == NavigationView ? static_cast<wxWindow*>(DetailsView) : NavigationView;
    other->SetFocus();
    ActiveView = other;
}

void CMainFrame::OnToggleBar(wxCommandEvent& event)
{
    wxWindow* bar = event.GetId() == ID_VIEW_TOOLBAR ? static_cast<wxWindow*>(GetToolBar()) : GetStatusBar();
    bar->Show(!bar->IsShown());
    SendSizeEvent();
}

void CMainFrame::OnSplit(wxCommandEvent&)
{
    SashMoveStart = Splitter->GetSashPosition();
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    if (SashMoveStart < 0)
    {
        event.Skip();
        return;
    }
    const int step = event.ControlDown() ? 1 : SashKeyStep;
    switch (event.GetKeyCode())
    {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        Splitter->SetSashPosition(Splitter->GetSashPosition() - step);
        return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        Splitter->SetSashPosition(Splitter->GetSashPosition() + step);
        return;
    case WXK_ESCAPE:
        Splitter->SetSashPosition(SashMoveStart);
        SashMoveStart = -1;
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        SashMoveStart = -1;
        return;
    default:
        // Any other key ends the move where it is and does its own work.
        SashMoveStart = -1;
        event.Skip();
    }
}
