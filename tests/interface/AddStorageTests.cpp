/*
 * Checks the dialog that names a new storage, and how its answer becomes a database row and a tree
 * item. The dialog is first tested alone, against a given list of taken names, and then through
 * the command sent to the tree or the list, with an answer prepared before the command opens it.
 * The tree is then compared with the stored rows under both sort orders. The closing test covers
 * the report that takes file system errors out of the process-wide ErrorLog.
 */
#include "ViewsFixture.h"

#include "../catalogue/CatalogueFixture.h"
#include "dialogs/AddStorageDlg.h"
#include "dialogs/FileSystemErrorsDlg.h"
#include "foundation/ErrorLog.h"
#include "foundation/Options.h"
#include "shell/CommandIds.h"
#include "shell/UnitIcons.h"
#include "support/DefaultOptions.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace
{
using Texts = std::vector<wxString>;

wxTextCtrl& Edit(wxDialog& dialog, int id)
{
    // The id has to belong to a wxTextCtrl, as the result of the cast is used directly.
    return *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

/// Types the name and the description and presses OK.
void Enter(CAddStorageDlg& dialog, const wxString& name, const wxString& notes = wxString())
{
    Edit(dialog, CAddStorageDlg::NameId).SetValue(name);
    Edit(dialog, CAddStorageDlg::DescriptionId).SetValue(notes);
    ClickButton(dialog, wxID_OK);
}

class AddStorageTest : public ViewsTest
{
protected:
    // Options are global, so an order set by one test would otherwise reach the next.
    ~AddStorageTest() override { RestoreDefaultOptions(); }

    void SetUnitsOrder(UnitsOrder order)
    {
        // ApplyOptions takes the whole set at once, so the current icon style, duplicate checks
        // and backup settings are read and passed back along with the new order. Pumping events
        // lets the views follow before a test reads the tree.
        Doc().ApplyOptions(Options::GetFileIconsStyle(), order, false, 5, false, Options::GetDuplicateChecks(),
                           BackupOptions(Options::GetBackupEnabled(), Options::GetBackupFrequency(),
                                         Options::GetBackupPath()));
        PumpEvents();
    }

    std::vector<std::vector<std::string>> Query(const wxString& sql)
    {
        CSqliteWrapper db;
        db.Open(Doc().GetWorkingCopyPath(), false);
        auto rows = QueryRows(db, sql);
        db.Close();
        return rows;
    }

    /// Add Storage from the view with the name typed and OK pressed.
    void AddStorage(wxWindow& view, const wxString& name, const wxString& notes = wxString())
    {
        // Must exist before the command, which returns after the modal dialog has closed.
        RunShownDialog<CAddStorageDlg> answer([&](CAddStorageDlg& dialog) { Enter(dialog, name, notes); });
        Command(view, ID_EDIT_ADDSTORAGE);
        EXPECT_EQ(answer.Shown(), 1);
    }
};
}

TEST(AddStorageDlg, RefusesAnEmptyOrGivenName_ExactlyAsTyped_AndKeepsTheDialogOpen)
{
    struct Case
    {
        wxString Name;
        wxString Message;  ///< empty: accepted
    };
    // Names are compared exactly: "shelf" differs in case and " Shelf" by a space, so both are
    // accepted, and three spaces count as a name. Attic passes because the dialog is told of Box
    // and Shelf alone.
    const Case cases[] = {
        {"", "Please set storage name."},
        {"Shelf", "Storage with name \"Shelf\" is already exists. Please choose another name."},
        {"shelf", ""},
        {"   ", ""},
        {" Shelf", ""},
        {"Attic", ""},
    };
    for (const Case& c : cases)
    {
        CAddStorageDlg dialog({"Box", "Shelf"}, nullptr);
        EXPECT_EQ(dialog.GetTitle(), "Add New Storage");
        RecordMessageBoxes boxes;
        bool openAfterRefusal = false;
        const int result = ShowModalAndRun(dialog, [&] {
            Enter(dialog, c.Name, "first line\nsecond line");
            // An accepted name ends the modal state at once, so a dialog that is still modal has
            // refused it and needs closing.
            openAfterRefusal = dialog.IsModal();
            if (openAfterRefusal)
            {
                EXPECT_EQ(Edit(dialog, CAddStorageDlg::NameId).GetValue(), c.Name);
                // Cancel never validates.
                Edit(dialog, CAddStorageDlg::NameId).SetValue("");
                ClickButton(dialog, wxID_CANCEL);
            }
        });
        if (c.Message.empty())
        {
            EXPECT_EQ(result, wxID_OK) << c.Name;
            EXPECT_TRUE(boxes.Shown().empty()) << c.Name;
            EXPECT_EQ(dialog.GetStorageName(), c.Name);
            EXPECT_EQ(dialog.GetStorageNotes(), "first line\nsecond line");
        }
        else
        {
            EXPECT_TRUE(openAfterRefusal) << c.Name;
            EXPECT_EQ(result, wxID_CANCEL) << c.Name;
            EXPECT_EQ(boxes.Texts(), Texts{c.Message}) << c.Name;
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_NE(boxes.Shown()[0].Style & wxICON_EXCLAMATION, 0) << c.Name;
        }
    }
}

TEST(AddStorageDlg, TheDescriptionTakesEnterAsALineBreak_EscapeAndTheCloseBoxCancel)
{
    CAddStorageDlg dialog({}, nullptr);
    EXPECT_TRUE(Edit(dialog, CAddStorageDlg::DescriptionId).IsMultiLine());
    // Both runs use the same object, so the dialog must be able to open again after a cancel.
    EXPECT_EQ(ShowModalAndRun(dialog, [&] { PressKey(dialog, WXK_ESCAPE); }), wxID_CANCEL);
    EXPECT_EQ(ShowModalAndRun(dialog, [&] { dialog.Close(); }), wxID_CANCEL);
}

TEST_F(AddStorageTest, TheNewStorageGoesWhereTheCatalogueListsIt_NeitherSelectedNorExpanded)
{
    ChangeBehindTheDocument(wxString::Format("UPDATE Storages SET StorageName = 'a' WHERE StorageID = %d;"
                                             "UPDATE Storages SET StorageName = 'c' WHERE StorageID = %d;"
                                             "DELETE FROM Storages WHERE StorageID = %d",
                                             Shelf, Box, Attic));
    Doc().LoadStorages();
    PumpEvents();
    Select(Item({"c"}));

    struct Case
    {
        UnitsOrder Order;
        wxString Name;
        Texts Storages;
    };
    // Each case builds on the storages added before it. By character code "B" would precede "a",
    // but it is expected between "a" and "c". The chronological case lists the two renamed
    // storages first, then B, 0 and z as they were added, then "b", which may stand beside "B"
    // because case counts.
    const Case cases[] = {
        {UnitsOrder::Alphabetic, "B", {"a", "B", "c"}},
        {UnitsOrder::Alphabetic, "0", {"0", "a", "B", "c"}},
        {UnitsOrder::Alphabetic, "z", {"0", "a", "B", "c", "z"}},
        {UnitsOrder::Chronological, "b", {"a", "c", "B", "0", "z", "b"}},
    };
    wxWindow* pane = &Tree();
    for (const Case& c : cases)
    {
        if (Options::GetUnitsOrder() != c.Order)
            SetUnitsOrder(c.Order);
        // Taken after the order is applied, since sorting the tree anew may replace its items and
        // make an earlier id stale.
        const wxTreeItemId selected = Tree().GetSelection();
        AddStorage(*pane, c.Name, "notes of " + c.Name);
        EXPECT_EQ(StorageTexts(), c.Storages) << c.Name;
        const wxTreeItemId added = Item({c.Name});
        ASSERT_TRUE(added.IsOk());
        EXPECT_EQ(Tree().GetItemImage(added), UnitIcons::Storage);
        EXPECT_FALSE(Tree().ItemHasChildren(added));
        EXPECT_FALSE(Tree().IsExpanded(added));
        EXPECT_EQ(Tree().GetSelection(), selected) << c.Name;
        // The row is looked up by the id the new tree item carries, which also proves that the
        // item got the right StorageID.
        const auto rows = Query(wxString::Format("SELECT StorageName, StorageNotes FROM Storages WHERE StorageID = %d",
                                                 Tree().GetItemId(added)));
        EXPECT_EQ(rows,
                  (std::vector<std::vector<std::string>>{{c.Name.ToStdString(), "notes of " + c.Name.ToStdString()}}));
        // Alternates between the panes, so the four cases send the command twice from the tree and
        // twice from the list.
        pane = pane == &Tree() ? static_cast<wxWindow*>(&List()) : &Tree();
    }
}

TEST_F(AddStorageTest, ANameTakenInTheTreeIsRefused_AndAStorageTheCatalogueRefusesGetsNoItem)
{
    // The tree scrolled down to a disc of another storage still knows the first one.
    Select(Item({"Box", "Music"}));
    RecordMessageBoxes boxes;
    {
        RunShownDialog<CAddStorageDlg> answer([&](CAddStorageDlg& dialog) {
            Enter(dialog, "Shelf");
            EXPECT_TRUE(dialog.IsModal());
            ClickButton(dialog, wxID_CANCEL);
        });
        Command(List(), ID_EDIT_ADDSTORAGE);
    }
    EXPECT_EQ(boxes.Texts(), Texts{"Storage with name \"Shelf\" is already exists. Please choose another name."});

    // The catalogue skips the row without an error: the document gets no StorageID.
    ChangeBehindTheDocument("CREATE TRIGGER NoStorages BEFORE INSERT ON Storages BEGIN SELECT RAISE(IGNORE); END");
    const Texts before = StorageTexts();
    AddStorage(Tree(), "Cellar");
    EXPECT_EQ(StorageTexts(), before);
    // Still the one box from the refused name: the skipped row shows none.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(FileSystemErrorsDlg, TakesTheScansErrors_OneSortedLineEach)
{
    // The log is shared by the whole process, so errors left by earlier tests are removed first.
    ErrorLog::Instance().ClearFileSystemErrors();
    // Reported with b before a, the reverse of the expected lines, so that the sorting shows.
    ErrorLog::Instance().ReportFileSystemError("/media/b/locked", EACCES);
    ErrorLog::Instance().ReportFileSystemError("/media/a/gone", ENOENT);
    CFileSystemErrorsDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Errors Report");
    // The dialog has not been shown yet: its constructor already empties the log.
    EXPECT_TRUE(ErrorLog::Instance().GetFileSystemErrors().empty());
    auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(CFileSystemErrorsDlg::ListId));
    ASSERT_NE(list, nullptr);
    Texts lines;
    for (const wxString& line : list->GetStrings())
        lines.push_back(line);
    // The wording comes from the C library in use, so the expected text is built with strerror.
    EXPECT_EQ(lines, (Texts{"/media/a/gone - " + wxString(strerror(ENOENT)),
                            "/media/b/locked - " + wxString(strerror(EACCES))}));
    EXPECT_EQ(ShowModalAndRun(dialog, [&] { ClickButton(dialog, wxID_OK); }), wxID_OK);
}
