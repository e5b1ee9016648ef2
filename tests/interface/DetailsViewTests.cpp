/*
 * Drives the list pane with commands, mouse clicks and list events, then compares its rows with
 * the document and the tree. A test first selects an item in the tree, which fills the list, and
 * then acts on a row found by its name. The order matters, because a row's number holds only for
 * what the list shows at that moment. An action that opens a message box or a dialog runs inside
 * wxTEST_DIALOG, which supplies the answer and records what was shown.
 */
#include "ExpectProperties.h"
#include "ViewsFixture.h"

#include "foundation/Options.h"
#include "shell/CommandIds.h"
#include "shell/UnitIcons.h"
#include "support/DefaultOptions.h"

#include <functional>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace
{
using Texts = std::vector<wxString>;

class DetailsViewTest : public ViewsTest
{
protected:
    /// A point of the list below and right of every row.
    wxPoint EmptySpace()
    {
        // The point lies 10 pixels in from the bottom right corner: a client area of 400 by 300
        // gives (390, 290), which is then turned into screen coordinates for RightClick. It is
        // empty only while the rows leave that corner free.
        const wxSize size = List().GetClientSize();
        return List().ClientToScreen(wxPoint(size.x - 10, size.y - 10));
    }

    wxString SelectedRowName()
    {
        // A negative index means that no row is selected. It becomes an empty name, so tests can
        // compare names alone.
        const long row = List().GetSelection();
        return row < 0 ? wxString() : List().GetItemText(row);
    }

    // Goes through the label editor: the command opens it on the selected row, the text is
    // replaced, and Enter ends the edit. A failed ASSERT leaves only this helper, so the calling
    // test still runs on.
    void Rename(const wxString& row, const wxString& text)
    {
        SelectRow(row);
        Command(List(), ID_ITEM_RENAME);
        wxTextCtrl* edit = List().GetEditControl();
        ASSERT_NE(edit, nullptr);
        edit->SetValue(text);
        // Enter reaches the list as a command, not as a key press in the edit control, so the list
        // has to end the edit itself.
        Command(List(), ID_KEY_ENTER);
    }
};
}

TEST_F(DetailsViewTest, Rows_FollowTheTreesSelection_InEveryViewStyle)
{
    struct Case
    {
        int Command;
        CDetailsView::Style Style;
        wxString Checked;
    };
    // Icons comes last because the list starts in that style. In this order every case really
    // changes the style: Icons to List, List to SmallIcons, SmallIcons to Icons.
    const Case cases[] = {
        {ID_VIEW_LIST, CDetailsView::Style::List, "View > List (checked)"},
        {ID_VIEW_SMALLICONS, CDetailsView::Style::SmallIcons, "View > Small icons (checked)"},
        {ID_VIEW_ICONS, CDetailsView::Style::Icons, "View > Icons (checked)"},
    };
    EXPECT_EQ(List().GetViewStyle(), CDetailsView::Style::Icons);
    EXPECT_TRUE(RowNames().empty());
    for (const Case& c : cases)
    {
        Select(Item({"Shelf"}));
        // The style changes while Shelf's rows are on show, which checks that they survive the
        // switch. The later selection of Holiday checks that the list also fills correctly in the
        // new style.
        Command(List(), c.Command);
        EXPECT_EQ(List().GetViewStyle(), c.Style);
        EXPECT_EQ(RowNames(), (Texts{"Holiday", "Projects", "notes.txt"})) << "the rows stay";
        // Laid out afresh: only an icon's cell is as high as a large icon.
        wxRect row;
        ASSERT_TRUE(List().GetItemRect(0, row));
        // Both sides are truth values: a row must be lower than LargeSize in the List and
        // SmallIcons styles, and at least that high in Icons.
        EXPECT_EQ(row.height < ImageListsHolder::LargeSize, c.Style != CDetailsView::Style::Icons) << row.height;

        Select(Item({"Shelf", "Holiday"}));
        EXPECT_EQ(RowNames(), (Texts{"Photos", "readme.txt", "README"}));
        // The control's items and the row data must stay equal in number, since a row's index is
        // used for both.
        EXPECT_EQ(List().GetItemCount(), static_cast<int>(List().GetRows().size()));

        // A right click beside the rows clears the selection and shows the view menu instead of a
        // row's menu. Its three entries are the styles, and the current one must appear with its
        // check mark exactly once.
        RightClick(List(), EmptySpace());
        EXPECT_EQ(SelectedRowName(), "");
        EXPECT_EQ(std::count(List().ShownMenu.begin(), List().ShownMenu.end(), c.Checked), 1) << c.Checked;
        EXPECT_EQ(List().ShownMenu.size(), 3u);
    }
    // An item of -1 stands for no selection and leaves the list empty.
    Doc().SelectItem(-1, false);
    EXPECT_TRUE(RowNames().empty());
}

TEST_F(DetailsViewTest, ContextMenu_RenamesOnlyDiscs_AndOffersFilesTheOtherCategories)
{
    Select(Item({"Shelf"}));
    RightClick(List(), ScreenPoint(Row("Holiday")));
    EXPECT_EQ(SelectedRowName(), "Holiday");
    // Holiday is a disc, so Rename is enabled. Projects is a folder and gets the same menu with
    // Rename greyed out.
    EXPECT_EQ(List().ShownMenu, (Texts{"Rename", "Delete", "Properties"}));
    RightClick(List(), ScreenPoint(Row("Projects")));
    EXPECT_EQ(List().ShownMenu, (Texts{"Rename (grey)", "Delete", "Properties"}));

    Select(Item({"Shelf", "Holiday", "Photos"}));
    RightClick(List(), ScreenPoint(Row("sea.jpg")));
    // The file's own category, Picture, is missing from the entries, as choosing it would change
    // nothing.
    EXPECT_EQ(List().ShownMenu, (Texts{"Rename (grey)", "Delete", "Properties", "-", "Change category > Data",
                                       "Change category > Film", "Change category > Music"}));
}

TEST_F(DetailsViewTest, ARightClick_GivesThePaneTheFocus_SoTheKeysActOnWhatWasClicked)
{
    Select(Item({"Shelf"}));
    // The list gets the focus first, so the click in the tree has to take it away. Focus changes
    // arrive through events, hence the waiting instead of a direct check.
    List().SetFocus();
    ASSERT_TRUE(PumpEventsUntil([&] { return List().HasFocus(); }));

    RightClick(Tree(), ScreenPoint(Item({"Box"})));
    EXPECT_TRUE(PumpEventsUntil([&] { return Tree().HasFocus(); })) << "the tree's item was clicked";

    RightClick(List(), ScreenPoint(Row("Music")));
    EXPECT_TRUE(PumpEventsUntil([&] { return List().HasFocus(); })) << "the list's row was clicked";
}

TEST_F(DetailsViewTest, ChangeCategory_MovesThisFileOrEveryFileWithItsExtension)
{
    struct Case
    {
        std::initializer_list<wxString> Folder;
        wxString File;
        // No changes the clicked file alone. Yes also changes the other files with its extension
        // and the category kept for the extension.
        int Answer;
        int Category;
        std::map<wxString, int> Expected;  ///< the files' categories afterwards
        wxString Extension;
        wxString ExtensionCategory;
    };
    // The cases share one document and build on each other. After the first, sea.jpg is Music
    // while beach.jpg and the extension jpg remain Picture; the second then turns all three to
    // Film. beach.jpg lies in the subfolder 2019, so Yes reaches beyond the folder on show.
    const Case cases[] = {
        {{"Shelf", "Holiday", "Photos"},
         "sea.jpg",
         wxID_NO,
         BuiltInCategory::Music,
         {{"sea.jpg", BuiltInCategory::Music}, {"beach.jpg", BuiltInCategory::Picture}},
         "jpg",
         "Picture"},
        {{"Shelf", "Holiday", "Photos"},
         "sea.jpg",
         wxID_YES,
         BuiltInCategory::Film,
         {{"sea.jpg", BuiltInCategory::Film}, {"beach.jpg", BuiltInCategory::Film}},
         "jpg",
         "Film"},
        // A name without a dot has no extension: the file changes alone.
        {{"Shelf", "Holiday"},
         "README",
         wxID_YES,
         BuiltInCategory::Music,
         {{"README", BuiltInCategory::Music}, {"readme.txt", BuiltInCategory::Data}},
         "readme",
         "Data"},
    };
    for (const Case& c : cases)
    {
        Select(Item(c.Folder));
        // The menu's answer must be set before the right click, because the click shows the menu
        // and carries out the choice in one go. The command is the base ID plus the category's ID.
        List().Choice = ID_CHANGE_CATEGORY_BASE + c.Category;
        ShownMessage shown;
        wxTEST_DIALOG(RightClick(List(), ScreenPoint(Row(c.File))), ExpectMessageBox(c.Answer, &shown));
        EXPECT_EQ(shown.Text, "Would you like to change category for all files with the same extension?");
        // No is the default button, so a hasty Enter changes one file and not all of them.
        EXPECT_TRUE(shown.Style & wxNO_DEFAULT);
        for (const auto& [file, category] : c.Expected)
            EXPECT_EQ(Doc().GetUnit(Id(file)).CategoryId, category) << c.File << " then " << file;
        EXPECT_EQ(Doc().GetExtensionCategoryName(c.Extension), c.ExtensionCategory) << c.File;
        EXPECT_EQ(List().GetRows()[Row(c.File)].CategoryId, c.Category) << "the list is refreshed";
    }
}

TEST_F(DetailsViewTest, OpeningARow_GoesIntoADiscOrFolder_AndAsksForAFilesProperties)
{
    Select(Item({"Shelf", "Holiday"}));
    SelectRow("Photos");
    Command(List(), ID_KEY_ENTER);
    EXPECT_EQ(Tree().GetSelection(), Item({"Shelf", "Holiday", "Photos"}));
    // The parent has to be expanded too, or the selected folder would be hidden in the tree.
    EXPECT_TRUE(Tree().IsItemExpanded(Item({"Shelf", "Holiday"})));
    EXPECT_EQ(RowNames(), (Texts{"2019", "sea.jpg"}));

    // A double click.
    SelectRow("2019");
    // The activation event is built by hand and needs the list as its object and the row's index.
    // In Photos the rows are 2019 and sea.jpg, so the index is 0.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, List().GetId());
    activated.SetEventObject(&List());
    activated.m_itemIndex = Row("2019");
    List().ProcessWindowEvent(activated);
    PumpEvents();
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "2019");
    EXPECT_EQ(RowNames(), Texts{"beach.jpg"});

    // The page title is copied out while the dialog is open and checked after it has closed. A
    // file cannot be entered, so the rows must stay as they were.
    wxString propertiesShown;
    SelectRow("beach.jpg");
    wxTEST_DIALOG(Command(List(), ID_KEY_ENTER), ExpectProperties([&](CPropertiesDlg& dialog) {
                      propertiesShown = dialog.GetNotebook().GetPageText(0);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(propertiesShown, "File Info");
    EXPECT_EQ(RowNames(), Texts{"beach.jpg"});
}

TEST_F(DetailsViewTest, RenamingADisc_WritesTheNameAndRefreshesBothViews)
{
    const wxTreeItemId shelf = Item({"Shelf"});
    Tree().Expand(shelf);
    Select(shelf);

    Rename("Holiday", "Trip");
    EXPECT_EQ(RowNames(), (Texts{"Trip", "Projects", "notes.txt"}));
    // The tree holds discs and folders only, which is why notes.txt is in the list but not here.
    EXPECT_EQ(ChildTexts(shelf), (Texts{"Trip", "Projects"}));
    // Id still goes by the name the unit had at the start, so "Holiday" finds the renamed disc.
    EXPECT_EQ(Doc().GetUnit(Id("Holiday")).Name, "Trip");

    // The flag is cleared so that only the next rename can set it again.
    Doc().SetModified(false);
    Rename("Trip", "Trip");
    EXPECT_TRUE(Doc().IsModified()) << "the same name is written again";

    ShownMessage shown;
    // An empty name is refused with a message. The old name stays and the editor closes.
    wxTEST_DIALOG(Rename("Trip", ""), ExpectMessageBox(wxID_OK, &shown));
    EXPECT_EQ(shown.Text, "Please set disc name.");
    EXPECT_EQ(RowNames(), (Texts{"Trip", "Projects", "notes.txt"}));
    EXPECT_EQ(List().GetEditControl(), nullptr);
    // Delete acts on the row again once the edit is over.
    wxTEST_DIALOG(Command(List(), ID_KEY_DELETE), ExpectMessageBox(wxID_NO, &shown));
    EXPECT_EQ(shown.Text, "Would you really like to delete Trip ?");
}

TEST_F(DetailsViewTest, DeleteWhileEditingALabel_DeletesInTheLabel)
{
    Select(Item({"Shelf"}));
    SelectRow("Holiday");
    Command(List(), ID_ITEM_RENAME);
    wxTextCtrl* edit = List().GetEditControl();
    ASSERT_NE(edit, nullptr);
    // Characters 0 to 2, "Hol", are selected, so deleting them leaves "iday". No message box is
    // expected, because the delete command must go to the label and not to the row.
    edit->SetSelection(0, 3);
    Command(List(), ID_KEY_DELETE);
    EXPECT_EQ(edit->GetValue(), "iday");
    // The argument true cancels the edit, so the disc keeps its name.
    List().EndEditLabel(true);
    PumpEvents();
    EXPECT_EQ(RowNames(), (Texts{"Holiday", "Projects", "notes.txt"}));
}

TEST_F(DetailsViewTest, Delete_AsksFirst_AndYesRemovesTheRowAndRefreshesTheTree)
{
    const wxTreeItemId shelf = Item({"Shelf"});
    Tree().Expand(shelf);
    Select(shelf);
    SelectRow("Projects");

    wxTEST_DIALOG(Command(List(), ID_KEY_DELETE), ExpectMessageBox(wxID_NO));
    EXPECT_EQ(RowNames(), (Texts{"Holiday", "Projects", "notes.txt"}));
    EXPECT_FALSE(Doc().IsModified());

    // The row is still selected after the No, and the menu's command takes the same path as the
    // key.
    wxTEST_DIALOG(Command(List(), ID_ITEM_DELETE), ExpectMessageBox(wxID_YES));
    EXPECT_EQ(RowNames(), (Texts{"Holiday", "notes.txt"}));
    EXPECT_EQ(List().GetRows().size(), 2u);
    EXPECT_EQ(ChildTexts(shelf), Texts{"Holiday"});
    // Shelf had three folders: Photos, 2019 and Projects. Without Projects two are left.
    EXPECT_EQ(Doc().GetStorageProperties(Shelf).FoldersNumber, 2);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DetailsViewTest, BrowsingToAUnit_ShowsItsParentAndSelectsItsRow)
{
    Doc().BrowseTo(Id("beach.jpg"));
    PumpEvents();
    EXPECT_EQ(Tree().GetSelection(), Item({"Shelf", "Holiday", "Photos", "2019"}));
    EXPECT_EQ(SelectedRowName(), "beach.jpg");
    EXPECT_TRUE(List().HasFocus());

    // notes.txt lies directly in the storage, so its parent in the tree is Shelf itself.
    Doc().BrowseTo(Id("notes.txt"));
    PumpEvents();
    EXPECT_EQ(Tree().GetSelection(), Item({"Shelf"}));
    EXPECT_EQ(SelectedRowName(), "notes.txt");
}

TEST_F(DetailsViewTest, RowImages_FollowTheFileIconsStyleOfTheOptions)
{
    struct Case
    {
        FileIconsStyle Style;
        // A test of the image instead of a fixed number, because a file type's image may be any
        // index from FirstFileType on.
        std::function<bool(int)> FileImage;
        const char* What;
    };
    const Case cases[] = {
        {FileIconsStyle::Default, [](int image) { return image == UnitIcons::File; }, "the file icon"},
        {FileIconsStyle::CategoryBased, [](int image) { return image == UnitIcons::Picture; }, "the category's"},
        {FileIconsStyle::Explorer, [](int image) { return image >= UnitIcons::FirstFileType; }, "the file type's"},
    };
    Select(Item({"Shelf", "Holiday", "Photos"}));
    for (const Case& c : cases)
    {
        Options::SetFileIconsStyle(c.Style);
        // Setting the option does not redraw the list, so the update is called by hand. Folders
        // keep their icon in every style.
        List().OnUpdate();
        EXPECT_EQ(List().GetItemImage(Row("2019")), UnitIcons::Folder);
        EXPECT_TRUE(c.FileImage(List().GetItemImage(Row("sea.jpg")))) << c.What;
    }
    // The style is a static option that outlives this test, so it is put back for the tests that
    // follow.
    RestoreDefaultOptions();
    Select(Item({"Shelf"}));
    EXPECT_EQ(List().GetItemImage(Row("Holiday")), UnitIcons::Disc);
}
