/*
 * Drives the duplicate-disc dialog on a test catalogue and checks its list, its modal result and
 * what it reports once closed. Each test builds the dialog from the unit ids of Holiday and Music,
 * in that order, and finds the list by its window id. Menu commands are sent to the dialog as
 * events, without opening a context menu. In the modal tests the action runs inside the dialog's
 * own event loop and has to end the dialog before the checks after it can run.
 */
#include "DocumentDialogsFixture.h"
#include "ExpectProperties.h"

#include "dialogs/DiscInfoTab.h"
#include "dialogs/DuplicateDiscDlg.h"
#include "dialogs/DuplicateListCtrl.h"
#include "dialogs/PropertiesDlg.h"
#include "shell/CommandIds.h"

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using Texts = std::vector<wxString>;

class DuplicateDiscDlgTest : public DocumentDialogsTest
{
protected:
    static CDuplicateListCtrl& ListOf(CDuplicateDiscDlg& dialog)
    {
        return *dynamic_cast<CDuplicateListCtrl*>(dialog.FindWindow(CDuplicateDiscDlg::ListId));
    }

    // Joins three columns per row, so an empty cell still shows as a gap between two bars and a
    // whole list can be compared in one assertion.
    static Texts RowTexts(wxListCtrl& list)
    {
        Texts rows;
        for (long row = 0; row < list.GetItemCount(); ++row)
        {
            rows.push_back(list.GetItemText(row, 0) + " | " + list.GetItemText(row, 1) + " | " +
                           list.GetItemText(row, 2));
        }
        return rows;
    }

    /// The command of the list's context menu, which reaches the dialog.
    static void MenuCommand(wxDialog& dialog, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&dialog);
        // The event is processed at once, so whatever the handler does, including a modal dialog
        // it opens, is finished when this returns.
        dialog.ProcessWindowEvent(command);
    }
};
}

TEST_F(DuplicateDiscDlgTest, ListsTheDiscsLastFirst_ByNameLabelAndSize_WithTheirUnitIds)
{
    // Done before the dialog is built, so that its list meets the NULL. The row must stay and show
    // an empty label, while Holiday keeps its label for comparison.
    ChangeBehindTheDocument(wxString::Format("UPDATE DiscInfo SET Label = NULL WHERE DiscInfoID = "
                                             "(SELECT DiscInfoID FROM Units WHERE UnitID = %d)",
                                             Id("Music")));
    CDuplicateDiscDlg dialog(Doc(), {Id("Holiday"), Id("Music")}, &Frame());
    EXPECT_EQ(dialog.GetTitle(), "Duplicate disc");
    auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(CDuplicateDiscDlg::TextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabelText(), "Disc probably already exists in the collection:");

    CDuplicateListCtrl& list = ListOf(dialog);
    EXPECT_TRUE(list.HasFlag(wxLC_REPORT) && list.HasFlag(wxLC_SINGLE_SEL));
    Texts headers;
    for (int column = 0; column < list.GetColumnCount(); ++column)
    {
        wxListItem header;
        // GetColumn fills in only the fields named in the mask, so both text and width have to be
        // asked for.
        header.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
        list.GetColumn(column, header);
        headers.push_back(wxString::Format("%s %d", header.GetText(), header.GetWidth()));
    }
    EXPECT_EQ(headers, (Texts{"Name 150", "Label 150", "Size 150"}));
    // The ids were given as Holiday, Music and the rows come out reversed, so row 0 is Music and
    // row 1 is Holiday.
    EXPECT_EQ(RowTexts(list), (Texts{"Music |  | 700.00 MB", "Holiday | Holiday | 700.00 MB"}));
    EXPECT_EQ(list.GetItemData(0), static_cast<wxUIntPtr>(Id("Music")));
    EXPECT_EQ(list.GetItemData(1), static_cast<wxUIntPtr>(Id("Holiday")));
    EXPECT_EQ(list.GetSelectedItemId(), -1);
}

TEST_F(DuplicateDiscDlgTest, EndsWithOkOnlyForAddAnyway_AndBrowseToNamesTheSelectedDisc)
{
    struct Case
    {
        const char* What;
        std::function<void(CDuplicateDiscDlg&)> Act;
        int Result;
        bool BrowseTo;
    };
    // Browse to ends with wxID_CANCEL just as a refusal does, so the result alone cannot tell them
    // apart; IsBrowseTo can.
    const Case cases[] = {
        {"Add Anyway", [](CDuplicateDiscDlg& d) { ClickButton(d, wxID_OK); }, wxID_OK, false},
        {"Cancel", [](CDuplicateDiscDlg& d) { ClickButton(d, wxID_CANCEL); }, wxID_CANCEL, false},
        {"Escape", [](CDuplicateDiscDlg& d) { PressKey(d, WXK_ESCAPE); }, wxID_CANCEL, false},
        {"close box", [](CDuplicateDiscDlg& d) { d.Close(); }, wxID_CANCEL, false},
        {"Browse to... on the second row",
         [](CDuplicateDiscDlg& d) {
             // The command works on the selected row, so the selection comes first. Row 1 is
             // Holiday because of the reversed order.
             ListOf(d).SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             MenuCommand(d, ID_RESULTS_BROWSETO);
         },
         wxID_CANCEL, true},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case keeps the selection and result of one case out of the next.
        CDuplicateDiscDlg dialog(Doc(), {Id("Holiday"), Id("Music")}, &Frame());
        EXPECT_EQ(ShowModalAndRun(dialog, [&] { c.Act(dialog); }), c.Result) << c.What;
        EXPECT_EQ(dialog.IsBrowseTo(), c.BrowseTo) << c.What;
        EXPECT_EQ(dialog.GetSelectedDiscId(), c.BrowseTo ? Id("Holiday") : 0) << c.What;
    }
}

TEST_F(DuplicateDiscDlgTest, Properties_OpensForTheSelectedDisc_AndLeavesTheDialogAsItWas)
{
    CDuplicateDiscDlg dialog(Doc(), {Id("Holiday"), Id("Music")}, &Frame());
    const Texts rows = RowTexts(ListOf(dialog));
    wxString shownName;
    wxWindow* shownParent = nullptr;
    // The order inside the action matters: select, open the properties, check the outer dialog
    // while it is still modal, then cancel it so that ShowModalAndRun can return.
    const int result = ShowModalAndRun(dialog, [&] {
        ListOf(dialog).SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxTEST_DIALOG(MenuCommand(dialog, ID_RESULTS_PROPERTIES), ExpectProperties([&](CPropertiesDlg& properties) {
                          auto* name = dynamic_cast<wxTextCtrl*>(
                              properties.GetNotebook().GetPage(0)->FindWindow(CDiscInfoTab::NameId));
                          // A failed lookup leaves a readable text that makes the later comparison
                          // fail, instead of using a null pointer.
                          shownName = name != nullptr ? name->GetValue() : wxString("(no name)");
                          shownParent = properties.GetParent();
                          return wxID_OK;
                      }));
        // The wxID_OK that answers the properties dialog must end only that one; the rows and the
        // selection of the outer dialog have to survive it.
        EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
        EXPECT_EQ(RowTexts(ListOf(dialog)), rows);
        EXPECT_EQ(ListOf(dialog).GetSelectedItemId(), Id("Holiday"));
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(dialog.IsBrowseTo());
    EXPECT_EQ(shownName, "Holiday");
    EXPECT_EQ(shownParent, &dialog);
}
