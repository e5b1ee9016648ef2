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
    bool DoPopupMenu(wxMenu* menu, int x, int y) override
    {
        ShownMenu = DescribeMenu(*menu);
        ShownAt = wxPoint(x, y);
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
        dialog = new wxDialog(nullptr, wxID_ANY, "Results", wxPoint(0, 0), wxSize(500, 400));
        auto* panel = new wxPanel(dialog);
        list = new TestList(panel);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, wxSizerFlags(1).Expand());
        panel->SetSizer(sizer);
        list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 150);
        for (long row = 0; row < 3; ++row)
        {
            list->InsertItem(row, wxString::Format("unit %ld", row));
            list->SetItemData(row, 100 + row);
        }
        for (int id : {ID_RESULTS_PROPERTIES, ID_RESULTS_BROWSETO})
        {
            dialog->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
                Received.push_back(event.GetId());
                ReceivedId = list->GetSelectedItemId();
            }, id);
            list->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
                ++list->CommandsToList;
                event.Skip();
            }, id);
        }
        dialog->Show();
        dialog->Layout();
        panel->SetSize(dialog->GetClientSize());
        PumpEvents();
    }
    ~ContextListTest() override
    {
        dialog->Destroy();
        PumpEvents();
    }

    /// The list's inner window, which the toolkit's mouse events reach: the generic list
    /// makes it first, before its header.
    wxWindow& Rows() { return *list->GetChildren().front(); }

    /// A right click at the point of the list, as the toolkit delivers it: the press to
    /// the inner window, then the request for the menu.
    void RightClick(const wxPoint& point)
    {
        const wxPoint screen = list->ClientToScreen(point);
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetPosition(Rows().ScreenToClient(screen));
        press.SetEventObject(&Rows());
        Rows().ProcessWindowEvent(press);
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, list->GetId(), screen);
        menu.SetEventObject(list);
        list->ProcessWindowEvent(menu);
        PumpEvents();
    }

    /// Shift+F10 or the menu key.
    void KeyboardMenu()
    {
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, list->GetId(), wxDefaultPosition);
        menu.SetEventObject(list);
        list->ProcessWindowEvent(menu);
        PumpEvents();
    }

    wxPoint RowPoint(long row)
    {
        wxRect rect;
        EXPECT_TRUE(list->GetItemRect(row, rect));
        return rect.GetPosition() + rect.GetSize() / 2;
    }

    wxPoint EmptySpace()
    {
        const wxSize size = list->GetClientSize();
        return wxPoint(size.x - 10, size.y - 10);
    }

    long SelectedRow() const { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    void SelectRow(long row) { list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); }

    wxDialog* dialog = nullptr;
    TestList* list = nullptr;
    std::vector<int> Received;
    int ReceivedId = 0;
};

const Texts Enabled{"Properties", "Browse to..."};
const Texts Greyed{"Properties (grey)", "Browse to... (grey)"};
}

TEST_F(ContextListTest, Menu_IsGreyWithoutASelection_AndARightClickOnEmptySpaceClearsIt)
{
    RightClick(EmptySpace());
    EXPECT_EQ(list->ShownMenu, Greyed);

    SelectRow(0);
    RightClick(EmptySpace());
    EXPECT_EQ(SelectedRow(), -1) << "the row the user did not click is no longer selected";
    EXPECT_EQ(list->ShownMenu, Greyed);
    EXPECT_TRUE(Received.empty());

    SelectRow(0);
    RightClick(RowPoint(2));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(list->ShownMenu, Enabled);
}

TEST_F(ContextListTest, Commands_ReachTheDialogThatHoldsTheList_NotTheList)
{
    struct Case
    {
        int command;
        long row;
    };
    for (const Case& c : {Case{ID_RESULTS_BROWSETO, 1}, Case{ID_RESULTS_PROPERTIES, 2}})
    {
        Received.clear();
        list->Choice = c.command;
        RightClick(RowPoint(c.row));
        EXPECT_EQ(Received, std::vector<int>{c.command});
        EXPECT_EQ(ReceivedId, 100 + c.row);
        EXPECT_EQ(list->CommandsToList, 0);
        EXPECT_EQ(SelectedRow(), c.row) << "the selection stays";
    }
}

TEST_F(ContextListTest, KeyboardMenu_OpensFivePixelsInsideTheTopLeftCorner)
{
    KeyboardMenu();
    EXPECT_EQ(list->ShownAt, wxPoint(5, 5));
    EXPECT_EQ(list->ShownMenu, Greyed);

    SelectRow(1);
    list->Choice = ID_RESULTS_BROWSETO;
    KeyboardMenu();
    EXPECT_EQ(list->ShownAt, wxPoint(5, 5));
    EXPECT_EQ(list->ShownMenu, Enabled);
    EXPECT_EQ(SelectedRow(), 1) << "the keyboard keeps the selection";
    EXPECT_EQ(Received, std::vector<int>{ID_RESULTS_BROWSETO});
    EXPECT_EQ(ReceivedId, 101);
}
