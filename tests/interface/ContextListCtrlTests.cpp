/*
 * Checks the context menu of CContextListCtrl in a real dialog: when its items are grey, where it
 * opens, and who receives the chosen command. Clicks and keys are made as events and sent to the
 * windows; TestList catches the menu before it appears, records its items and position, and sends
 * the prepared choice. Handlers on both the list and the dialog then show which of them the
 * command reached.
 */
#include "InterfaceTest.h"
#include "ViewsFixture.h"

#include "dialogs/ContextListCtrl.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/dialog.h>
#include <wx/sizer.h>

namespace
{
using Texts = std::vector<wxString>;

/// A context list whose rows' ids are their item data, with its menus recorded instead of
/// shown; the test may choose an item, as the user would.
class TestList final : public CContextListCtrl
{
public:
    using CContextListCtrl::CContextListCtrl;

    int GetSelectedItemId() const override
    {
        return static_cast<int>(GetItemData(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)));
    }

    Texts ShownMenu;
    wxPoint ShownAt;
    int Choice = 0;
    int CommandsToList = 0;

protected:
    // Replaces the toolkit's own popup, which would wait for a user. The menu is described before
    // the choice is sent, so what is recorded is the menu as it opened.
    bool DoPopupMenu(wxMenu* menu, int x, int y) override
    {
        ShownMenu = DescribeMenu(*menu);
        ShownAt = wxPoint(x, y);
        // The choice is taken out as it is used, so it serves one menu only and the next one
        // closes without a command.
        if (const int choice = std::exchange(Choice, 0); choice != 0)
            menu->SendEvent(choice);
        return true;
    }
};

/// A dialog holding the list in a panel, recording the commands that reach it.
class ContextListTest : public testing::Test
{
protected:
    ContextListTest()
    {
        // The dialog owns the panel and the list, so destroying it removes all three.
        Dialog = new wxDialog(nullptr, wxID_ANY, "Results", wxPoint(0, 0), wxSize(500, 400));
        auto* panel = new wxPanel(Dialog);
        List = new TestList(panel);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(List, wxSizerFlags(1).Expand());
        panel->SetSizer(sizer);
        List->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 150);
        for (long row = 0; row < 3; ++row)
        {
            List->InsertItem(row, wxString::Format("unit %ld", row));
            // Row 2 has the id 102. Starting at 100 keeps an id from being mistaken for a row
            // number.
            List->SetItemData(row, 100 + row);
        }
        for (int id : {ID_RESULTS_PROPERTIES, ID_RESULTS_BROWSETO})
        {
            Dialog->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
                Received.push_back(event.GetId());
                // Read while the command is being handled, because that is when a real handler
                // would ask for the selected unit.
                ReceivedId = List->GetSelectedItemId();
            }, id);
            // Only counts: Skip lets the event travel on, so a command sent to the list by mistake
            // is noticed and still reaches the dialog.
            List->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
                ++List->CommandsToList;
                event.Skip();
            }, id);
        }
        Dialog->Show();
        Dialog->Layout();
        // The points for clicks are worked out from the list's size, so it is set here and not
        // left to a later size event.
        panel->SetSize(Dialog->GetClientSize());
        PumpEvents();
    }
    ~ContextListTest() override
    {
        // Destroy deletes a shown dialog only later, from the event loop. Its handlers refer to
        // this fixture, so events are pumped until it has gone.
        Dialog->Destroy();
        PumpEvents();
    }

    /// The List's inner window, which the toolkit's mouse events reach: the generic List
    /// makes it first, before its header.
    wxWindow& Rows() { return *List->GetChildren().front(); }

    /// A right click at the point of the list, as the toolkit delivers it: the press to
    /// the inner window, then the request for the menu.
    void RightClick(const wxPoint& point)
    {
        // The point is relative to the list, the press needs it relative to the inner window, and
        // the menu request takes it in screen coordinates.
        const wxPoint screen = List->ClientToScreen(point);
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(Rows().ScreenToClient(screen));
        press.SetEventObject(&Rows());
        // The press comes first because it changes the selection on which the menu's grey items
        // depend.
        Rows().ProcessWindowEvent(press);
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, List->GetId(), screen);
        menu.SetEventObject(List);
        List->ProcessWindowEvent(menu);
        PumpEvents();
    }

    /// Shift+F10 or the menu key.
    void KeyboardMenu()
    {
        // The default position in place of a point tells the list that the menu was asked for by
        // keyboard.
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, List->GetId(), wxDefaultPosition);
        menu.SetEventObject(List);
        List->ProcessWindowEvent(menu);
        PumpEvents();
    }

    wxPoint RowPoint(long row)
    {
        wxRect rect;
        EXPECT_TRUE(List->GetItemRect(row, rect));
        // The middle of the row, so that rounding at its edges cannot hit a neighbour.
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    wxPoint EmptySpace()
    {
        const wxSize size = List->GetClientSize();
        // Ten pixels in from the lower right corner, below the three rows in a dialog 400 pixels
        // high.
        return wxPoint(size.x - 10, size.y - 10);
    }

    long SelectedRow() const { return List->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    void SelectRow(long row) { List->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

    wxDialog* Dialog = nullptr;
    TestList* List = nullptr;
    std::vector<int> Received;
    int ReceivedId = 0;
};

const Texts Enabled{"Properties", "Browse to..."};
const Texts Greyed{"Properties (grey)", "Browse to... (grey)"};
}

TEST_F(ContextListTest, Menu_IsGreyWithoutASelection_AndARightClickOnEmptySpaceClearsIt)
{
    RightClick(EmptySpace());
    EXPECT_EQ(List->ShownMenu, Greyed);

    SelectRow(0);
    RightClick(EmptySpace());
    EXPECT_EQ(SelectedRow(), -1) << "the row the user did not click is no longer selected";
    EXPECT_EQ(List->ShownMenu, Greyed);
    EXPECT_TRUE(Received.empty());

    SelectRow(0);
    // The click moves the selection from row 0 to row 2; the count of 1 below shows that row 0 was
    // not kept as well.
    RightClick(RowPoint(2));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(List->GetSelectedItemCount(), 1);
    EXPECT_EQ(List->ShownMenu, Enabled);
}

TEST_F(ContextListTest, Commands_ReachTheDialogThatHoldsTheList_NotTheList)
{
    struct Case
    {
        int Command;
        long Row;
    };
    // Nothing is selected beforehand: the right click itself selects the row, so the ids received
    // are 101 and 102.
    for (const Case& c : {Case{ID_RESULTS_BROWSETO, 1}, Case{ID_RESULTS_PROPERTIES, 2}})
    {
        Received.clear();
        List->Choice = c.Command;
        RightClick(RowPoint(c.Row));
        EXPECT_EQ(Received, std::vector<int>{c.Command});
        EXPECT_EQ(ReceivedId, 100 + c.Row);
        EXPECT_EQ(List->CommandsToList, 0);
        EXPECT_EQ(SelectedRow(), c.Row) << "the selection stays";
    }
}

TEST_F(ContextListTest, KeyboardMenu_OpensFivePixelsInsideTheTopLeftCorner)
{
    // Without a selection the menu still opens, with its items grey.
    KeyboardMenu();
    EXPECT_EQ(List->ShownAt, wxPoint(5, 5));
    EXPECT_EQ(List->ShownMenu, Greyed);

    SelectRow(1);
    // Set before the menu is opened, as the choice is sent while the menu is being handled.
    List->Choice = ID_RESULTS_BROWSETO;
    KeyboardMenu();
    EXPECT_EQ(List->ShownAt, wxPoint(5, 5));
    EXPECT_EQ(List->ShownMenu, Enabled);
    EXPECT_EQ(SelectedRow(), 1) << "the keyboard keeps the selection";
    EXPECT_EQ(Received, std::vector<int>{ID_RESULTS_BROWSETO});
    EXPECT_EQ(ReceivedId, 101);
}
