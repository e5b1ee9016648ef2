/*
 * Tests the document's public methods on a small sample catalogue, judging them by their return
 * values, by the working copy on disk and by what the fake window and the hooks recorded.
 * OpenSample builds and opens the catalogue, and its optional SQL plants the data or the failures
 * a test needs. The error tests expect one report per failed call, an empty result and an
 * unchanged modified flag. Recorded calls pile up within a test, so a check either clears the
 * lists first or compares the whole history so far.
 */
#include "DocumentFixture.h"
#include "foundation/Options.h"
#include "shell/UnitIcons.h"

#include <functional>
#include <stdexcept>

namespace
{
using View = DocumentWindow::View;

/// Shelf (storage 1) holds the disc "Disc" with the folder "Photos" (holding "a.jpg") and
/// the file "notes.txt"; Box (storage 2) holds the file "top.TXT" at its top level.
class FacadeTest : public DocumentTest
{
protected:
    // The extra SQL runs after the sample rows are in, so a trigger that blocks inserts or updates
    // can't stop the sample from being built. All of this happens before the document opens the
    // file.
    void OpenSample(const wxString& sql = "")
    {
        OpenCatalogue([&](CSqliteWrapper& db) {
            db.AddStorage("Shelf", "");
            db.AddStorage("Box", "");
            Ids = TreeWriter(db).Add(1, DiscNode("Disc", {FolderNode("Photos", {FileNode("a.jpg", 10)}),
                                                          FileNode("notes.txt", 5)}));
            // merge leaves out a name that the map already holds, so unit names must differ across
            // the whole sample.
            Ids.merge(TreeWriter(db).Add(2, FileNode("top.TXT", 7)));
            if (!sql.empty())
                db.Execute(sql);
        });
        // Opening the catalogue may itself refresh views; clearing here lets tests compare only
        // the refreshes they cause.
        Window.UpdatedViews.clear();
    }

    // Reads the document's working copy through a separate connection, so it shows what an edit
    // has written without the catalogue being saved.
    std::string FileValue(const wxString& sql) { return ValueInFile(Doc().GetWorkingCopyPath(), sql); }

    // Unit IDs by unit name. Looking up a name that isn't in the sample gives 0 and adds it, so a
    // misspelt name shows up as a wrong ID.
    std::map<wxString, int> Ids;
};

// The second half of a CREATE TRIGGER statement. RAISE(ABORT) undoes the statement that fired it
// and hands this text to the caller as the error message.
const wxString FailingTrigger = " BEGIN SELECT RAISE(ABORT, 'injected failure'); END;";

TEST_F(FacadeTest, Reads_AfterACatalogueError_ReportItAndGiveEmptyResults)
{
    // Without its table, each read on units fails with the same SQLite message, which the loop
    // below expects.
    OpenSample("DROP TABLE Units");
    // Something has to be selected, or GetSelectionContents could return empty without running a
    // query.
    Doc().SelectItem(1, true);
    // Each entry makes one call and tells whether it gave its empty value: an empty list, a
    // default row, 0 or false.
    const std::vector<std::pair<const char*, std::function<bool()>>> reads = {
        {"GetStorageUnits", [&] { return Doc().GetStorageUnits(1).empty(); }},
        {"GetChildUnits", [&] { return Doc().GetChildUnits(1).empty(); }},
        {"GetSelectionContents", [&] { return Doc().GetSelectionContents().empty(); }},
        {"GetUnit", [&] { return Doc().GetUnit(1) == UnitRow(); }},
        {"GetFileProperties", [&] { return Doc().GetFileProperties(3) == FileProperties(); }},
        {"GetStorageOfUnit", [&] { return Doc().GetStorageOfUnit(3) == 0; }},
        {"IsTopLevelUnit", [&] { return !Doc().IsTopLevelUnit(1); }},
        {"FindSameDiscs",
         [&] {
             return Doc().FindSameDiscs({"Disc", 1234, 700}).empty();
         }},
        {"Search",
         [&] {
             SearchCriteria criteria;
             return Doc().Search(criteria).empty();
         }},
        {"BrowseTo",
         [&] {
             // BrowseTo returns nothing, so its failure is judged by the window: no path expanded
             // and no unit selected.
             Doc().BrowseTo(3);
             return Window.ExpandedPaths.empty() && Window.SelectedUnits.empty();
         }},
    };
    for (const auto& [name, read] : reads)
    {
        SCOPED_TRACE(name);
        // Cleared for each read, so the comparison below demands exactly one report per call.
        Hooks.Messages.clear();
        EXPECT_TRUE(read());
        EXPECT_EQ(Hooks.Messages, std::vector<wxString>{"no such table: Units"});
    }
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(FacadeTest, Edits_AfterACatalogueError_ReportItAndSkipTheRefreshAndTheFlag)
{
    // The triggers make each of the five edits below fail inside SQLite. The unit update trigger
    // serves two of them, the rename and the category change.
    OpenSample("CREATE TRIGGER FailUnitUpdate BEFORE UPDATE ON Units" + FailingTrigger +
               "CREATE TRIGGER FailUnitDelete BEFORE DELETE ON Units" + FailingTrigger +
               "CREATE TRIGGER FailStorageInsert BEFORE INSERT ON Storages" + FailingTrigger +
               "CREATE TRIGGER FailStorageUpdate BEFORE UPDATE ON Storages" + FailingTrigger);
    // Only DeleteItem asks a question here, and it needs a "yes" to get as far as the failing
    // statement.
    Window.YesNoAnswers = {true};

    EXPECT_EQ(Doc().AddStorage("Crate", ""), 0);
    Doc().UpdateStorage(1, {"Renamed", "", 0, 0, 0, 0, ""});
    Doc().RenameUnit(View::Details, Ids["Disc"], "Renamed");
    Doc().SetUnitCategory(Ids["a.jpg"], BuiltInCategory::Music);
    EXPECT_FALSE(Doc().DeleteItem(View::Navigation, "notes.txt", Ids["notes.txt"], false));

    EXPECT_EQ(Hooks.Messages, std::vector<wxString>(5, "injected failure"));
    // Each failed edit also asks once for the application to close, through the hooks and not
    // through the window.
    EXPECT_EQ(Hooks.CloseRequests, 5);
    EXPECT_TRUE(Window.UpdatedViews.empty());
    EXPECT_TRUE(Window.StorageItemTexts.empty());
    // Storages can still be read after the failures, and their names are the old ones.
    EXPECT_EQ(NamesOf(Doc().GetStorages()), (std::vector<wxString>{"Shelf", "Box"}));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(FacadeTest, AddCategoryOrExtension_ThatIsTaken_AnswersTakenWithoutAReport)
{
    OpenSample();
    // Both names come with the template. A name already in use is an ordinary answer, so it leaves
    // no message, no log entry and no modified flag.
    EXPECT_EQ(Doc().AddCategory("Film"), AddAnswer::Taken);
    EXPECT_EQ(Doc().AddExtension("mp3", BuiltInCategory::Picture), AddAnswer::Taken);
    EXPECT_TRUE(Hooks.Messages.empty());
    EXPECT_EQ(LogText(), "");
    EXPECT_FALSE(Doc().IsModified());

    EXPECT_EQ(Doc().AddCategory("Books"), AddAnswer::Added);
    // The new category received ID 5, which the lookups below confirm.
    EXPECT_EQ(Doc().AddExtension("epub", 5), AddAnswer::Added);
    EXPECT_EQ(Doc().GetCategoryName(5), "Books");
    // The lookup ignores case, and an extension that isn't registered counts as "Data".
    EXPECT_EQ(Doc().GetExtensionCategoryName("EPUB"), "Books");
    EXPECT_EQ(Doc().GetExtensionCategoryName("xyz"), "Data");
    EXPECT_EQ(Doc().GetMaxCategoryId(), 5);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(FacadeTest, AddCategoryOrExtension_FailingForAnotherReason_IsReportedAndAnswersFailed)
{
    // The trigger bodies name a table that doesn't exist, so the inserts fail for a reason other
    // than a duplicate. The document has to tell the two apart: this one is reported and answers
    // Failed.
    OpenSample("CREATE TRIGGER Broken BEFORE INSERT ON Categories BEGIN INSERT INTO NoSuchTable VALUES(1); END;"
               "CREATE TRIGGER BrokenToo BEFORE INSERT ON FileExtensions BEGIN INSERT INTO NoSuchTable VALUES(1); END");
    EXPECT_EQ(Doc().AddCategory("Books"), AddAnswer::Failed);
    EXPECT_EQ(Doc().AddExtension("epub", BuiltInCategory::Film), AddAnswer::Failed);
    EXPECT_EQ(Hooks.Messages, std::vector<wxString>(2, "no such table: main.NoSuchTable"));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(FacadeTest, Search_WidensTheDatesToWholeDaysInTheCallersCriteria)
{
    // The times sit on the edges of the range 5 to 7 March: a.jpg at the first second of the first
    // day, notes.txt at the last second of the last day, and top.TXT one second later, just
    // outside.
    OpenSample("UPDATE Units SET DateCreated = CASE UnitName"
               " WHEN 'a.jpg' THEN '2012-03-05 00:00:00' WHEN 'notes.txt' THEN '2012-03-07 23:59:59'"
               " WHEN 'top.TXT' THEN '2012-03-08 00:00:00' END WHERE UnitType = 'F'");
    SearchCriteria criteria;
    criteria.CategoryId = -1;
    criteria.DateOn = true;
    criteria.DateField = 1;
    // Taken literally, a start at 14:30 would lose a.jpg and an end at 08:00 would lose notes.txt.
    // Both are found because the range is widened to whole days.
    criteria.DateFrom = {2012, 3, 5, 14, 30, 10, 1, 500};
    criteria.DateTo = {2012, 3, 7, 8, 0, 0, 3, 0};

    EXPECT_EQ(NamesOf(Doc().Search(criteria)), (std::vector<wxString>{"a.jpg", "notes.txt"}));
    // Search changes the caller's object: the start becomes 00:00:00 and the end 23:59:59, with
    // the weekday and the milliseconds set to 0.
    EXPECT_EQ(criteria.DateFrom, (DateTime{2012, 3, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(criteria.DateTo, (DateTime{2012, 3, 7, 23, 59, 59, 0, 0}));
}

TEST_F(FacadeTest, SelectionAndPositionReads)
{
    OpenSample();
    EXPECT_TRUE(Doc().IsSelectionEmpty());
    EXPECT_TRUE(Doc().GetSelectionContents().empty());

    // The flag says whether the ID belongs to a storage or to a unit. The two live in separate
    // tables, so the number alone doesn't tell.
    Doc().SelectItem(1, true);
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>{View::Details});
    EXPECT_EQ(NamesOf(Doc().GetSelectionContents()), std::vector<wxString>{"Disc"});
    Doc().SelectItem(Ids["Disc"], false);
    EXPECT_EQ(NamesOf(Doc().GetSelectionContents()), (std::vector<wxString>{"Photos", "notes.txt"}));

    // Top level means lying directly in a storage, which holds for a loose file as well as for a
    // disc.
    EXPECT_TRUE(Doc().IsTopLevelUnit(Ids["Disc"]));
    EXPECT_TRUE(Doc().IsTopLevelUnit(Ids["top.TXT"]));
    EXPECT_FALSE(Doc().IsTopLevelUnit(Ids["Photos"]));
    EXPECT_EQ(Doc().GetStorageOfUnit(Ids["a.jpg"]), 1);
    EXPECT_EQ(Doc().GetStorageOfUnit(Ids["top.TXT"]), 2);

    Doc().BrowseTo(Ids["a.jpg"]);
    // The path starts with the storage ID and goes inwards to the folder that holds the file. The
    // file itself isn't in the path; it is selected afterwards.
    EXPECT_EQ(Window.ExpandedPaths, (std::vector<UnitIdList>{{1, Ids["Disc"], Ids["Photos"]}}));
    EXPECT_EQ(Window.SelectedUnits, std::vector<int>{Ids["a.jpg"]});
    EXPECT_TRUE(Hooks.Messages.empty());
}

TEST_F(FacadeTest, FindSameDiscs_ComparesWhatTheSettingsChoose)
{
    OpenSample();
    // With the default checks this disc matches nothing. With only the first check on, it matches
    // the sample's disc although the names differ.
    const DiscInformation other{"Other", 1234, 1};
    EXPECT_EQ(Doc().FindSameDiscs(other), UnitIdList{});
    Options::SetDuplicateChecks(DuplicateChecks(true, false, false));
    EXPECT_EQ(Doc().FindSameDiscs(other), UnitIdList{Ids["Disc"]});
}

TEST_F(FacadeTest, RenameUnit_RefreshesTheViewsByItsSender)
{
    struct Case
    {
        View Sender;
        View Active;
        std::vector<View> Updated;
        bool TreeItemRenamed;
    };
    // A rename from Details refreshes both views and one from Navigation refreshes none. Without a
    // sender the active view decides: Details refreshes both, Navigation only has the text of its
    // tree item changed, and no active view means no refresh.
    const Case cases[] = {
        {View::Details, View::Navigation, {View::Navigation, View::Details}, false},
        {View::Navigation, View::Details, {}, false},
        {View::None, View::Details, {View::Navigation, View::Details}, false},
        {View::None, View::Navigation, {}, true},
        {View::None, View::None, {}, false},
    };
    OpenSample();
    for (const Case& test : cases)
    {
        // Two digits identify the case in a failure: the tens are the sender, the units the active
        // view.
        SCOPED_TRACE(static_cast<int>(test.Sender) * 10 + static_cast<int>(test.Active));
        Window.UpdatedViews.clear();
        Window.UnitItemTexts.clear();
        Window.ActiveView = test.Active;
        // All cases share one document. From the second case on the unit already has the new name,
        // yet the rename must set the flag again.
        Doc().SetModified(false);

        Doc().RenameUnit(test.Sender, Ids["Disc"], "New name");

        EXPECT_EQ(FileValue(wxString::Format("SELECT UnitName FROM Units WHERE UnitID = %d", Ids["Disc"])), "New name");
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Window.UpdatedViews, test.Updated);
        const std::vector<std::pair<int, wxString>> renamed = {{Ids["Disc"], "New name"}};
        EXPECT_EQ(Window.UnitItemTexts, test.TreeItemRenamed ? renamed : decltype(renamed){});
    }
}

TEST_F(FacadeTest, DeleteItem_AsksFirstAndRefreshesTheOtherView)
{
    OpenSample();
    // One answer for each of the three deletions; the refusal comes first, while the sample is
    // still whole.
    Window.YesNoAnswers = {false, true, true};

    EXPECT_FALSE(Doc().DeleteItem(View::Details, "Disc", Ids["Disc"], false));
    EXPECT_EQ(Window.Questions.back(), "Would you really like to delete Disc ?");
    EXPECT_FALSE(Doc().IsModified());
    // The five units are Disc, Photos, a.jpg, notes.txt and top.TXT.
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM Units"), "5");

    EXPECT_TRUE(Doc().DeleteItem(View::Details, "Photos", Ids["Photos"], false));
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>{View::Navigation});
    // Deleting Photos takes a.jpg with it, so notes.txt is the only file left on the disc and the
    // stored count has to follow.
    EXPECT_EQ(FileValue("SELECT SubfilesNumber FROM Units WHERE UnitName = 'Disc'"), "1");

    Window.UpdatedViews.clear();
    // The last argument marks the ID as a storage, so this deletes Box and not unit 2.
    EXPECT_TRUE(Doc().DeleteItem(View::Navigation, "Box", 2, true));
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>{View::Details});
    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Shelf"});
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(FacadeTest, StorageEdits_ReloadTheStorageList)
{
    OpenSample();
    const int crate = Doc().AddStorage("Crate", "notes");
    EXPECT_EQ(crate, 3);
    Doc().RenameStorage(2, "Bag");
    Doc().UpdateStorage(1, {"Cupboard", "by the door", 0, 0, 0, 0, ""});

    EXPECT_EQ(NamesOf(Doc().GetStorages()), (std::vector<wxString>{"Cupboard", "Bag", "Crate"}));
    // Only UpdateStorage sends the new text to the tree; RenameStorage and AddStorage leave no
    // entry here.
    EXPECT_EQ(Window.StorageItemTexts, (std::vector<std::pair<int, wxString>>{{1, "Cupboard"}}));
    EXPECT_EQ(Doc().GetStorageProperties(1).StorageNotes, "by the door");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(FacadeTest, CategoryEdits_RefreshTheList)
{
    OpenSample();
    // Takes a whole file name and uses its extension; the sample file moves to category 2.
    Doc().SetExtensionCategory("top.TXT", BuiltInCategory::Film);
    EXPECT_EQ(FileValue("SELECT CategoryID FROM Units WHERE UnitName = 'top.TXT'"), "2");
    Doc().SetUnitCategory(Ids["a.jpg"], BuiltInCategory::Music);
    EXPECT_EQ(FileValue("SELECT CategoryID FROM Units WHERE UnitName = 'a.jpg'"), "3");
    // The extension is given in lower case and still finds top.TXT, which goes from category 2
    // back to 1.
    Doc().ResetFilesCategoryByExtension("txt", BuiltInCategory::Film);
    EXPECT_EQ(FileValue("SELECT CategoryID FROM Units WHERE UnitName = 'top.TXT'"), "1");
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>(3, View::Details));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(FacadeTest, ApplyOptions_ReordersTheViewsRestoresTheSelectionAndSetsTheTimer)
{
    OpenSample();
    Doc().SelectItem(Ids["Photos"], false);
    // The fake window doesn't follow the document's selection, so the tree's selected item has to
    // be set by hand.
    Window.SelectedItemData = Ids["Photos"];
    Window.UpdatedViews.clear();
    const std::string settings = Options::GetDataFolder() + "Shelvara.ini";
    // A snapshot of the settings file, to show that applying options changes them in memory only.
    const std::string before = TestFolder::ReadFile(settings);

    Doc().ApplyOptions(FileIconsStyle::CategoryBased, UnitsOrder::Alphabetic, true, 5, true,
                       DuplicateChecks(false, true, false), BackupOptions(true, BackupFrequency::Month, "/backups"));

    EXPECT_EQ(Options::GetFileIconsStyle(), FileIconsStyle::CategoryBased);
    EXPECT_EQ(Options::GetAutosaveTimeout(), 5);
    EXPECT_TRUE(Options::GetAutosaveAfterUpdate());
    EXPECT_EQ(Options::GetDuplicateChecks(), DuplicateChecks(false, true, false));
    EXPECT_EQ(Options::GetBackupFrequency(), BackupFrequency::Month);
    EXPECT_EQ(Options::GetBackupPath(), "/backups");
    EXPECT_EQ(TestFolder::ReadFile(settings), before);  // written only at the end of the run
    EXPECT_EQ(NamesOf(Doc().GetStorages()), (std::vector<wxString>{"Box", "Shelf"}));
    EXPECT_EQ(Window.UpdatedViews, (std::vector<View>{View::Navigation, View::Details}));
    // Refreshing the tree is followed by expanding the path to the selected folder, and here the
    // path includes the folder itself.
    EXPECT_EQ(Window.ExpandedPaths, (std::vector<UnitIdList>{{1, Ids["Disc"], Ids["Photos"]}}));
    EXPECT_EQ(Window.TimerMinutes, std::vector<int>{5});
    EXPECT_FALSE(Doc().IsModified());

    // A selected storage is restored by itself; autosave off stops the timer.
    Doc().SelectItem(2, true);
    // The 5 minutes are still passed, but with autosave off the stored timeout becomes 0 and the
    // window is told to stop the timer.
    Doc().ApplyOptions(FileIconsStyle::Default, UnitsOrder::Chronological, false, 5, false, DuplicateChecks(),
                       BackupOptions(false, BackupFrequency::Week, ""));
    EXPECT_EQ(Options::GetAutosaveTimeout(), 0);
    EXPECT_EQ(Window.TimerMinutes, (std::vector<int>{5, 0}));
    // For a storage the path is just its own ID.
    EXPECT_EQ(Window.ExpandedPaths.back(), UnitIdList{2});
    EXPECT_EQ(NamesOf(Doc().GetStorages()), (std::vector<wxString>{"Shelf", "Box"}));
}

TEST_F(FacadeTest, UnitIcons_FollowTheTypeAndTheFileIconStyle)
{
    OpenSample();
    const UnitRow storage{"Shelf", false, 1, UnitType::Storage, 0, 0};
    const UnitRow disc{"Disc", true, 2, UnitType::Disc, 1, 0};
    const UnitRow folder{"Photos", false, 3, UnitType::Folder, 1, 0};
    const auto file = [](const wxString& name, int category) {
        return UnitRow{name, false, 9, UnitType::File, category, 1};
    };
    EXPECT_EQ(Doc().GetUnitIconIndex(storage), UnitIcons::Storage);
    EXPECT_EQ(Doc().GetUnitIconIndex(disc), UnitIcons::Disc);
    EXPECT_EQ(Doc().GetUnitIconIndex(folder), UnitIcons::Folder);
    // In the default style the category plays no part: a file of category 4 gets the plain file
    // icon.
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.jpg", 4)), UnitIcons::File);

    Options::SetFileIconsStyle(FileIconsStyle::CategoryBased);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.avi", 2)), UnitIcons::Film);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.mp3", 3)), UnitIcons::Music);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.jpg", 4)), UnitIcons::Picture);
    // Categories 2, 3 and 4 have icons of their own; the first one and those added by the user,
    // such as 5, share one.
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.txt", 1)), UnitIcons::OtherCategory);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.epub", 5)), UnitIcons::OtherCategory);

    Options::SetFileIconsStyle(FileIconsStyle::Explorer);
    // In this style the window supplies an icon per extension and the document remembers the
    // answer. Case is ignored, so a.TXT and b.txt share an icon, and a name without a dot, such as
    // README, serves as its own extension.
    Window.MissingIcons = {"odd"};
    EXPECT_EQ(Doc().GetUnitIconIndex(file("a.TXT", 1)), UnitIcons::FirstFileType);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("b.txt", 1)), UnitIcons::FirstFileType);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("README", 1)), UnitIcons::FirstFileType + 1);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("x.odd", 1)), -1);
    EXPECT_EQ(Doc().GetUnitIconIndex(file("y.ODD", 1)), -1);
    // Five lookups lead to three requests. The failed one is remembered too: y.ODD gets -1 without
    // asking again.
    EXPECT_EQ(Window.IconRequests, (std::vector<wxString>{"txt", "readme", "odd"}));

    // A style or a unit type outside the known values must throw, not fall back to some icon.
    Options::SetFileIconsStyle(static_cast<FileIconsStyle>(7));
    EXPECT_THROW(Doc().GetUnitIconIndex(file("a.txt", 1)), std::logic_error);
    EXPECT_THROW(Doc().GetUnitIconIndex(UnitRow{"?", false, 1, 4, 0, 0}), std::logic_error);
}
}
