/*
 * Checks what the properties commands open from the storage tree and the contents list, and what
 * saving such a dialog does to the tree. The first test runs a table of selections and commands,
 * with a hook that notes each dialog's first tab and parent and then cancels it. The second makes
 * a dialog for one disc while another is selected, saves a new name and looks at both tree items.
 */
#include "ExpectProperties.h"
#include "ViewsFixture.h"

#include "dialogs/DiscInfoTab.h"
#include "dialogs/PropertiesDlg.h"
#include "shell/CommandIds.h"

#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace
{
/// What a properties dialog showed when it opened.
struct ShownProperties
{
    int Count = 0;
    wxString FirstTab;
    wxWindow* Parent = nullptr;
};

// The hook keeps a reference to the record, so the record must outlive the dialog it watches.
ExpectProperties RecordProperties(ShownProperties& shown)
{
    return ExpectProperties([&shown](CPropertiesDlg& dialog) {
        ++shown.Count;
        shown.FirstTab = dialog.GetNotebook().GetPageText(0);
        shown.Parent = dialog.GetParent();
        return wxID_CANCEL;
    });
}

class PropertiesCommandsTest : public ViewsTest
{
};
}

TEST_F(PropertiesCommandsTest, Properties_OpensForTheTreesSelection_AndTheListsSelectedRow)
{
    struct Case
    {
        const char* What;
        std::function<void()> Select;
        std::function<void()> Command;
        wxString FirstTab;
    };
    const Case cases[] = {
        {"a storage in the tree", [&] { Select(Item({"Shelf"})); }, [&] { Command(Tree(), ID_ITEM_PROPERTIES); },
         "Storage Info"},
        {"a disc in the tree",
         [&] {
             Select(Item({"Shelf", "Holiday"}));
         },
         [&] { Command(Tree(), ID_ITEM_PROPERTIES); }, "Disc Info"},
        {"a folder in the list",
         [&] {
             Select(Item({"Shelf"}));
             SelectRow("Projects");
         },
         [&] { Command(List(), ID_ITEM_PROPERTIES); }, "Folder Info"},
        {"a file in the list",
         [&] {
             Select(Item({"Shelf"}));
             SelectRow("notes.txt");
         },
         [&] { Command(List(), ID_ITEM_PROPERTIES); }, "File Info"},
        {"Enter on a file row",
         [&] {
             Select(Item({"Shelf"}));
             SelectRow("notes.txt");
         },
         [&] { Command(List(), ID_KEY_ENTER); }, "File Info"},
        {"a double click on a file row",
         [&] {
             Select(Item({"Shelf"}));
             SelectRow("notes.txt");
         },
         [&] {
             wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, List().GetId());
             activated.SetEventObject(&List());
             List().ProcessWindowEvent(activated);
             PumpEvents();
         },
         "File Info"},
    };
    for (const Case& c : cases)
    {
        c.Select();
        // A new record for each case, so a count of 1 means this command alone opened one dialog.
        ShownProperties shown;
        wxTEST_DIALOG(c.Command(), RecordProperties(shown));
        EXPECT_EQ(shown.Count, 1) << c.What;
        EXPECT_EQ(shown.FirstTab, c.FirstTab) << c.What;
        EXPECT_EQ(shown.Parent, &Frame()) << c.What;
    }

    // With nothing selected nothing opens (an unexpected dialog would fail the test).
    Select(Item({"Box"}));
    // Box is selected in the tree, but the command goes to the list, where no row is selected.
    Command(List(), ID_ITEM_PROPERTIES);
    Doc().SelectItem(-1, false);
    Tree().Unselect();
    Command(Tree(), ID_ITEM_PROPERTIES);
}

TEST_F(PropertiesCommandsTest, ADiscRenamedInTheDialog_RenamesItsOwnTreeItem_NotTheSelectedOne)
{
    // Taken before the rename, because the path names the item by its old text.
    const wxTreeItemId holiday = Item({"Shelf", "Holiday"});
    // Another disc is selected, so a rename applied to the selection would change the text of
    // Music.
    Select(Item({"Box", "Music"}));
    Window.ActiveView = DocumentWindow::View::Navigation;

    CPropertiesDlg dialog(Id("Holiday"), false, Doc(), &Frame());
    auto* name = dynamic_cast<wxTextCtrl*>(dialog.GetNotebook().GetPage(0)->FindWindow(CDiscInfoTab::NameId));
    ASSERT_NE(name, nullptr);
    name->SetValue("Summer");
    EXPECT_TRUE(dialog.SaveChanges());

    EXPECT_EQ(Tree().GetItemText(holiday), "Summer");
    EXPECT_EQ(Tree().GetItemText(Item({"Box", "Music"})), "Music");
    EXPECT_EQ(Tree().GetSelection(), Item({"Box", "Music"}));
}
