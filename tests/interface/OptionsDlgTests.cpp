/*
 * Tests the options dialog page by page, both built without being shown and run modally with steps
 * executed inside its event loop. Data takes two routes: the General, Duplicates and Backup pages
 * reach the global Options only when OK is pressed, while the Categories page writes to the
 * catalogue at once, so its changes survive Cancel. Tests therefore check Options and the settings
 * file for the first route and query the database for the second. Options is shared by the whole
 * process, so the fixture resets it before and after a test.
 */
#include "DocumentDialogsFixture.h"

#include "dialogs/BackupOptionsTab.h"
#include "dialogs/CategoriesOptionsTab.h"
#include "dialogs/DuplicatesOptionsTab.h"
#include "dialogs/GeneralOptionsTab.h"
#include "dialogs/OptionsDlg.h"
#include "foundation/Options.h"
#include "foundation/WindowHelpers.h"
#include "support/DefaultOptions.h"
#include "support/RecordingHooks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
using Texts = std::vector<wxString>;

// The values are the notebook's page indexes, so their order must match the order of the tabs. The
// enum is unscoped so that a value converts to the int the notebook expects.
enum Page
{
    General,
    Categories,
    Duplicates,
    Backup,
};

// Searches below the given page only, and the cast checks the type along with the id: a control of
// another class is reported as missing.
template <typename Control>
Control& Find(COptionsDlg& dialog, Page page, int id)
{
    auto* control = dynamic_cast<Control*>(dialog.GetNotebook().GetPage(page)->FindWindow(id));
    EXPECT_NE(control, nullptr) << "no control " << id << " on page " << page;
    return *control;
}

// Reads a radio button or a check box through one call. The id must belong to one of these two
// kinds.
bool IsOn(COptionsDlg& dialog, Page page, int id)
{
    wxWindow* window = dialog.GetNotebook().GetPage(page)->FindWindow(id);
    if (auto* radio = dynamic_cast<wxRadioButton*>(window))
        return radio->GetValue();
    return dynamic_cast<wxCheckBox*>(window)->GetValue();
}

// Sets a radio button or a check box. For a check box a click event follows by hand, because
// SetValue raises none and handlers such as the one that enables the minutes would not run. A
// radio button gets no event, so only its value changes.
void SetOn(COptionsDlg& dialog, Page page, int id, bool on = true)
{
    wxWindow* window = dialog.GetNotebook().GetPage(page)->FindWindow(id);
    if (auto* radio = dynamic_cast<wxRadioButton*>(window))
    {
        radio->SetValue(on);
        return;
    }
    auto* check = dynamic_cast<wxCheckBox*>(window);
    check->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, id);
    click.SetEventObject(check);
    // The handler reads the new state from the event's integer, as it would after a real click.
    click.SetInt(on);
    check->ProcessWindowEvent(click);
}

/// The row with exactly the text (the list's own search ignores case); -1 when none.
long RowOf(const wxListCtrl& list, const wxString& text)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
    {
        // Exact comparison is needed because the catalogue holds both Music and music.
        if (list.GetItemText(row) == text)
            return row;
    }
    return -1;
}

Texts Rows(const wxListCtrl& list)
{
    Texts rows;
    for (long row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemText(row));
    return rows;
}

class OptionsDlgTest : public DocumentDialogsTest
{
protected:
    // Reset on both sides: the constructor shields the test from settings left by others, and the
    // destructor keeps its own settings from leaking into the next test.
    OptionsDlgTest() { RestoreDefaultOptions(); }
    ~OptionsDlgTest() override { RestoreDefaultOptions(); }

    /// Shows the dialog, runs the steps on it and ends it with the button.
    void Run(const std::function<void(COptionsDlg&)>& steps, int endWith = wxID_CANCEL)
    {
        // The dialog lives only within this call. What a test checks afterwards is therefore what
        // reached Options or the catalogue, not the state of a control.
        COptionsDlg dialog(Doc(), &Frame());
        // The steps run while the modal loop is active, and the button click ends that loop. An
        // ASSERT failing inside the steps returns from the steps alone, so the click still follows
        // and the dialog does not stay open.
        ShowModalAndRun(dialog, [&] {
            steps(dialog);
            ClickButton(dialog, endWith);
        });
    }

    static std::string SettingsFile()
    {
        // Saves first, so the returned text reflects the Options in memory. Comparing two such
        // texts shows a change in any setting that is written to the file.
        Options::Save();
        return TestFolder::ReadFile(Options::GetDataFolder() + "Shelvara.ini");
    }

    int CategoryOf(const wxString& unit)
    {
        // Takes the first cell of the first row, so the unit must exist in the catalogue.
        return std::stoi(Query(wxString::Format("SELECT CategoryID FROM Units WHERE UnitID = %d", Id(unit)))[0][0]);
    }

    // Gives one row per category that owns the extension, and no row when it is not stored. The
    // name has to be passed in its stored form, such as mp3.
    std::vector<std::vector<std::string>> StoredExtensions(const wxString& name)
    {
        return Query("SELECT CategoryID FROM FileExtensions WHERE Name = '" + name + "'");
    }
};

/// The categories page of a shown options dialog, driven as the user drives it.
class CategoriesPage
{
public:
    // Keeps references to the dialog's lists, so the object must not outlive the dialog.
    // Constructing it also brings the page to the front.
    explicit CategoriesPage(COptionsDlg& dialog)
        : Dialog(dialog),
          Categories(Find<wxListCtrl>(dialog, Page::Categories, CCategoriesOptionsTab::CategoriesId)),
          Extensions(Find<wxListCtrl>(dialog, Page::Categories, CCategoriesOptionsTab::ExtensionsId))
    {
        dialog.GetNotebook().SetSelection(Page::Categories);
        PumpEvents();
    }

    wxButton& Button(int id) { return Find<wxButton>(Dialog, Page::Categories, id); }
    bool Enabled(int id) { return Button(id).IsEnabled(); }
    void Click(int id)
    {
        // Expects the button to be enabled, so a test cannot get through by pressing a button that
        // the user would find greyed.
        EXPECT_TRUE(Enabled(id)) << id;
        ClickButton(*Dialog.GetNotebook().GetPage(Page::Categories), id);
        PumpEvents();
    }

    void SelectCategory(const wxString& name)
    {
        const long row = RowOf(Categories, name);
        ASSERT_NE(row, -1) << name;
        // Selects through the list's own state, which notifies the page as a user's selection
        // does; the pump then lets the page refill the extensions and update its buttons.
        Categories.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PumpEvents();
    }
    void SelectExtension(const wxString& extension)
    {
        const long row = RowOf(Extensions, extension);
        ASSERT_NE(row, -1) << extension;
        Extensions.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PumpEvents();
    }

    /// Clicks the Add button of the list, types the text in the new row and presses the key
    /// (Enter or Escape), then lets the deferred work run.
    void Name(wxListCtrl& list, int addId, const wxString& text, int key = WXK_RETURN)
    {
        Click(addId);
        // The edit control exists only while a label is being edited, so its presence shows that
        // the Add button has started naming the new row.
        wxTextCtrl* edit = list.GetEditControl();
        ASSERT_NE(edit, nullptr) << "the new row is not being named";
        edit->SetValue(text);
        PressKey(*edit, key);
        // Messages about the name can open up to this point, so callers wrap the entire call in
        // wxTEST_DIALOG.
        PumpEvents();
    }
    void NameCategory(const wxString& text, int key = WXK_RETURN)
    {
        Name(Categories, CCategoriesOptionsTab::AddCategoryId, text, key);
    }
    void NameExtension(const wxString& text, int key = WXK_RETURN)
    {
        Name(Extensions, CCategoriesOptionsTab::AddExtensionId, text, key);
    }

    // Public so that tests can read rows and states directly from the lists.
    COptionsDlg& Dialog;
    wxListCtrl& Categories;
    wxListCtrl& Extensions;
};

/// Records the error reporter's calls while it lives.
struct InstalledHooks
{
    InstalledHooks() { InterfaceHooks::Install(&Hooks); }
    // Uninstalls in the destructor's body, which runs before the member is destroyed, so the
    // installed pointer does not outlive what it points to.
    ~InstalledHooks() { InterfaceHooks::Install(nullptr); }
    RecordingHooks Hooks;
};

// Rows of the category list in a fresh catalogue. The last, music, is a custom category with id 5;
// it differs from Music only in case, and the ids of the other four are lower.
const Texts TemplateCategories = {"Data", "Film", "Music", "Picture", "music"};
}

TEST_F(OptionsDlgTest, StartsFromTheSettings)
{
    // One settings state and what the dialog should show for it: the first four fields go in, the
    // rest are expected.
    struct Case
    {
        const char* What;
        int Timeout;
        wxString Path;
        std::string Date;
        bool Every;
        const char* Minutes;
        bool UsePath;
        const char* DateShown;
    };
    // A timeout of 0 means that autosave by time is off; the minutes then show 1, the lowest value
    // of the spin button, and are disabled. A missing path selects the choice that asks for one.
    const Case cases[] = {
        {"autosave off, no path, no backup yet", 0, "", "", false, "1", false, "--"},
        {"autosave every 15 minutes, a path, a backup", 15, "/media/backups", "01022011", true, "15", true,
         "01-02-2011"},
    };
    for (const Case& c : cases)
    {
        // The settings must be in place before the dialog is constructed, since the controls are
        // filled from them at that point. The dialog is not shown here.
        Options::SetAutosaveTimeout(c.Timeout);
        Options::SetBackupPath(c.Path);
        Options::SetBackupDate(c.Date);
        Options::SetFileIconsStyle(FileIconsStyle::Explorer);
        Options::SetUnitsOrder(UnitsOrder::Alphabetic);
        Options::SetAutosaveAfterUpdate(true);
        // Read against the checks below, the arguments are serial number, size and label in that
        // order. The middle one is off, so a swap of two neighbouring boxes would be noticed.
        Options::SetDuplicateChecks(DuplicateChecks(true, false, true));
        Options::SetBackupEnabled(true);
        Options::SetBackupFrequency(BackupFrequency::Month);
        COptionsDlg dialog(Doc(), &Frame());
        EXPECT_EQ(dialog.GetTitle(), "Options");
        EXPECT_EQ(dialog.GetParent(), &Frame());
        Texts tabs;
        for (size_t page = 0; page < dialog.GetNotebook().GetPageCount(); ++page)
            tabs.push_back(dialog.GetNotebook().GetPageText(page));
        EXPECT_EQ(tabs, (Texts{"General", "Categories", "Duplicates", "Backup"}));

        EXPECT_EQ(IsOn(dialog, General, CGeneralOptionsTab::EveryId), c.Every) << c.What;
        auto& minutes = Find<wxTextCtrl>(dialog, General, CGeneralOptionsTab::MinutesId);
        EXPECT_EQ(minutes.GetValue(), c.Minutes) << c.What;
        // The minutes cannot be typed; they change through the spin button, which keeps them
        // within its range.
        EXPECT_FALSE(minutes.IsEditable());
        EXPECT_EQ(minutes.IsEnabled(), c.Every) << c.What;
        EXPECT_EQ(Find<wxSpinButton>(dialog, General, CGeneralOptionsTab::MinutesSpinId).IsEnabled(), c.Every);
        EXPECT_TRUE(IsOn(dialog, General, CGeneralOptionsTab::ExplorerStyleId));
        EXPECT_FALSE(IsOn(dialog, General, CGeneralOptionsTab::DefaultStyleId));
        EXPECT_TRUE(IsOn(dialog, General, CGeneralOptionsTab::AlphabeticalId));
        EXPECT_TRUE(IsOn(dialog, General, CGeneralOptionsTab::AfterUpdateId));
        EXPECT_TRUE(IsOn(dialog, Duplicates, CDuplicatesOptionsTab::SerialNumberId));
        EXPECT_FALSE(IsOn(dialog, Duplicates, CDuplicatesOptionsTab::SizeId));
        EXPECT_TRUE(IsOn(dialog, Duplicates, CDuplicatesOptionsTab::LabelId));
        EXPECT_TRUE(IsOn(dialog, Backup, CBackupOptionsTab::EnableId));
        EXPECT_TRUE(IsOn(dialog, Backup, CBackupOptionsTab::MonthlyId));
        EXPECT_EQ(IsOn(dialog, Backup, CBackupOptionsTab::UsePathId), c.UsePath) << c.What;
        EXPECT_EQ(IsOn(dialog, Backup, CBackupOptionsTab::AskPathId), !c.UsePath) << c.What;
        EXPECT_EQ(Find<wxTextCtrl>(dialog, Backup, CBackupOptionsTab::PathId).GetValue(), c.Path);
        EXPECT_EQ(Find<wxStaticText>(dialog, Backup, CBackupOptionsTab::DateId).GetLabelText(), c.DateShown);

        // Each radio group is a group of its own: the two groups of a page do not clear
        // each other.
        SetOn(dialog, General, CGeneralOptionsTab::ChronologicalId);
        EXPECT_TRUE(IsOn(dialog, General, CGeneralOptionsTab::ExplorerStyleId));
        SetOn(dialog, Backup, CBackupOptionsTab::AskPathId);
        EXPECT_TRUE(IsOn(dialog, Backup, CBackupOptionsTab::MonthlyId));
    }
}

TEST(BackupOptionsTab, DateTextPutsItsDashesAtMostAtTheTextsEnd)
{
    // The text is cut after the second and the fourth character and joined with dashes whatever
    // its length: 0102 gives 01, 02 and an empty rest, shown as 01-02-. Short texts are neither
    // padded nor rejected.
    const std::pair<std::string, wxString> cases[] = {
        {"", "--"}, {"1", "1--"}, {"0102", "01-02-"}, {"01022011", "01-02-2011"}, {"17122026", "17-12-2026"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(CBackupOptionsTab::DateText(stored), shown) << stored;
}

TEST_F(OptionsDlgTest, TheFocusStartsOnTheChosenIconStyle)
{
    // Two different styles, so a focus that simply went to a fixed button would fail for one of
    // them.
    const std::pair<FileIconsStyle, int> cases[] = {
        {FileIconsStyle::Default, CGeneralOptionsTab::DefaultStyleId},
        {FileIconsStyle::CategoryBased, CGeneralOptionsTab::CategoryStyleId}};
    for (const auto& [style, id] : cases)
    {
        Options::SetFileIconsStyle(style);
        // A structured binding cannot be captured by the default capture in C++17, hence the
        // explicit copy of id.
        Run([&, id = id](COptionsDlg& dialog) {
            const wxWindow* chosen = dialog.FindWindow(id);
            // The focus arrives through events after the dialog is shown, so it is waited for
            // rather than read once.
            EXPECT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == chosen; })) << id;
        });
    }
}

TEST_F(OptionsDlgTest, EveryEnablesTheMinutesAndOkAppliesTheThreePages)
{
    // Taken before any change, to show that OK really changes what is saved.
    const std::string before = SettingsFile();
    Run([&](COptionsDlg& dialog) {
        SetOn(dialog, General, CGeneralOptionsTab::EveryId);
        EXPECT_TRUE(Find<wxTextCtrl>(dialog, General, CGeneralOptionsTab::MinutesId).IsEnabled());
        EXPECT_TRUE(Find<wxSpinButton>(dialog, General, CGeneralOptionsTab::MinutesSpinId).IsEnabled());
        // The spin button can be set only because Every was switched on above; its value is what
        // the minutes show and what OK stores.
        Find<wxSpinButton>(dialog, General, CGeneralOptionsTab::MinutesSpinId).SetValue(15);
        SetOn(dialog, General, CGeneralOptionsTab::CategoryStyleId);
        SetOn(dialog, General, CGeneralOptionsTab::AlphabeticalId);
        SetOn(dialog, General, CGeneralOptionsTab::AfterUpdateId);
        // Only the size check is switched off. The expected result also has the other two on,
        // which is how the defaults leave them.
        SetOn(dialog, Duplicates, CDuplicatesOptionsTab::SizeId, false);
        SetOn(dialog, Backup, CBackupOptionsTab::EnableId);
        SetOn(dialog, Backup, CBackupOptionsTab::YearlyId);
        SetOn(dialog, Backup, CBackupOptionsTab::UsePathId);
        // ChangeValue sets the text without a text event.
        Find<wxTextCtrl>(dialog, Backup, CBackupOptionsTab::PathId).ChangeValue("/media/backups");
    }, wxID_OK);
    EXPECT_EQ(Options::GetAutosaveTimeout(), 15);
    EXPECT_EQ(Options::GetFileIconsStyle(), FileIconsStyle::CategoryBased);
    EXPECT_EQ(Options::GetUnitsOrder(), UnitsOrder::Alphabetic);
    EXPECT_TRUE(Options::GetAutosaveAfterUpdate());
    EXPECT_EQ(Options::GetDuplicateChecks(), DuplicateChecks(true, false, true));
    EXPECT_TRUE(Options::GetBackupEnabled());
    EXPECT_EQ(Options::GetBackupFrequency(), BackupFrequency::Year);
    EXPECT_EQ(Options::GetBackupPath(), "/media/backups");
    const std::string after = SettingsFile();
    EXPECT_NE(after, before);
    // The file holds one setting a line, as name, equals sign and value, and its lines end with
    // carriage return and line feed.
    EXPECT_NE(after.find("AutosaveTimeout = 15\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("BackupPath = /media/backups\r\n"), std::string::npos) << after;

    // "Every" off gives no timed autosave whatever the minutes show; "Ask for path before
    // backup" drops the folder in the edit.
    Run([&](COptionsDlg& dialog) {
        // The second dialog is a new object, so the 15 comes from the settings that the first OK
        // stored.
        EXPECT_EQ(Find<wxTextCtrl>(dialog, General, CGeneralOptionsTab::MinutesId).GetValue(), "15");
        SetOn(dialog, General, CGeneralOptionsTab::EveryId, false);
        EXPECT_FALSE(Find<wxTextCtrl>(dialog, General, CGeneralOptionsTab::MinutesId).IsEnabled());
        SetOn(dialog, Backup, CBackupOptionsTab::AskPathId);
    }, wxID_OK);
    EXPECT_EQ(Options::GetAutosaveTimeout(), 0);
    EXPECT_EQ(Options::GetBackupPath(), "");
    // A timeout of 0 is not written as a line with 0; the setting is left out of the file
    // altogether.
    EXPECT_EQ(SettingsFile().find("AutosaveTimeout"), std::string::npos);
}

TEST_F(OptionsDlgTest, OkRefusesABackupFolderTheSettingsFileCannotKeep)
{
    Options::SetBackupPath("/media/backups");
    // The first folder contains a line break, which would put a second line reading like a setting
    // of its own into the file. The others begin or end with a blank.
    for (const wxString& folder :
         {wxString("/media/new\nBackupEnabled = 1"), wxString(" /media/new"), wxString("/media/new ")})
    {
        COptionsDlg dialog(Doc(), &Frame());
        ShownMessage shown;
        // The refused OK does not end the modal loop, so the steps have to cancel afterwards;
        // without that the call would not return.
        const int result = ShowModalAndRun(dialog, [&] {
            SetOn(dialog, Backup, CBackupOptionsTab::UsePathId);
            Find<wxTextCtrl>(dialog, Backup, CBackupOptionsTab::PathId).ChangeValue(folder);
            wxTEST_DIALOG(ClickButton(dialog, wxID_OK), ExpectMessageBox(wxID_OK, &shown));
            EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open";
            // The steps change controls without turning to their page, so it is the refusal that
            // brings the Backup page to the front, where the folder can be corrected.
            EXPECT_EQ(dialog.GetNotebook().GetSelection(), Page::Backup);
            ClickButton(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_NE(shown.Text.find("cannot be kept in the settings"), wxString::npos) << shown.Text;
        // The earlier folder is still in place, so the refused text did not get through in part.
        EXPECT_EQ(Options::GetBackupPath(), "/media/backups");
    }
}

TEST_F(OptionsDlgTest, CancelEscapeAndTheCloseBoxApplyNothing)
{
    Options::SetAutosaveTimeout(5);
    Options::SetBackupPath("/media/backups");
    // The whole file is compared, so one setting applied by mistake on any page is enough to fail.
    const std::string before = SettingsFile();
    for (const char* how : {"Cancel", "Escape", "close box"})
    {
        COptionsDlg dialog(Doc(), &Frame());
        const int result = ShowModalAndRun(dialog, [&] {
            // Changes controls on all three pages that OK would apply. Autosave and the path were
            // set to other values above, so applying them would show in the file.
            SetOn(dialog, General, CGeneralOptionsTab::EveryId, false);
            SetOn(dialog, General, CGeneralOptionsTab::CategoryStyleId);
            SetOn(dialog, Duplicates, CDuplicatesOptionsTab::LabelId, false);
            SetOn(dialog, Backup, CBackupOptionsTab::EnableId);
            SetOn(dialog, Backup, CBackupOptionsTab::AskPathId);
            // Wrapping the literal in std::string compares the texts; two char pointers would
            // compare addresses.
            if (how == std::string("Escape"))
                PressKey(Find<wxRadioButton>(dialog, Backup, CBackupOptionsTab::AskPathId), WXK_ESCAPE);
            else if (how == std::string("close box"))
                dialog.Close();
            else
                ClickButton(dialog, wxID_CANCEL);
        });
        // The three ways end with the same result, so a caller need not tell them apart.
        EXPECT_EQ(result, wxID_CANCEL) << how;
        EXPECT_EQ(SettingsFile(), before) << how;
    }
}

TEST_F(OptionsDlgTest, TheMinutesSpinStopsAtOneAndAtSixty)
{
    // Both starts are one step from the limit. The first of the three clicks reaches it and the
    // other two must change nothing: 59, 60, 60, 60 and 2, 1, 1, 1.
    const struct
    {
        int Start;
        bool Up;
        const char* End;
    } cases[] = {{59, true, "60"}, {2, false, "1"}};
    for (const auto& c : cases)
    {
        Options::SetAutosaveTimeout(c.Start);
        Run([&](COptionsDlg& dialog) {
            auto& spin = Find<wxSpinButton>(dialog, General, CGeneralOptionsTab::MinutesSpinId);
            // Lets pending events run before the button's position on the screen is read.
            PumpEvents();
            EXPECT_EQ(spin.GetMin(), 1);
            EXPECT_EQ(spin.GetMax(), 60);
            // The button the user clicks: the toolkit puts "+" on the right, "-" on the left.
            const wxRect area = spin.GetScreenRect();
            // A quarter of the width in from the edge is about the middle of one half. For a
            // button at x 100 with width 40 the right edge is 139, so up is clicked at 129 and
            // down at 110.
            const wxPoint arrow(c.Up ? area.GetRight() - area.width / 4 : area.x + area.width / 4,
                                area.y + area.height / 2);
            wxUIActionSimulator mouse;
            for (int click = 0; click < 3; ++click)
            {
                mouse.MouseMove(arrow);
                mouse.MouseClick();
                // The condition is never met, so this pumps for the full 150 milliseconds.
                // Simulated clicks arrive as real input, and the pause lets one be handled before
                // the next is made.
                PumpEventsUntil([] { return false; }, std::chrono::milliseconds(150));
            }
            EXPECT_EQ(Find<wxTextCtrl>(dialog, General, CGeneralOptionsTab::MinutesId).GetValue(), c.End);
            EXPECT_EQ(spin.GetValue(), std::stoi(c.End));
        }, wxID_OK);
        // OK stores the limit that was reached, so the spin value and the stored setting agree.
        EXPECT_EQ(Options::GetAutosaveTimeout(), std::stoi(c.End));
    }
}

TEST_F(OptionsDlgTest, CategoriesPageListsTheCategoriesAndTheExtensionsOfTheOneSelected)
{
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        EXPECT_EQ(Rows(page.Categories), TemplateCategories);
        EXPECT_TRUE(page.Categories.HasFlag(wxLC_SINGLE_SEL));
        EXPECT_TRUE(page.Extensions.HasFlag(wxLC_SINGLE_SEL));
        wxListItem header;
        page.Categories.GetColumn(0, header);
        EXPECT_EQ(header.GetText(), "Categories");
        page.Extensions.GetColumn(0, header);
        EXPECT_EQ(header.GetText(), "File extensions");
        EXPECT_TRUE(page.Enabled(CCategoriesOptionsTab::AddCategoryId));
        // These three buttons act on a selection, and nothing is selected when the page opens.
        for (int id : {CCategoriesOptionsTab::RemoveCategoryId, CCategoriesOptionsTab::AddExtensionId,
                       CCategoriesOptionsTab::RemoveExtensionId})
            EXPECT_FALSE(page.Enabled(id)) << id;

        page.SelectCategory("Music");
        EXPECT_EQ(Rows(page.Extensions), Texts(Doc().GetCategoryExtensions(BuiltInCategory::Music)));
        // Guards the comparison above, which two empty lists would satisfy as well.
        EXPECT_FALSE(page.Extensions.GetItemCount() == 0);
        EXPECT_TRUE(page.Enabled(CCategoriesOptionsTab::AddExtensionId));
        EXPECT_FALSE(page.Enabled(CCategoriesOptionsTab::RemoveCategoryId)) << "built in";
        EXPECT_FALSE(page.Enabled(CCategoriesOptionsTab::RemoveExtensionId));
        page.SelectExtension("mp3");
        EXPECT_TRUE(page.Enabled(CCategoriesOptionsTab::RemoveExtensionId));

        page.SelectCategory("Data");
        EXPECT_EQ(page.Extensions.GetItemCount(), 0) << "the default category lists none";
        // Data is the category of files that no extension places elsewhere, so it can be given no
        // extension either.
        EXPECT_FALSE(page.Enabled(CCategoriesOptionsTab::AddExtensionId));
        page.SelectCategory("music");
        EXPECT_TRUE(page.Enabled(CCategoriesOptionsTab::RemoveCategoryId)) << "custom";

        // No category selected: no extensions shown and nothing to act on.
        page.SelectCategory("Film");
        // Clears the selection: the new state is 0 and the mask names the selected bit as the one
        // to change.
        page.Categories.SetItemState(RowOf(page.Categories, "Film"), 0, wxLIST_STATE_SELECTED);
        PumpEvents();
        EXPECT_EQ(page.Extensions.GetItemCount(), 0);
        for (int id : {CCategoriesOptionsTab::RemoveCategoryId, CCategoriesOptionsTab::AddExtensionId,
                       CCategoriesOptionsTab::RemoveExtensionId})
            EXPECT_FALSE(page.Enabled(id)) << id;

        // Only a new row can be named: F2 or a click on an existing row starts no editing.
        EXPECT_EQ(page.Categories.EditLabel(1), nullptr);
        page.SelectCategory("Film");
        EXPECT_EQ(page.Extensions.EditLabel(0), nullptr);
        EXPECT_EQ(Rows(page.Categories), TemplateCategories);
    });
}

TEST_F(OptionsDlgTest, AddingACategorySelectsItAndANameThatExistsIsRefused)
{
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        page.NameCategory("Podcasts");
        Texts expected = TemplateCategories;
        expected.push_back("Podcasts");
        EXPECT_EQ(Rows(page.Categories), expected);
        // The five template categories take rows 0 to 4, so the new one is row 5.
        EXPECT_EQ(GetLastSelectedItem(page.Categories), 5);
        EXPECT_TRUE(page.Enabled(CCategoriesOptionsTab::RemoveCategoryId));
        EXPECT_TRUE(page.Enabled(CCategoriesOptionsTab::AddExtensionId));
        EXPECT_EQ(page.Extensions.GetItemCount(), 0);
        EXPECT_TRUE(Doc().IsModified());

        ShownMessage shown;
        // The name is already a row of the list, so the new row is dropped once the message is
        // closed and the rows are as before.
        wxTEST_DIALOG(page.NameCategory("Film"), ExpectMessageBox(wxID_OK, &shown));
        EXPECT_EQ(shown.Text, "Category Film already exists");
        EXPECT_EQ(shown.Style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
        EXPECT_EQ(Rows(page.Categories), expected);

        // Escape and an empty name add nothing, and ask nothing.
        page.NameCategory("Radio", WXK_ESCAPE);
        page.NameCategory("");
        EXPECT_EQ(Rows(page.Categories), expected);
    });
    // Ids above 4 leave out the first four categories; the added one follows the custom one
    // already there. The dialog ended with Cancel, and still the row is in the catalogue.
    EXPECT_EQ(Query("SELECT Name FROM Categories WHERE CategoryID > 4 ORDER BY CategoryID"),
              (std::vector<std::vector<std::string>>{{"music"}, {"Podcasts"}}))
        << "Cancel keeps the category added";
}

TEST_F(OptionsDlgTest, RemovingACategoryAsksAndMovesItsFilesToData)
{
    // Gives the category a file to lose. No file in it would make the final check meaningless.
    ChangeBehindTheDocument(wxString::Format("UPDATE Units SET CategoryID = %d WHERE UnitID = %d", MusicCategory,
                                             Id("plan.doc")));
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        page.SelectCategory("music");
        ShownMessage shown;
        // After No the category stays and remains selected, so the second click can act on it
        // without selecting again.
        wxTEST_DIALOG(page.Click(CCategoriesOptionsTab::RemoveCategoryId), ExpectMessageBox(wxID_NO, &shown));
        EXPECT_EQ(shown.Text, "Would you really like to delete this category?");
        EXPECT_EQ(shown.Style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(Rows(page.Categories), TemplateCategories);
        wxTEST_DIALOG(page.Click(CCategoriesOptionsTab::RemoveCategoryId), ExpectMessageBox(wxID_YES));
        EXPECT_EQ(Rows(page.Categories), (Texts{"Data", "Film", "Music", "Picture"}));
        // Removing the row leaves no category selected, which disables the buttons that need one.
        EXPECT_FALSE(page.Enabled(CCategoriesOptionsTab::RemoveCategoryId));
        EXPECT_FALSE(page.Enabled(CCategoriesOptionsTab::AddExtensionId));
    });
    EXPECT_EQ(CategoryOf("plan.doc"), BuiltInCategory::Data);
}

TEST_F(OptionsDlgTest, AddingAnExtensionStoresItLowered_AndYesMovesItsFiles)
{
    // Prepares one file for each answer: talk.SPX for No and plan.doc for Yes, both in Data. The
    // checks go on using the name track.flac for the row renamed to talk.SPX.
    ChangeBehindTheDocument(wxString::Format("UPDATE Units SET UnitName = 'talk.SPX', CategoryID = 1 WHERE UnitID = %d;"
                                             "UPDATE Units SET CategoryID = 1 WHERE UnitID = %d",
                                             Id("track.flac"), Id("plan.doc")));
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        page.SelectCategory("music");
        ShownMessage shown;
        wxTEST_DIALOG(page.NameExtension("SPX"), ExpectMessageBox(wxID_NO, &shown));
        EXPECT_EQ(shown.Text, "Would you like to change category for all files with the same extension?");
        EXPECT_EQ(shown.Style & (wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        EXPECT_EQ(Rows(page.Extensions), Texts{"spx"});
        // The extension itself is stored whichever answer is given; the question is only about
        // files already in the catalogue.
        EXPECT_EQ(StoredExtensions("spx"), (std::vector<std::vector<std::string>>{{std::to_string(MusicCategory)}}));
        EXPECT_EQ(CategoryOf("track.flac"), BuiltInCategory::Data) << "No moves nothing";

        // Typed with a dot, a wildcard or blanks: stored as the catalogue matches it.
        wxTEST_DIALOG(page.NameExtension(" *.Lit "), ExpectMessageBox(wxID_NO));
        wxTEST_DIALOG(page.NameExtension(".DOC"), ExpectMessageBox(wxID_YES));
        // New extensions are appended in the order of adding. The sorted order appears only when
        // the list is read again.
        EXPECT_EQ(Rows(page.Extensions), (Texts{"spx", "lit", "doc"}));
        // The first two still contain a dot or a slash after the leading part is dropped, and the
        // last two leave nothing. They are discarded without a message.
        for (const char* refused : {"tar.gz", "a/b", "*.", "  "})
            page.NameExtension(refused);
        EXPECT_EQ(Rows(page.Extensions), (Texts{"spx", "lit", "doc"}));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM FileExtensions WHERE Name LIKE '%.%' OR Name LIKE '%/%'")[0][0], "0");

        // Selecting another category and coming back forces the page to fill the list anew, now
        // sorted by name.
        page.SelectCategory("Film");
        page.SelectCategory("music");
        EXPECT_EQ(Rows(page.Extensions), (Texts{"doc", "lit", "spx"})) << "read again from the catalogue";
    });
    EXPECT_EQ(CategoryOf("plan.doc"), MusicCategory) << "Yes moved the files";
    EXPECT_EQ(CategoryOf("track.flac"), BuiltInCategory::Data);
    EXPECT_EQ(CategoryOf("song.mp3"), BuiltInCategory::Music) << "other extensions stay";
}

TEST_F(OptionsDlgTest, AnExtensionThatACategoryOwnsIsRefusedNamingThatCategory)
{
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        page.SelectCategory("Film");
        const Texts before = Rows(page.Extensions);
        // Both spellings reduce to mp3 before the lookup, so the message names the stored form and
        // not what was typed.
        for (const char* typed : {"mp3", ".MP3"})
        {
            ShownMessage shown;
            wxTEST_DIALOG(page.NameExtension(typed), ExpectMessageBox(wxID_OK, &shown));
            EXPECT_EQ(shown.Text, "Extension mp3 is already associated with category Music") << typed;
            EXPECT_EQ(shown.Style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
            EXPECT_EQ(Rows(page.Extensions), before) << typed;
        }
        page.NameExtension("mkv", WXK_ESCAPE);
        EXPECT_EQ(Rows(page.Extensions), before);
    });
    // The single row with category 3, Music, shows that the refused names neither moved the
    // extension nor added a second owner.
    EXPECT_EQ(StoredExtensions("mp3"), (std::vector<std::vector<std::string>>{{"3"}}));
}

TEST_F(OptionsDlgTest, RemovingAnExtensionAsks_AndYesResetsOnlyTheFilesOfThatCategory)
{
    // song.mp3 is in Music by its extension; track.flac was put in Film by hand.
    ChangeBehindTheDocument(wxString::Format("UPDATE Units SET CategoryID = 3 WHERE UnitID = %d;"
                                             "UPDATE Units SET CategoryID = 2, UnitName = 'track.mp3' "
                                             "WHERE UnitID = %d",
                                             Id("song.mp3"), Id("track.flac")));
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        page.SelectCategory("Music");
        page.SelectExtension("mp3");
        // No ends the matter with a single dialog; the question about existing files is asked only
        // after Yes.
        wxTEST_DIALOG(page.Click(CCategoriesOptionsTab::RemoveExtensionId), ExpectMessageBox(wxID_NO));
        EXPECT_NE(RowOf(page.Extensions, "mp3"), -1);

        ShownMessage deleting;
        ShownMessage association;
        // The expectations are used in the order given: first the deletion, then the files already
        // placed by the extension.
        wxTEST_DIALOG(page.Click(CCategoriesOptionsTab::RemoveExtensionId), ExpectMessageBox(wxID_YES, &deleting),
                      ExpectMessageBox(wxID_YES, &association));
        EXPECT_EQ(deleting.Text, "Would you really like to delete this extension?");
        EXPECT_EQ(association.Text,
                  "Would you like to cancel association of existing *.mp3 files with Music category?");
        EXPECT_EQ(association.Style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(RowOf(page.Extensions, "mp3"), -1);
    });
    EXPECT_TRUE(StoredExtensions("mp3").empty());
    EXPECT_EQ(CategoryOf("song.mp3"), BuiltInCategory::Data);
    // The file still ends in mp3, but the reset also looks at its present category, so Film is
    // kept.
    EXPECT_EQ(CategoryOf("track.flac"), BuiltInCategory::Film) << "a file of another category keeps it";
}

TEST_F(OptionsDlgTest, NamingACategoryEndsWhenTheFocusMoves_AddingItAndKeepingEveryOtherRow)
{
    const WindowManager desktop;
    Run([&](COptionsDlg& dialog) {
        CategoriesPage page(dialog);
        dialog.Raise();
        // Focus can move between the controls only in an active window, and activation comes from
        // the window manager after a delay, hence the wait.
        ASSERT_TRUE(PumpEventsUntil([&] { return dialog.IsActive(); }, std::chrono::seconds(5)));
        Texts expected = TemplateCategories;
        // The user clicks another button while naming: the edit loses the focus first, then
        // the button is pressed. Add of extensions starts a row under the category still
        // selected, which the new category's selection then replaces.
        page.SelectCategory("Film");
        for (const wxString name : {"Podcasts", "Radio"})
        {
            page.Click(CCategoriesOptionsTab::AddCategoryId);
            wxTextCtrl* edit = page.Categories.GetEditControl();
            ASSERT_NE(edit, nullptr);
            edit->SetValue(name);
            // The edit must really own the focus first; otherwise moving it to the button would
            // not be a loss of focus and the naming would not end.
            edit->SetFocus();
            ASSERT_TRUE(PumpEventsUntil([&] { return wxWindow::FindFocus() == edit; }, std::chrono::seconds(5)));
            wxButton& other = page.Button(CCategoriesOptionsTab::AddExtensionId);
            other.SetFocus();
            // Waits for the edit to close before the button is pressed, which is the order of
            // events in a real click.
            ASSERT_TRUE(PumpEventsUntil([&] { return page.Categories.GetEditControl() == nullptr; },
                                        std::chrono::seconds(5)));
            ClickButton(other, CCategoriesOptionsTab::AddExtensionId);
            // The work put off by both the ended edit and the click runs here; the checks below
            // would be too early without it.
            PumpEvents();
            expected.push_back(name);
            EXPECT_EQ(Rows(page.Categories), expected);
            // The new category is the last row: 6 names give index 5 on the first pass and 7 give
            // 6 on the second.
            EXPECT_EQ(GetLastSelectedItem(page.Categories), static_cast<long>(expected.size()) - 1);
            EXPECT_EQ(page.Extensions.GetItemCount(), 0) << "the new category has none";
            // The row started by the extensions' Add button is gone with the old selection and
            // leaves no edit open.
            EXPECT_EQ(page.Extensions.GetEditControl(), nullptr);
        }
        // Radio, the last category added, is still selected, so the extension belongs to it; the
        // join at the end confirms that.
        wxTEST_DIALOG(page.NameExtension("pod"), ExpectMessageBox(wxID_NO));
        EXPECT_EQ(Rows(page.Extensions), Texts{"pod"}) << "the page is ready for the next name";
        page.NameCategory("Talks");
        expected.push_back("Talks");
        EXPECT_EQ(Rows(page.Categories), expected);
    });
    EXPECT_EQ(Query("SELECT Name FROM Categories WHERE CategoryID > 5 ORDER BY CategoryID"),
              (std::vector<std::vector<std::string>>{{"Podcasts"}, {"Radio"}, {"Talks"}}));
    EXPECT_EQ(Query("SELECT c.Name FROM FileExtensions e JOIN Categories c USING(CategoryID) WHERE e.Name = 'pod'"),
              (std::vector<std::vector<std::string>>{{"Radio"}}));
}

TEST(CategoriesOptionsTab, NormalizeExtensionDropsBlanksAndALeadingWildcardAndLowersAsciiLetters)
{
    // Blanks are dropped even between the star, the dot and the letters, so the text with blanks
    // around each still gives mp3. Only one leading dot is taken off: with two, a dot remains and
    // the result is empty. An empty result means that there is nothing to store.
    const std::pair<const char*, const char*> cases[] = {
        {"mp3", "mp3"},        {"OGG", "ogg"}, {".mp3", "mp3"}, {"*.mp3", "mp3"}, {" mp3 ", "mp3"},
        {"\t*.FLAC ", "flac"}, {"", ""},       {"  ", ""},      {".", ""},        {"*.", ""},
        {"tar.gz", ""},        {"..mp3", ""},  {"a/b", ""},     {". mp3", "mp3"}, {"*. MP3", "mp3"},
        {" * . mp3", "mp3"},   {". ", ""},     {"* .", ""},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(CCategoriesOptionsTab::NormalizeExtension(typed), stored) << typed;
    // Letters outside ASCII keep their case.
    EXPECT_EQ(CCategoriesOptionsTab::NormalizeExtension(wxString(L"ÄÖ")), wxString(L"ÄÖ")) << "ASCII letters only";
}

TEST_F(OptionsDlgTest, AfterAReportedCatalogueErrorANewNameIsNotCalledTaken)
{
    // The triggers can be created although the table they write to does not exist, because SQLite
    // looks for it only when they fire. From then on an insert of a category or an extension fails
    // with an error.
    ChangeBehindTheDocument("CREATE TRIGGER Broken BEFORE INSERT ON Categories BEGIN "
                            "INSERT INTO NoSuchTable VALUES(1); END; "
                            "CREATE TRIGGER BrokenToo BEFORE INSERT ON FileExtensions BEGIN "
                            "INSERT INTO NoSuchTable VALUES(1); END");
    // Declared before the dialog runs and read after it has closed, so reports from the whole run
    // are collected.
    const InstalledHooks reports;
    Run([&](COptionsDlg& dialog) {
        const UnexpectedDialogs noMessage;  // beside the report
        CategoriesPage page(dialog);
        page.NameCategory("Podcasts");
        // The failed insert takes the new row away again, so the list shows only what the
        // catalogue holds.
        EXPECT_EQ(Rows(page.Categories), TemplateCategories);
        page.SelectCategory("Film");
        const Texts before = Rows(page.Extensions);
        page.NameExtension("xyz");
        EXPECT_EQ(Rows(page.Extensions), before);
    });
    // Two equal messages, one for the category and one for the extension: a failure is reported
    // once and not followed by a claim that the name exists.
    EXPECT_EQ(reports.Hooks.Messages, Texts(2, "no such table: main.NoSuchTable"));
}

TEST_F(OptionsDlgTest, BrowseFillsThePathAndLeavesThePathChoiceAsItWas)
{
    const TestFolder backups;
    Run([&](COptionsDlg& dialog) {
        auto& path = Find<wxTextCtrl>(dialog, Backup, CBackupOptionsTab::PathId);
        // A typed path makes it visible that a cancelled folder dialog leaves the text alone.
        path.ChangeValue("/typed");
        dialog.GetNotebook().SetSelection(Page::Backup);
        {
            // The answer is in force only inside its block, so it is gone before the next one is
            // set up. The inner braces keep the line from being parsed as a function declaration.
            FolderBrowserAnswer cancel{wxString()};
            ClickButton(*dialog.GetNotebook().GetPage(Backup), CBackupOptionsTab::BrowseId);
            // One showing per click, so the answer was really used by the button.
            EXPECT_EQ(cancel.Shown(), 1);
        }
        EXPECT_EQ(path.GetValue(), "/typed");
        {
            FolderBrowserAnswer choose(wxString::FromUTF8(backups.Path()));
            ClickButton(*dialog.GetNotebook().GetPage(Backup), CBackupOptionsTab::BrowseId);
            EXPECT_EQ(choose.Shown(), 1);
        }
        EXPECT_EQ(path.GetValue(), wxString::FromUTF8(backups.Path()));
        EXPECT_TRUE(IsOn(dialog, Backup, CBackupOptionsTab::AskPathId)) << "the radios stay";
    }, wxID_OK);
    EXPECT_EQ(Options::GetBackupPath(), "") << "asked for at each backup: the folder is dropped";
}
