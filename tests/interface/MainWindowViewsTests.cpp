/*
 * Checks that keys act on the pane or label that has the focus, and that the focus comes back
 * after a cancelled dialog. Each test starts a session on a small catalogue written by SQL, so
 * names and rows are known beforehand. Commands go in by two routes: a menu event handed straight
 * to the frame, or simulated keystrokes, which reach whatever has the focus and so must wait for
 * it.
 */
#include "ApplicationTest.h"

#include "dialogs/AddLocationDlg.h"
#include "dialogs/AddStorageDlg.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/NavigationView.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

namespace
{
using Texts = std::vector<wxString>;

/// The main window of a session on a catalogue with the storage Shelf holding the disc
/// Holiday, which holds the folder Photos.
class MainWindowViewsTest : public ApplicationTest
{
protected:
    MainWindowViewsTest()
    {
        // Holiday has no parent unit and lies directly in storage 1; Photos has unit 1 as its
        // parent. With one item at each level, row 0 of the list is Holiday under Shelf, then
        // Photos under Holiday.
        const std::string catalogue = MakeCatalogue(
            "views.db3",
            "INSERT INTO Storages(StorageID, StorageName, DiscsNumber, FoldersNumber) VALUES(1, 'Shelf', 1, 1);"
            "INSERT INTO Units(UnitID, UnitName, UnitType, StorageID, ParentUnitID, CategoryID, "
            "SubfoldersNumber) VALUES(1, 'Holiday', 'C', 1, NULL, 1, 1), (2, 'Photos', 'D', 1, 1, 1, 0)");
        EXPECT_TRUE(Start(catalogue));
    }

    CNavigationView& Tree() { return Frame().GetNavigationView(); }
    CDetailsView& List() { return Frame().GetDetailsView(); }

    /// An accelerator of the frame, as the toolkit sends it.
    void Key(int id)
    {
        // The handler runs inside ProcessWindowEvent, so a modal dialog it opens is over before
        // Key returns: callers set up their answers first.
        wxCommandEvent key(wxEVT_MENU, id);
        key.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(key);
        PumpEvents();
    }

    /// The focus comes to the list as a click gives it.
    void FocusTheList()
    {
        List().SetFocus();
        PumpEventsUntil([&] { return List().HasFocus(); });
    }

    wxString SelectedText() { return Tree().GetItemText(Tree().GetSelection()); }

    UnexpectedDialogs UnansweredDialogs;
};
}

TEST_F(MainWindowViewsTest, DeleteAndEnter_ReachThePaneThatHasTheFocus)
{
    Tree().SelectItem(Tree().FindStorageItem(1));
    PumpEvents();
    List().SelectItem(0);
    FocusTheList();
    EXPECT_EQ(&Frame().GetActiveView(), &List());

    Key(ID_KEY_ENTER);
    EXPECT_EQ(SelectedText(), "Holiday") << "the list opened its row";
    EXPECT_EQ(List().GetItemText(0), "Photos");

    // The list now holds other rows, so one is selected again. The tree stands on Holiday, so a
    // question that names Photos shows that Delete went to the list.
    List().SelectItem(0);
    ShownMessage shown;
    wxTEST_DIALOG(Key(ID_KEY_DELETE), ExpectMessageBox(wxID_NO, &shown));
    EXPECT_EQ(shown.Text, "Would you really like to delete Photos ?");
}

TEST_F(MainWindowViewsTest, KeysTypedInALabel_EditTheLabel)
{
    Tree().SelectItem(Tree().FindStorageItem(1));
    PumpEvents();
    Tree().OnRename();
    wxTextCtrl* edit = Tree().GetEditControl();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(PumpEventsUntil([&] { return edit->HasFocus(); })) << "the label's edit has no focus";
    // With the caret before the S and nothing selected, one Delete turns Shelf into helf.
    edit->SetInsertionPoint(0);

    // Real keys: the frame's accelerators take Delete and Enter before the edit sees them.
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_DELETE);
    PumpEventsUntil([&] { return edit->GetValue() == "helf"; });
    EXPECT_EQ(edit->GetValue(), "helf");
    keyboard.Char(WXK_RETURN);
    // Enter ends the edit; the pump after it lets the rename finish before the tree and the
    // document are compared.
    PumpEventsUntil([&] { return Tree().GetEditControl() == nullptr; });
    PumpEvents();

    EXPECT_EQ(Tree().GetEditControl(), nullptr);
    EXPECT_EQ(Tree().GetItemText(Tree().FindStorageItem(1)), "helf");
    EXPECT_EQ(Document().GetStorages().front().Name, "helf");
}

TEST_F(MainWindowViewsTest, AfterACancelledAdd_TheMainWindowHasTheFocus_AndItsAcceleratorsWork)
{
    const WindowManager desktop;
    // Thirty folders of a hundred files (file 2999 goes into part29) give the add enough work to
    // be cancelled midway.
    for (int file = 0; file < 3000; ++file)
        Files.WriteFile("large/part" + std::to_string(file / 100) + "/file" + std::to_string(file) + ".txt",
                        "0123456789");
    Tree().SelectItem(Tree().FindStorageItem(1));
    Tree().SetFocus();
    ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsActive() && Tree().HasFocus(); }));

    wxUIActionSimulator keyboard;
    // A real key, once the window manager has given the window the focus.
    const auto pressOnce = [&keyboard](wxTopLevelWindow& window, int keyCode) {
        EXPECT_TRUE(PumpEventsUntil([&window] { return window.IsActive(); }, std::chrono::seconds(3)));
        keyboard.Char(keyCode);
    };
    // Both handlers must exist before the command is sent, since the dialogs run and close within
    // it.
    RunShownDialog<wxGenericMessageDialog> box([&](wxGenericMessageDialog& shown) { pressOnce(shown, WXK_RETURN); });
    RunShownDialog<CAddLocationDlg> add([&](CAddLocationDlg& dialog) {
        auto& path = *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddLocationDlg::PathId));
        path.SetValue(Files / "large");
        ClickButton(dialog, wxID_OK);
        // The percentage appears once the add is under way, so Cancel interrupts a running add
        // instead of just closing the dialog.
        ASSERT_TRUE(PumpEventsUntil([&] { return dialog.FindWindow(CAddLocationDlg::PercentId)->IsShown(); }));
        ClickButton(dialog, wxID_CANCEL);
    });
    Key(ID_EDIT_ADDFOLDER);
    ASSERT_EQ(add.Shown(), 1);
    ASSERT_EQ(box.Shown(), 1);

    EXPECT_TRUE(PumpEventsUntil([&] { return Frame().IsActive() && Tree().HasFocus(); }, std::chrono::seconds(3)))
        << "the tree has not got the focus back";
    RunShownDialog<CAddStorageDlg> storage([](CAddStorageDlg& dialog) { ClickButton(dialog, wxID_CANCEL); });
    // A real keystroke, since Key would hand the command to the frame even if the keyboard focus
    // were lost.
    keyboard.Char('S', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_TRUE(PumpEventsUntil([&] { return storage.Shown() == 1; }, std::chrono::seconds(3)))
        << "Ctrl+Shift+S opened no dialog";
}
