/*
 * Drives the navigation tree over a catalogue with three storages and checks that the tree, the
 * row list beside it and the document stay in step. A test selects an item or sends the tree a
 * menu or key command, then compares item labels, row names and values read by id from the
 * document, so an update that reaches only one of them fails. The tree reads children lazily, at
 * the moment a parent expands, and several tests depend on when that happens. Steps within a test
 * build on each other, and the order of table rows matters where a row changes the catalogue.
 */
#include "../scanner/ScanRecorder.h"
#include "ViewsFixture.h"

#include "shell/CommandIds.h"
#include "shell/UnitIcons.h"

#include <wx/textctrl.h>

namespace
{
using Texts = std::vector<wxString>;

// Adds label editing and a lookup of storage names by id to the shared view fixture. The lookup
// goes to the document, so a test can tell a renamed storage from a label that merely shows the
// new text.
class NavigationViewTest : public ViewsTest
{
protected:
    /// Renames the item through its label edit, ended with Enter.
    void Rename(const wxTreeItemId& item, const wxString& text)
    {
        // The rename command takes no item, so the item has to be the selected one first.
        Select(item);
        Command(Tree(), ID_ITEM_RENAME);
        wxTextCtrl* edit = Tree().GetEditControl();
        // A failed ASSERT leaves only this helper; the calling test runs on and reports its own
        // mismatches too.
        ASSERT_NE(edit, nullptr);
        edit->SetValue(text);
        Command(Tree(), ID_KEY_ENTER);
    }

    wxString StorageName(int storageId) { return Doc().GetStorageProperties(storageId).StorageName; }
};
}

TEST_F(NavigationViewTest, ShowsStoragesAndTheirDiscsAndFolders_WithButtonsOnlyWhereThereAreSubfolders)
{
    EXPECT_EQ(StorageTexts(), (Texts{"Shelf", "Box", "Attic"}));
    EXPECT_TRUE(Tree().ItemHasChildren(Item({"Box"})));
    EXPECT_FALSE(Tree().ItemHasChildren(Item({"Attic"})));
    // Children are read as their parent expands; files are never items.
    const wxTreeItemId shelf = Item({"Shelf"});
    // One child with an empty text stands in for the unread children and gives the item its expand
    // button. Texts{""} is a list of one empty string, not an empty list.
    EXPECT_EQ(ChildTexts(shelf), Texts{""});
    Tree().Expand(shelf);
    EXPECT_EQ(ChildTexts(shelf), (Texts{"Holiday", "Projects"}));
    const wxTreeItemId holiday = Item({"Shelf", "Holiday"});
    // Expanding Shelf reads one level only: Holiday is now an item but holds just its own
    // placeholder.
    EXPECT_EQ(ChildTexts(holiday), Texts{""});
    EXPECT_FALSE(Tree().ItemHasChildren(Item({"Shelf", "Projects"})));
    Tree().Expand(holiday);
    EXPECT_EQ(ChildTexts(holiday), Texts{"Photos"});
    const wxTreeItemId photos = Item({"Shelf", "Holiday", "Photos"});
    Tree().Expand(photos);
    EXPECT_EQ(ChildTexts(photos), Texts{"2019"});
    EXPECT_EQ(Tree().GetItemImage(Item({"Shelf"})), UnitIcons::Storage);
    EXPECT_EQ(Tree().GetItemImage(Item({"Shelf", "Holiday"})), UnitIcons::Disc);
    EXPECT_EQ(Tree().GetItemImage(Item({"Shelf", "Projects"})), UnitIcons::Folder);
}

TEST_F(NavigationViewTest, CollapsingAndExpanding_ReadsTheChildrenAgain_AndKeepsTheSelectionOnTheItem)
{
    const wxTreeItemId shelf = Item({"Shelf"});
    Select(Item({"Shelf", "Holiday", "Photos"}));
    // Written past the document, so neither the tree nor the list hears of it. The new unit can
    // show up only where the children are really read again.
    ChangeBehindTheDocument("INSERT INTO Units(UnitName, UnitType, StorageID, CategoryID) "
                            "VALUES('Later', 'C', " +
                            std::to_string(Shelf) + ", 1)");

    Tree().Collapse(shelf);
    PumpEvents();
    // The selected Photos item vanishes inside the collapsed branch, so the selection moves up to
    // Shelf, and the list then shows Shelf's rows, Later included.
    EXPECT_EQ(Tree().GetSelection(), shelf);
    EXPECT_EQ(RowNames(), (Texts{"Holiday", "Later", "Projects", "notes.txt"}));
    Tree().Expand(shelf);
    EXPECT_EQ(ChildTexts(shelf), (Texts{"Holiday", "Later", "Projects"}));
}

TEST_F(NavigationViewTest, SelectingAnItem_MakesItTheDocumentsSelection)
{
    Select(Item({"Shelf"}));
    EXPECT_FALSE(Doc().IsSelectionEmpty());
    EXPECT_EQ(RowNames(), (Texts{"Holiday", "Projects", "notes.txt"}));
    EXPECT_EQ(Tree().GetSelectedItemData(), Shelf);
    EXPECT_TRUE(Tree().IsStorageSelected());

    Select(Item({"Shelf", "Holiday"}));
    EXPECT_EQ(RowNames(), (Texts{"Photos", "readme.txt", "README"}));
    EXPECT_EQ(Tree().GetSelectedItemData(), Id("Holiday"));
    EXPECT_FALSE(Tree().IsStorageSelected());
    // The storage item is found from a disc below it; the selected item itself is Holiday.
    EXPECT_EQ(Tree().GetSelectedStorageItem(), Item({"Shelf"}));
}

TEST_F(NavigationViewTest, RenamingALabel_ChecksTheNameAndRenamesInTheCatalogue)
{
    const wxString taken = "Storage with name \"Box\" is already exists. Please choose another name.";
    struct Case
    {
        std::initializer_list<wxString> Item;
        wxString Text;
        wxString Message;  ///< empty: none
        wxString Label;    ///< the item's text afterwards
        bool Modified;
    };
    // The rows run in order on one catalogue. The fourth turns Shelf into box, so the last two
    // have to look for Holiday under box. Giving Shelf its own name again is accepted silently and
    // leaves the document unmodified.
    const Case cases[] = {
        {{"Shelf"}, "Box", taken, "Shelf", false},
        {{"Shelf"}, "", "Please set storage name.", "Shelf", false},
        {{"Shelf"}, "Shelf", "", "Shelf", false},
        {{"Shelf"}, "box", "", "box", true},  // names differ in case
        {{"box", "Holiday"}, "", "Please set disc name.", "Holiday", false},
        {{"box", "Holiday"}, "Trip", "", "Trip", true},
    };
    for (const Case& c : cases)
    {
        // Cleared for each row, since a successful rename sets the flag and the next row may
        // expect it unset.
        Doc().SetModified(false);
        const wxTreeItemId item = Item(c.Item);
        ShownMessage shown;
        if (c.Message.empty())
        {
            Rename(item, c.Text);
        }
        else
        {
            // The message box opens inside the rename, so the whole call is wrapped; the macro
            // fails the test if no box appears.
            wxTEST_DIALOG(Rename(item, c.Text), ExpectMessageBox(wxID_OK, &shown));
            EXPECT_EQ(shown.Text, c.Message);
            EXPECT_TRUE(shown.Style & wxICON_EXCLAMATION);
        }
        // A refused name ends the edit as well: the label goes back to its old text instead of
        // staying open.
        EXPECT_EQ(Tree().GetEditControl(), nullptr);
        EXPECT_EQ(Tree().GetItemText(item), c.Label) << c.Text;
        EXPECT_EQ(Doc().IsModified(), c.Modified) << c.Text;
    }
    EXPECT_EQ(StorageName(Shelf), "box");
    EXPECT_EQ(Doc().GetUnit(Id("Holiday")).Name, "Trip");
    // The storages box and Box now exist side by side, and the rename touched only the one with
    // Shelf's id.
    EXPECT_EQ(StorageName(Box), "Box");
}

TEST_F(NavigationViewTest, DeleteAndEnterWhileEditingALabel_ActOnTheLabel)
{
    Select(Item({"Box"}));
    Command(Tree(), ID_ITEM_RENAME);
    wxTextCtrl* edit = Tree().GetEditControl();
    ASSERT_NE(edit, nullptr);
    edit->SetValue("Boxes");
    // With the caret after the B, Delete removes the o: Boxes becomes Bxes. Had the command gone
    // to the item, it would have asked to delete the storage.
    edit->SetInsertionPoint(1);
    Command(Tree(), ID_KEY_DELETE);
    EXPECT_EQ(edit->GetValue(), "Bxes");
    Command(Tree(), ID_KEY_ENTER);
    EXPECT_EQ(Tree().GetItemText(Item({"Bxes"})), "Bxes");
    EXPECT_EQ(StorageName(Box), "Bxes");
}

TEST_F(NavigationViewTest, Delete_AsksFirst_AndYesDeletesTheItemAndSelectsItsNeighbour)
{
    const wxTreeItemId holiday = Item({"Shelf", "Holiday"});
    Select(holiday);
    ShownMessage shown;
    // The key command is answered No and the menu command below Yes, so both ways to the deletion
    // are covered. After No the tree and the modified flag are as before.
    wxTEST_DIALOG(Command(Tree(), ID_KEY_DELETE), ExpectMessageBox(wxID_NO, &shown));
    EXPECT_EQ(shown.Text, "Would you really like to delete Holiday ?");
    EXPECT_EQ(ChildTexts(Item({"Shelf"})), (Texts{"Holiday", "Projects"}));
    EXPECT_FALSE(Doc().IsModified());

    wxTEST_DIALOG(Command(Tree(), ID_ITEM_DELETE), ExpectMessageBox(wxID_YES));
    EXPECT_EQ(ChildTexts(Item({"Shelf"})), Texts{"Projects"});
    EXPECT_EQ(Tree().GetSelection(), Item({"Shelf", "Projects"}));
    EXPECT_EQ(RowNames(), Texts{"plan.doc"});
    // Projects and notes.txt remain directly under Shelf. The file count is also 2, but counts
    // other things: notes.txt and the plan.doc inside Projects.
    EXPECT_EQ(Doc().GetStorageUnits(Shelf).size(), 2u);
    EXPECT_EQ(Doc().GetStorageProperties(Shelf).FilesNumber, 2);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(NavigationViewTest, DeletingTheLastStorage_LeavesNothingSelectedAndTheListEmpty)
{
    for (const char* storage : {"Shelf", "Box", "Attic"})
    {
        Select(Item({storage}));
        wxTEST_DIALOG(Command(Tree(), ID_KEY_DELETE), ExpectMessageBox(wxID_YES));
    }
    EXPECT_TRUE(StorageTexts().empty());
    EXPECT_FALSE(Tree().GetSelectedItem().IsOk());
    EXPECT_TRUE(Doc().IsSelectionEmpty());
    EXPECT_TRUE(RowNames().empty());
    EXPECT_TRUE(Doc().GetStorages().empty());

    // Adding a disc, folder or file now asks for a storage first.
    ShownMessage shown;
    // Starts as true so that the false checked below can come only from the call.
    bool exist = true;
    wxTEST_DIALOG(exist = Tree().CheckStoragesExist(), ExpectMessageBox(wxID_OK, &shown));
    EXPECT_FALSE(exist);
    EXPECT_EQ(shown.Text, "You should create storage first");
}

TEST_F(NavigationViewTest, ContextMenus_GreyWhatTheItemCannotDo)
{
    const Texts everything = {"Rename", "Delete", "Properties", "-", "Add > Disc", "Add > Folder", "Add > File"};
    // A disc can be renamed but takes no additions; a folder cannot be renamed either. Projects,
    // directly under a storage, gets the same menu as Photos inside a disc.
    const Texts disc = {"Rename",           "Delete", "Properties", "-", "Add > Disc (grey)", "Add > Folder (grey)",
                        "Add > File (grey)"};
    const Texts folder = {"Rename (grey)",       "Delete",           "Properties", "-", "Add > Disc (grey)",
                          "Add > Folder (grey)", "Add > File (grey)"};
    struct Case
    {
        std::initializer_list<wxString> Item;
        Texts Menu;
    };
    for (const Case& c : {Case{{"Shelf"}, everything}, Case{{"Shelf", "Holiday"}, disc},
                          Case{{"Shelf", "Holiday", "Photos"}, folder}, Case{{"Shelf", "Projects"}, folder}})
    {
        const wxTreeItemId item = Item(c.Item);
        // Moves the selection away first, so the right click itself has to bring it to the clicked
        // item.
        Select(Item({"Box"}));
        RightClick(Tree(), ScreenPoint(item));
        EXPECT_EQ(Tree().GetSelection(), item) << "the clicked item is selected";
        EXPECT_EQ(Tree().ShownMenu, c.Menu) << *c.Item.begin();
    }

    // Below the last item: the menu of the empty area, and the selection stays.
    const wxTreeItemId attic = Item({"Attic"});
    wxRect last;
    Tree().GetBoundingRect(attic, last);
    // Five pixels in and twenty below the last item's lower left corner is empty tree area. The
    // rectangle is in client coordinates while the click takes screen ones.
    RightClick(Tree(), Tree().ClientToScreen(last.GetBottomLeft() + wxPoint(5, 20)));
    EXPECT_EQ(Tree().ShownMenu, (Texts{"Add Storage", "Add Disc", "Add Folder", "Add File"}));
    // Projects was the last item clicked in the loop, and a click on empty area does not clear it.
    EXPECT_EQ(Tree().GetSelection(), Item({"Shelf", "Projects"}));
}

TEST_F(NavigationViewTest, ContextMenuCommands_ComeToTheView)
{
    Tree().Choice = ID_ITEM_RENAME;
    RightClick(Tree(), ScreenPoint(Item({"Attic"})));
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    // Discards the edit, so the test does not end with a label still open.
    Tree().EndEditLabel(Item({"Attic"}), true);
}

TEST_F(NavigationViewTest, ExpandPath_GoesAsDeepAsThePathIsFound)
{
    struct Case
    {
        UnitIdList Path;
        wxString Selected;  ///< empty: the selection is left as it was (Box)
        Texts Rows;
    };
    // No unit or storage has the id 9999. In the second row the walk stops at Holiday and does not
    // look for 2019 further on; in the last the first step already fails, so Box stays selected.
    const Case cases[] = {
        {{Shelf, Id("Holiday"), Id("Photos"), Id("2019")}, "2019", {"beach.jpg"}},
        {{Shelf, Id("Holiday"), 9999, Id("2019")}, "Holiday", {"Photos", "readme.txt", "README"}},
        {{Shelf}, "Shelf", {"Holiday", "Projects", "notes.txt"}},
        {{9999, Id("Holiday")}, "Box", {"Music"}},
    };
    for (const Case& c : cases)
    {
        Select(Item({"Box"}));
        Tree().ExpandPath(c.Path);
        PumpEvents();
        EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), c.Selected);
        EXPECT_EQ(RowNames(), c.Rows) << c.Selected;
    }
    EXPECT_TRUE(Tree().IsItemExpanded(Item({"Shelf", "Holiday", "Photos"})));
}

TEST_F(NavigationViewTest, RenamingAUnitElsewhere_RenamesTheItemThatShowsIt)
{
    const wxTreeItemId photos = Item({"Shelf", "Holiday", "Photos"});
    // Box is selected while Photos is renamed, so the tree must find the item by the unit's id;
    // relabelling the selection would change Box.
    Select(Item({"Box"}));
    Window.ActiveView = DocumentWindow::View::Navigation;

    Doc().RenameUnit(DocumentWindow::View::None, Id("Photos"), "Pictures");

    EXPECT_EQ(Tree().GetItemText(photos), "Pictures");
    EXPECT_EQ(Tree().GetItemText(Item({"Box"})), "Box");
}

TEST_F(NavigationViewTest, AnAddedUnit_IsShownUnderItsStorage)
{
    TestFolder files;
    files.WriteFile("new/a.txt", "abc");
    ScanRecorder recorder;
    // Runs one whole addition: start the scan, wait for its result, finish, then tell the tree.
    // The lambda returns nothing because ASSERT needs that, and a failure leaves only the lambda.
    const auto add = [&](int storageId, int kind, const std::string& path) {
        AddLocationParams params;
        params.Receiver = &recorder;
        params.Kind = kind;
        params.Name = wxString::FromUTF8(path);
        params.Path = files / path;
        params.StorageId = storageId;
        params.TotalSize = 3;
        // The recorder is shared by the three additions, so what the previous scan left must not
        // count as this one's result.
        recorder.Clear();
        ASSERT_TRUE(Doc().AddLocation(params));
        ASSERT_TRUE(recorder.WaitForSizeCountedOrFinished());
        ASSERT_TRUE(Doc().FinishAdd());
        Tree().ShowAddedUnit();
    };

    // A storage without children gets its button; its children are read as it expands.
    add(Attic, UnitType::Disc, "new");
    const wxTreeItemId attic = Item({"Attic"});
    EXPECT_TRUE(Tree().ItemHasChildren(attic));
    // The addition gives Attic a button but does not open it; the name appears once the expansion
    // reads the children.
    EXPECT_FALSE(Tree().IsExpanded(attic));
    Tree().Expand(attic);
    EXPECT_EQ(ChildTexts(attic), Texts{"new"});

    // An expanded storage gets the new unit last; a file is no item.
    const wxTreeItemId shelf = Item({"Shelf"});
    Tree().Expand(shelf);
    add(Shelf, UnitType::Disc, "new");
    add(Shelf, UnitType::File, "new/a.txt");
    EXPECT_EQ(ChildTexts(shelf), (Texts{"Holiday", "Projects", "new"}));
}
