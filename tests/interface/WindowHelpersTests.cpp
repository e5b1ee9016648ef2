/*
 * Checks small helpers that read and edit controls, using real wxWidgets controls inside a frame
 * that is shown before each fixture test and destroyed after it. The two text tests reuse one edit
 * control, reset its text for every case and print the case's input on failure. The relation test
 * needs no window, so it stands outside the fixture.
 */
#include "InterfaceTest.h"

#include "foundation/WindowHelpers.h"

#include <climits>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
class WindowHelpersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Window = new wxFrame(nullptr, wxID_ANY, "Helpers", wxPoint(0, 0), wxSize(400, 300));
        Window->Show();
    }

    void TearDown() override
    {
        // Destroy on a frame only queues the deletion, which happens when events are next
        // processed. Pumping here keeps a dying window and its child controls out of the next
        // test.
        Window->Destroy();
        PumpEvents();
    }

    wxFrame* Window = nullptr;
};
}

TEST_F(WindowHelpersTest, DeleteInEditDeletesTheSelectionOrTheCharacterAfterTheCaret)
{
    struct Case
    {
        long From;
        long To;
        const char* Text;
        long Caret;
    };
    // Equal From and To mean a caret without a selection. Both {1, 1} and {1, 2} remove the b and
    // leave "ac" with the caret at 1.
    const Case cases[] = {
        {1, 1, "ac", 1},                    // caret after the a
        {3, 3, "abc", 3},                   // caret at the end
        {0, 0, "bc", 0},  {1, 2, "ac", 1},  // the b selected
        {0, 3, "", 0},
    };
    auto* edit = new wxTextCtrl(Window, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(200, -1));
    for (const Case& c : cases)
    {
        edit->ChangeValue("abc");
        edit->SetSelection(c.From, c.To);
        DeleteInEdit(*edit);
        EXPECT_EQ(edit->GetValue(), c.Text) << c.From << "-" << c.To;
        // Without a selection GetSelection gives the caret position twice, so comparing both ends
        // also proves that nothing stays selected.
        long from = -1;
        long to = -1;
        edit->GetSelection(&from, &to);
        EXPECT_EQ(from, c.Caret) << c.From << "-" << c.To;
        EXPECT_EQ(to, c.Caret) << c.From << "-" << c.To;
    }
}

TEST_F(WindowHelpersTest, GetWindowIntReadsTheLeadingNumberOfTheText)
{
    struct Case
    {
        const char* Text;
        int Value;
    };
    // Reading stops at the first character that is no digit, so "12abc34" gives 12. A sign must
    // touch its digits, and a number beyond the range of int is clamped to the nearest limit
    // instead of wrapping.
    const Case cases[] = {
        {"", 0},
        {" 42 min", 42},
        {"-7", -7},
        {"x1", 0},
        {"+15", 15},
        {"\t 8", 8},
        {"- 3", 0},
        {"12abc34", 12},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    auto* edit = new wxTextCtrl(Window, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(200, -1));
    for (const Case& c : cases)
    {
        edit->ChangeValue(c.Text);
        EXPECT_EQ(GetWindowInt(*edit), c.Value) << '"' << c.Text << '"';
    }
    const auto* label = new wxStaticText(Window, wxID_ANY, "300 x 200", wxPoint(10, 60));
    EXPECT_EQ(GetWindowInt(*label), 300);
}

TEST(WindowHelpers, GetRelationCharGivesLessForAnyIndexButTheTwoOthers)
{
    const std::pair<int, char> cases[] = {{-1, '<'}, {0, '<'}, {1, '='}, {2, '>'}, {3, '<'}};
    for (const auto& [index, relation] : cases)
        EXPECT_EQ(GetRelationChar(index), relation) << index;
}

TEST_F(WindowHelpersTest, GetLastSelectedItemGivesTheHighestSelectedRow)
{
    auto* list = new wxListCtrl(Window, wxID_ANY, wxPoint(10, 10), wxSize(300, 200), wxLC_REPORT);
    list->AppendColumn("Name");
    for (int row = 0; row < 7; ++row)
        list->InsertItem(row, wxString::Format("Row %d", row));

    EXPECT_EQ(GetLastSelectedItem(*list), -1);
    // Row 5 is selected before row 2, so a helper that gave the row selected last would return 2
    // and fail.
    list->SetItemState(5, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(GetLastSelectedItem(*list), 5);
    list->SetItemState(5, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(GetLastSelectedItem(*list), 2);
}
