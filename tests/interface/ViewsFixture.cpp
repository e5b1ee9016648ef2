/*
 * Sets up a real document with its tree and list in one frame, and lets tests read and drive them.
 * The constructor writes a catalogue into a temporary folder, joins document, window and views,
 * then opens the catalogue. The document reaches the views through ViewsWindow, which forwards
 * calls while it holds their pointers. The helpers find items by their text and send events as a
 * user's action would, many of them pumping the event loop so that queued work is done on return.
 */
#include "ViewsFixture.h"

#include "../catalogue/CatalogueFixture.h"
#include "platform/gui/MessageBox.h"

#include <filesystem>
#include <wx/app.h>
#include <wx/splitter.h>

namespace
{
// Walks the menu depth first. A submenu adds its items but no line of its own, so "Disc" under
// "Add" becomes "Add > Disc", and whether the submenu itself is disabled goes unrecorded.
// Separators get no prefix at any depth.
void Describe(const wxMenu& menu, const wxString& prefix, std::vector<wxString>& items)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
        {
            items.push_back("-");
            continue;
        }
        wxString text = prefix + item->GetItemLabelText();
        if (item->IsSubMenu())
        {
            Describe(*item->GetSubMenu(), text + " > ", items);
            continue;
        }
        // The marks add up: an item both disabled and checked ends in " (grey) (checked)".
        if (!item->IsEnabled())
            text += " (grey)";
        if (item->IsCheckable() && item->IsChecked())
            text += " (checked)";
        items.push_back(text);
    }
}

// A rectangle at (10, 20) of size 30 by 40 gives (10, 20) + (15, 20) = (25, 40).
wxPoint Centre(const wxRect& rect)
{
    return rect.GetPosition() + rect.GetSize() / 2;
}
}

std::vector<wxString> DescribeMenu(const wxMenu& menu)
{
    std::vector<wxString> items;
    Describe(menu, "", items);
    return items;
}

// The document's windows.

void ViewsWindow::SetViews(CNavigationView* navigationView, CDetailsView* detailsView)
{
    // The pointers are borrowed, since the frame owns the views. Null detaches a view, which is
    // why the forwarding methods test for it.
    Navigation = navigationView;
    Details = detailsView;
}

void ViewsWindow::ShowMessage(const wxString& text, Icon)
{
    ShowMessageBox(text);
}

bool ViewsWindow::AskYesNo(const wxString& text)
{
    return ShowMessageBox(text, MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
}

void ViewsWindow::RunAfterCurrentEvent(std::function<void()> task)
{
    // The task waits in the application's queue until the event loop runs, so a test sees its
    // effect after pumping events.
    wxTheApp->CallAfter(std::move(task));
}

void ViewsWindow::UpdateView(View view)
{
    if (view == View::Navigation && Navigation != nullptr)
        Navigation->OnUpdate();
    else if (view == View::Details && Details != nullptr)
        Details->OnUpdate();
}

void ViewsWindow::SetStorageItemText(int storageId, const wxString& text)
{
    if (Navigation != nullptr)
        Navigation->SetStorageItemText(storageId, text);
}

void ViewsWindow::SetUnitItemText(int unitId, const wxString& text)
{
    if (Navigation != nullptr)
        Navigation->SetUnitItemText(unitId, text);
}

int ViewsWindow::GetSelectedItemData()
{
    return Navigation != nullptr ? Navigation->GetSelectedItemData() : 0;
}

void ViewsWindow::ExpandPath(const UnitIdList& path)
{
    if (Navigation != nullptr)
        Navigation->ExpandPath(path);
}

void ViewsWindow::SelectUnit(int unitId)
{
    if (Details != nullptr)
        Details->SelectUnit(unitId);
}

// The fixture.

ViewsTest::ViewsTest()
{
    const std::string path = Temp / "catalogue.db3";
    std::filesystem::copy_file(TemplatePath(), path);
    {
        // The connection lives in its own block so that it is closed and gone before the document
        // opens the same file.
        CSqliteWrapper db;
        db.Open(path, false);
        Shelf = db.AddStorage("Shelf", "");
        Box = db.AddStorage("Box", "");
        Attic = db.AddStorage("Attic", "");
        TreeWriter writer(db);
        // merge keeps the entry already present when a name repeats, so unit names must differ
        // across the whole catalogue for Id() to reach each one.
        Units.merge(writer.Add(Shelf, DiscNode("Holiday", {FolderNode("Photos", {FolderNode("2019", {FileNode("beach.jpg", 100)}),
                                                                                 FileNode("sea.jpg", 200)}),
                                                           FileNode("readme.txt", 10), FileNode("README", 5)})));
        Units.merge(writer.Add(Shelf, FolderNode("Projects", {FileNode("plan.doc", 50)})));
        Units.merge(writer.Add(Shelf, FileNode("notes.txt", 7)));
        Units.merge(writer.Add(Box, DiscNode("Music", {FileNode("song.mp3", 300)})));
        db.Close();
    }

    // The document is built before the views because both take a reference to it; until SetViews
    // runs, its window has no view to forward to.
    Document = std::make_unique<CShelvaraDoc>(Window);
    FrameWindow = new wxFrame(nullptr, wxID_ANY, "Views", wxPoint(0, 0), wxSize(900, 600));
    auto* splitter = new wxSplitterWindow(FrameWindow, wxID_ANY);
    TreeView = new TestNavigationView(splitter, *Document, Images);
    ListView = new TestDetailsView(splitter, *Document, Images, *TreeView);
    splitter->SplitVertically(TreeView, ListView, 250);
    Window.SetViews(TreeView, ListView);
    Hooks = std::make_unique<GuiInterfaceHooks>([this] { return FrameWindow; });
    FrameWindow->Show();
    PumpEvents();
    // gtest's fatal assertions cannot be used in a constructor, so a failed opening is recorded
    // and the test body still runs.
    if (!Document->OpenDocumentFile(path))
        ADD_FAILURE() << "the catalogue did not open";
    PumpEvents();
}

ViewsTest::~ViewsTest()
{
    // The order matters: the window lets go of the views first, Destroy schedules the frame's
    // deletion, PumpEvents carries it out, and the document that the views refer to is released
    // last.
    Window.SetViews(nullptr, nullptr);
    FrameWindow->Destroy();
    PumpEvents();
    Document.reset();
}

wxTreeItemId ViewsTest::Item(std::initializer_list<wxString> path)
{
    // For {"Shelf", "Holiday"}, Shelf is found under the root and expanded, then Holiday is found
    // and returned unexpanded. An empty path gives the root; a text that is not found fails the
    // test and gives an invalid item.
    wxTreeItemId item = Tree().GetRootItem();
    for (const wxString& text : path)
    {
        if (item != Tree().GetRootItem())
            Tree().Expand(item);
        wxTreeItemIdValue cookie;
        wxTreeItemId child = Tree().GetFirstChild(item, cookie);
        while (child.IsOk() && Tree().GetItemText(child) != text)
            child = Tree().GetNextChild(item, cookie);
        if (!child.IsOk())
        {
            ADD_FAILURE() << "no item " << text;
            return {};
        }
        item = child;
    }
    return item;
}

std::vector<wxString> ViewsTest::ChildTexts(const wxTreeItemId& parent)
{
    // The parent is not expanded here, so the result holds the children the tree has at this
    // moment.
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = Tree().GetFirstChild(parent, cookie); child.IsOk();
         child = Tree().GetNextChild(parent, cookie))
        texts.push_back(Tree().GetItemText(child));
    return texts;
}

std::vector<wxString> ViewsTest::RowNames()
{
    std::vector<wxString> names;
    for (long row = 0; row < List().GetItemCount(); ++row)
        names.push_back(List().GetItemText(row));
    return names;
}

long ViewsTest::Row(const wxString& name)
{
    for (long row = 0; row < List().GetItemCount(); ++row)
    {
        if (List().GetItemText(row) == name)
            return row;
    }
    ADD_FAILURE() << "no row " << name;
    return -1;
}

void ViewsTest::Select(const wxTreeItemId& item)
{
    Tree().SelectItem(item);
    PumpEvents();
}

void ViewsTest::SelectRow(const wxString& name)
{
    // A missing name has already failed the test in Row and arrives here as -1.
    const long row = Row(name);
    List().SelectItem(row);
    PumpEvents();
}

void ViewsTest::Command(wxWindow& view, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(FrameWindow);
    // Local processing keeps an unhandled command from climbing to the parent windows, so an
    // effect seen afterwards comes from the view's own handlers.
    view.GetEventHandler()->ProcessEventLocally(command);
    PumpEvents();
}

wxPoint ViewsTest::ScreenPoint(const wxTreeItemId& item)
{
    wxRect label;
    // The rectangle covers the text alone. It cannot be had for an item out of sight; the test
    // then fails and the point falls on the tree's origin.
    EXPECT_TRUE(Tree().GetBoundingRect(item, label, true));
    return Tree().ClientToScreen(Centre(label));
}

wxPoint ViewsTest::ScreenPoint(long row)
{
    wxRect label;
    EXPECT_TRUE(List().GetItemRect(row, label, VirtualItemView::ItemPart::Label));
    return List().ClientToScreen(Centre(label));
}

void ViewsTest::RightClick(wxWindow& view, const wxPoint& point)
{
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetPosition(view.ScreenToClient(point));
    press.SetEventObject(&view);
    // The toolkit asks for the context menu when the press itself is not handled.
    if (!view.ProcessWindowEvent(press))
    {
        // This event carries the screen point as it is, whereas the press above needed client
        // coordinates.
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, view.GetId(), point);
        menu.SetEventObject(&view);
        view.ProcessWindowEvent(menu);
    }
    PumpEvents();
}

void ViewsTest::Mouse(wxWindow& view, wxEventType type, const wxPoint& point)
{
    wxMouseEvent event(type);
    event.SetPosition(view.ScreenToClient(point));
    // A motion is sent with the left button held, as part of a drag. Events are not pumped here,
    // so queued effects wait for the caller.
    event.m_leftDown = type == wxEVT_MOTION;
    event.SetEventObject(&view);
    view.ProcessWindowEvent(event);
}

void ViewsTest::ChangeBehindTheDocument(const wxString& sql)
{
    CSqliteWrapper db;
    db.Open(Doc().GetWorkingCopyPath(), false);
    db.Execute(sql);
    db.Close();
}
