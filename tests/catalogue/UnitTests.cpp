/*
 * Checks the units of a catalogue, that is discs, folders and files: their order, the walks up and
 * down the tree, inserts, totals, deletes and moves. The totals of a unit are repeated in its
 * ancestors and its storage, so many tests change one unit and then look at the levels above it.
 * Tests that must change nothing, or must undo a failed change, compare a Snapshot taken before
 * with one taken after. AddDeepDisc gives several tests the same four-level tree.
 */
#include "CatalogueFixture.h"

#include <algorithm>
#include <functional>

namespace
{
class Units : public CatalogueTest
{
protected:
    /// Storage S holding disc D with F1/F2/file (10 bytes) and F1/a (20 bytes).
    void AddDeepDisc()
    {
        // S and Ids stay 0 and empty until this runs, so a test has to call it before using S or
        // Id.
        S = Db.AddStorage("S", "");
        Ids = AddTree(S,
                      DiscNode("D", {FolderNode("F1", {FolderNode("F2", {FileNode("file", 10)}), FileNode("a", 20)})}));
    }

    // at() throws for a name that is not in the tree. Ids are keyed by name, so names within one
    // tree have to be unique to be found.
    int Id(const wxString& name) const { return Ids.at(name); }

    // Used where the order of a result is not part of what is tested, as with descendants.
    UnitIdList Sorted(UnitIdList ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    int S = 0;
    std::map<wxString, int> Ids;
};
}

TEST_F(Units, ChildrenComeDiscsFoldersFilesThenByNameWhenAlphabeticalThenById)
{
    const int storage = Db.AddStorage("S", "");
    for (const TreeNode& node : {FileNode("b", 1), FolderNode("c"), DiscNode("z"), FileNode("A", 1), FolderNode("a"),
                                 DiscNode("y"), FolderNode("A"), FileNode("c", 1)})
    {
        AddTree(storage, node);
    }
    // Within each kind the order of adding is kept: discs z, y, then folders c, a, A, then files
    // b, A, c.
    EXPECT_EQ(NamesOf(Db.GetChildUnits(storage, true)),
              (std::vector<wxString>{"z", "y", "c", "a", "A", "b", "A", "c"}));
    Db.SetAlphabeticalOrder(true);
    const UnitRowList rows = Db.GetChildUnits(storage, true);
    // Names compare without regard to case: the files A, b, c show nothing of it, but the folders
    // "a" and "A" count as equal and fall back to their ids.
    EXPECT_EQ(NamesOf(rows), (std::vector<wxString>{"y", "z", "a", "A", "c", "A", "b", "c"}));
    EXPECT_LT(rows[2].Id, rows[3].Id);  // "a" and "A" tie on the name
    EXPECT_EQ(rows[0].Type, UnitType::Disc);
    EXPECT_EQ(rows[2].Type, UnitType::Folder);
    EXPECT_EQ(rows[7].Type, UnitType::File);
}

TEST_F(Units, ChildRowsCarryTheirTotalsAndAnEmptyFolderReadsAsZero)
{
    const int storage = Db.AddStorage("S", "");
    const auto ids =
        AddTree(storage, FolderNode("top", {FolderNode("files", {FileNode("x.mp3", 300)}), FolderNode("empty"),
                                            FolderNode("nested", {FolderNode("in")})}));
    // The second argument says what the first one is: true for the id of a storage, false for the
    // id of a unit.
    const UnitRowList children = Db.GetChildUnits(ids.at("top"), false);
    ASSERT_EQ(children.size(), 3u);
    // A folder holding only files has no subfolders and so does not expand, yet its size of 300
    // counts the file inside.
    EXPECT_EQ(children[0], (UnitRow{"files", false, ids.at("files"), UnitType::Folder, BuiltInCategory::Data, 300}));
    EXPECT_EQ(children[1], (UnitRow{"empty", false, ids.at("empty"), UnitType::Folder, BuiltInCategory::Data, 0}));
    EXPECT_TRUE(children[2].HasSubfolders);
    EXPECT_EQ(Db.GetChildUnits(ids.at("files"), false).front(),
              (UnitRow{"x.mp3", false, ids.at("x.mp3"), UnitType::File, BuiltInCategory::Music, 300}));
    // The 300 bytes lie two levels below "top", so totals reach past the direct children.
    EXPECT_EQ(Db.GetUnit(ids.at("top")),
              (UnitRow{"top", true, ids.at("top"), UnitType::Folder, BuiltInCategory::Data, 300}));
}

TEST_F(Units, AncestorsDescendantsAndPathOfADeepFile)
{
    AddDeepDisc();
    // Ancestors run from the nearest parent up to the top-level unit, without the storage. The
    // path runs the other way, starts with the storage, and like the ancestors leaves out the unit
    // itself.
    EXPECT_EQ(Db.GetAncestors(Id("file"), false), (UnitIdList{Id("F2"), Id("F1"), Id("D")}));
    EXPECT_EQ(Db.GetUnitPath(Id("file")), (UnitIdList{S, Id("D"), Id("F1"), Id("F2")}));
    EXPECT_EQ(Sorted(Db.GetDescendants(Id("D"), false)), Sorted({Id("F1"), Id("F2"), Id("file"), Id("a")}));
    EXPECT_TRUE(Db.GetDescendants(Id("file"), false).empty());
    EXPECT_TRUE(Db.GetAncestors(Id("D"), false).empty());
    // For a top-level unit the storage alone is left.
    EXPECT_EQ(Db.GetUnitPath(Id("D")), UnitIdList{S});
    EXPECT_EQ(Db.GetUnitStorage(Id("a")), S);
    // append keeps what the kept list held
    Db.GetAncestors(Id("F2"), false);
    // The call for F2 left F1, D in the list. The parents of "a" are again F1, D and go behind
    // them, so the pair appears twice.
    EXPECT_EQ(Db.GetAncestors(Id("a"), true), (UnitIdList{Id("F1"), Id("D"), Id("F1"), Id("D")}));
}

TEST_F(Units, UnknownIdsGiveEmptyResults)
{
    AddDeepDisc();
    const std::string before = Snapshot();
    EXPECT_EQ(Db.GetUnit(9999), UnitRow());
    EXPECT_EQ(Db.GetUnitStorage(9999), 0);
    // The path always begins with the storage id, and an unknown unit's storage reads as 0, so the
    // list holds one 0 and is not empty.
    EXPECT_EQ(Db.GetUnitPath(9999), UnitIdList{0});
    EXPECT_EQ(Db.GetFileProperties(9999), FileProperties());
    EXPECT_EQ(Db.GetFolderProperties(9999), FolderProperties());
    EXPECT_EQ(Db.GetDiscProperties(9999), DiscProperties());
    // The three writing calls neither throw nor touch a row when the unit is unknown.
    Db.DeleteUnit(9999);
    Db.MoveUnit(9999, S);
    Db.SetUnitTotals(9999, 1, 1, 1, true);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Units, ParentLinksFormingACycleNeitherHangNorRepeat)
{
    AddDeepDisc();
    // F1 below F2 below F1: a broken catalogue.
    Db.Execute(wxString::Format("UPDATE Units SET ParentUnitID = %d WHERE UnitID = %d", Id("F2"), Id("F1")));
    // The walk goes from file to F2 to F1, whose parent is now F2 again. It stops there, and D is
    // no longer reached.
    EXPECT_EQ(Db.GetAncestors(Id("file"), false), (UnitIdList{Id("F2"), Id("F1")}));
    // F1 is now also a child of F2, but as the starting point it is not listed among its own
    // descendants.
    EXPECT_EQ(Sorted(Db.GetDescendants(Id("F1"), false)), Sorted({Id("F2"), Id("file"), Id("a")}));
    EXPECT_EQ(Db.GetUnitPath(Id("F1")), (UnitIdList{S, Id("F2")}));
    Db.DeleteUnit(Id("F1"));
    // The delete takes F1, F2, file and a. D stays because F1 no longer hangs below it.
    EXPECT_EQ(Value("SELECT group_concat(UnitName) FROM Units"), "D");
}

TEST_F(Units, VeryDeepChainsAreWalkedWithoutRecursion)
{
    const int storage = Db.AddStorage("S", "");
    const int top = Db.AddUnit(UnitType::Folder, "top", "", 1, storage, 0, {}, 0, {}, {}, 0, true);
    // A walk calling itself once per level would need 20000 nested calls here.
    constexpr int depth = 20000;
    // Row n gets the id top + n and the parent top + n - 1, so the first hangs below "top" and the
    // deepest has the id top + 20000. One statement builds the whole chain.
    Db.Execute(wxString::Format("WITH RECURSIVE Chain(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM Chain WHERE n < %d) "
                                "INSERT INTO Units(UnitID, UnitName, UnitType, StorageID, ParentUnitID, CategoryID) "
                                "SELECT %d + n, 'level', 'D', %d, %d + n - 1, 1 FROM Chain",
                                depth, top, storage, top));
    // The deepest unit has the 19999 chain rows above it and "top" itself, which makes 20000. Seen
    // from "top", the descendants are the 20000 chain rows.
    EXPECT_EQ(Db.GetAncestors(top + depth, false).size(), size_t{depth});
    EXPECT_EQ(Db.GetDescendants(top, false).size(), size_t{depth});
}

TEST_F(Units, InsertFormsWriteOnlyTheirColumns)
{
    const int storage = Db.AddStorage("S", "");
    const DateTime created{2020, 2, 29, 23, 59, 58};
    // Single-digit parts show that each is padded with a zero, as in 2021-01-02 03:04:05. Without
    // it the stored text would not sort by time.
    const DateTime modified{2021, 1, 2, 3, 4, 5};
    // The last argument tells a top-level unit from one below it, and together with the type
    // decides which columns are written. The calls pass values for columns that should stay unset,
    // so that a column written by mistake shows up.
    const int top = Db.AddUnit(UnitType::Folder, "top", "", 1, storage, 0, {}, 0, created, modified, 0, true);
    const int folder =
        Db.AddUnit(UnitType::Folder, "sub", "ignored", 1, storage, top, 7, 99, created, modified, 5, false);
    const int file = Db.AddUnit(UnitType::File, "f", "ignored", 1, storage, folder, 7, 99, created, modified, 5, false);
    const int topFile = Db.AddUnit(UnitType::File, "t", "top notes", 1, storage, 0, {}, 12, created, modified, 0, true);
    // Reads the raw columns as text, with NULL spelled out, since the getters would not tell NULL
    // from 0 or from empty. front() needs the unit to exist.
    const auto row = [&](int unit) {
        return Rows(wxString::Format("SELECT UnitNotes, UnitType, ParentUnitID, UnitSize, DateCreated, DateModified, "
                                     "DiscInfoID, UnitInfoID, SubfilesNumber, SubfoldersNumber FROM Units "
                                     "WHERE UnitID = %d",
                                     unit))
            .front();
    };
    // A top-level folder has no parent and stores the given 0 as its DiscInfoID. Its dates are
    // left out although they were passed.
    EXPECT_EQ(row(top), (std::vector<std::string>{"NULL", "D", "NULL", "0", "NULL", "NULL", "0", "NULL", "0", "0"}));
    // A folder below the top level drops the notes, the 7, the size 99, both dates and the 5.
    EXPECT_EQ(row(folder), (std::vector<std::string>{"NULL", "D", std::to_string(top), "0", "NULL", "NULL", "NULL",
                                                     "NULL", "0", "0"}));
    // A file below the top level keeps its size, its dates and the 7 as UnitInfoID, but drops the
    // notes and the 5.
    EXPECT_EQ(row(file), (std::vector<std::string>{"NULL", "F", std::to_string(folder), "99", "2020-02-29 23:59:58",
                                                   "2021-01-02 03:04:05", "NULL", "7", "0", "0"}));
    // A top-level file keeps its notes as well, and its DiscInfoID is the 0 passed in.
    EXPECT_EQ(row(topFile), (std::vector<std::string>{"top notes", "F", "NULL", "12", "2020-02-29 23:59:58",
                                                      "2021-01-02 03:04:05", "0", "NULL", "0", "0"}));
    EXPECT_EQ(Db.GetFileProperties(file).DateModified, "2021-01-02 03:04:05");
}

TEST_F(Units, FilesBelowTheTopLevelStoreTheirNameAsTypedAcrossReopens)
{
    const int storage = Db.AddStorage("S", "");
    const int top = Db.AddUnit(UnitType::Folder, "top", "", 1, storage, 0, {}, 0, {}, {}, 0, true);
    wxString name = wxString::FromUTF8("it's \"x\"; DROP TABLE Units; -- \xd0\xbf");
    // The text after the NUL must survive: the name reads back with "end" joined directly to the
    // rest, not cut off before it.
    name += wxUniChar(0);
    name += "end";
    const int first = Db.AddUnit(UnitType::File, name, "", 1, storage, top, {}, 1, {}, {}, 0, false);
    Db.Close();
    Db.Open(Path, false);
    // The same kind of insert has to work again on the reopened connection and go on with the next
    // id.
    const int second = Db.AddUnit(UnitType::File, "second", "", 1, storage, top, {}, 2, {}, {}, 0, false);
    EXPECT_EQ(Db.GetFileProperties(first).UnitName, wxString::FromUTF8("it's \"x\"; DROP TABLE Units; -- \xd0\xbf"
                                                                       "end"));
    EXPECT_EQ(Db.GetFileProperties(second).UnitName, "second");
    EXPECT_EQ(second, first + 1);
}

TEST_F(Units, DiscPropertiesShowTheMediumAndTheSerialAsDigits)
{
    const int storage = Db.AddStorage("S", "");
    // The serial is 2^32 - 1, the largest unsigned 32-bit value, and the size is beyond 32 bits.
    // Neither may be narrowed or turn negative on its way through the database.
    const int info = Db.AddDiscInfo({"MY 'DISC'", 4294967295u, 4700000000});
    const int disc = Db.AddUnit(UnitType::Disc, "My disc", "notes", 1, storage, 0, {}, 0, {}, {}, info, true);
    // With true as the last argument the totals also go into the storage, together with the disc
    // itself.
    Db.SetUnitTotals(disc, 10, 2, 4096, true);
    const DiscProperties properties = Db.GetDiscProperties(disc);
    // Two sizes exist for a disc: DiscProperties gives that of the medium, 4700000000, and the
    // unit's row gives the sum of its contents, 4096.
    EXPECT_EQ(properties.Size, 4700000000);
    EXPECT_EQ(properties.SerialNumber, "4294967295");
    EXPECT_EQ(properties.Label, "MY 'DISC'");
    EXPECT_EQ(properties.UnitNotes, "notes");
    EXPECT_EQ(properties.SubfilesNumber, 10);
    EXPECT_EQ(properties.SubfoldersNumber, 2);
    EXPECT_EQ(Db.GetUnit(disc).Size, 4096);
    const StorageProperties totals = Db.GetStorageProperties(storage);
    EXPECT_EQ((std::vector<int64_t>{totals.FilesNumber, totals.FoldersNumber, totals.DiscsNumber, totals.StorageSize}),
              (std::vector<int64_t>{10, 2, 1, 4096}));
}

TEST_F(Units, ZeroTotalsLeaveTheRowButTheRootStillCountsInItsStorage)
{
    const int storage = Db.AddStorage("S", "");
    const int root = Db.AddUnit(UnitType::Folder, "root", "", 1, storage, 0, {}, 0, {}, {}, 0, true);
    const int sub = Db.AddUnit(UnitType::Folder, "sub", "", 1, storage, root, {}, 0, {}, {}, 0, false);
    const std::string before = Snapshot();
    // All totals are zero and the unit is not a root, so not a single row may change.
    Db.SetUnitTotals(sub, 0, 0, 0, false);
    EXPECT_EQ(Snapshot(), before);
    Db.SetUnitTotals(root, 0, 1, 0, true);
    const StorageProperties totals = Db.GetStorageProperties(storage);
    // One folder reported below the root plus the root itself makes 2.
    EXPECT_EQ(totals.FoldersNumber, 2);
    EXPECT_EQ(totals.FilesNumber + totals.DiscsNumber + totals.StorageSize, 0);
}

TEST_F(Units, NamesAndNotesRoundTrip)
{
    AddDeepDisc();
    // Quotes, a semicolon and a comment mark must stay plain text, as must the percent sign,
    // underscore and backslash that patterns treat specially. The check mark needs three bytes in
    // UTF-8.
    const wxString name = wxString::FromUTF8("it's \"x\"; DELETE FROM Units; -- 100%_\\ \xe2\x9c\x93");
    Db.RenameUnit(Id("file"), name);
    Db.SetUnitNotes(Id("file"), name);
    EXPECT_EQ(Db.GetFileProperties(Id("file")).UnitName, name);
    EXPECT_EQ(Db.GetFileProperties(Id("file")).UnitNotes, name);
    Db.SetUnitNotes(Id("file"), "");
    // Emptying a unit's notes stores NULL, unlike UpdateStorage, which keeps empty text.
    EXPECT_EQ(Value(wxString::Format("SELECT typeof(UnitNotes) FROM Units WHERE UnitID = %d", Id("file"))), "null");
    // D, F1, F2, file and a are all still there, so the DELETE inside the name was not run.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units"), "5");
}

TEST_F(Units, SettingACategoryChangesOnlyThatUnit)
{
    AddDeepDisc();
    Db.SetUnitCategory(Id("F1"), BuiltInCategory::Film);
    EXPECT_EQ(Db.GetUnit(Id("F1")).CategoryId, BuiltInCategory::Film);
    // F1 has units both above and below it, and 2 is the id of Film. A count of 1 shows that the
    // category spread neither up nor down.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units WHERE CategoryID = 2"), "1");
}

TEST_F(Units, TotalsStayRightThroughAddsDeletesAndMovesAtEveryDepth)
{
    const int a = Db.AddStorage("A", "");
    const int b = Db.AddStorage("B", "");
    const auto ids = AddTree(
        a, DiscNode("disc", {FolderNode("music", {FolderNode("album", {FileNode("1.mp3", 100), FileNode("2.mp3", 200)}),
                                                  FileNode("cover.jpg", 50), FolderNode("emptyInside")}),
                             FileNode("readme", 7)}));
    const auto folder =
        AddTree(a, FolderNode("photos", {FolderNode("2020", {FileNode("p1.jpg", 1000)}), FileNode("p2.jpg", 2000)}));
    AddTree(a, FileNode("loose.txt", 3));
    AddTree(b, FolderNode("emptyTop"));
    AddTree(b, DiscNode("emptyDisc"));
    // The check is repeated after each step, so a failure points at the operation that caused it.
    ExpectTotalsMatchUnits();

    Db.DeleteUnit(ids.at("2.mp3"));  // a file at depth three
    ExpectTotalsMatchUnits();
    Db.DeleteUnit(ids.at("album"));  // a folder at depth two
    ExpectTotalsMatchUnits();
    // "photos" takes three files' worth of levels along: p2.jpg directly inside and p1.jpg one
    // folder deeper, 3000 bytes in all, which leave A and arrive in B.
    Db.MoveUnit(folder.at("photos"), b);
    ExpectTotalsMatchUnits();
    Db.MoveUnit(ids.at("disc"), b);
    ExpectTotalsMatchUnits();
    Db.DeleteUnit(folder.at("2020"));
    ExpectTotalsMatchUnits();
    Db.DeleteUnit(ids.at("disc"));
    ExpectTotalsMatchUnits();
    // B ends with p2.jpg as its one file of 2000 bytes, the folders photos and emptyTop, and the
    // disc emptyDisc.
    EXPECT_EQ(Value("SELECT FilesNumber || ',' || FoldersNumber || ',' || DiscsNumber || ',' || StorageSize "
                    "FROM Storages WHERE StorageID = " +
                    std::to_string(b)),
              "1,2,1,2000");
}

TEST_F(Units, DeletingAFolderInADiscLowersEveryTotalByItsShare)
{
    const int storage = Db.AddStorage("S", "");
    const auto ids = AddTree(storage, DiscNode("disc", {FolderNode("folder", {FileNode("1", 100), FileNode("2", 100),
                                                                              FolderNode("sub", {FileNode("3", 100)})}),
                                                        FileNode("other", 1)}));
    // The disc held 4 files, 2 folders and 301 bytes. The deleted folder accounts for 3 files,
    // itself and "sub", and 300 bytes, which leaves 1 file, no folder and 1 byte.
    Db.DeleteUnit(ids.at("folder"));
    const DiscProperties disc = Db.GetDiscProperties(ids.at("disc"));
    EXPECT_EQ(disc.SubfilesNumber, 1);
    EXPECT_EQ(disc.SubfoldersNumber, 0);
    EXPECT_EQ(Db.GetUnit(ids.at("disc")).Size, 1);
    const StorageProperties totals = Db.GetStorageProperties(storage);
    EXPECT_EQ((std::vector<int64_t>{totals.FilesNumber, totals.FoldersNumber, totals.DiscsNumber, totals.StorageSize}),
              (std::vector<int64_t>{1, 0, 1, 1}));
    EXPECT_EQ(Value("SELECT group_concat(UnitName) FROM Units"), "disc,other");
}

TEST_F(Units, AddingAndDeletingADiscRestoresTheStorage)
{
    const int storage = Db.AddStorage("S", "");
    AddTree(storage, FileNode("kept", 5));
    const StorageProperties before = Db.GetStorageProperties(storage);
    const int disc = AddTree(storage, DiscNode("disc", {FolderNode("f", {FileNode("x", 9)})})).at("disc");
    Db.DeleteUnit(disc);
    // Comparing whole properties also shows that the file "kept" is still counted.
    EXPECT_EQ(Db.GetStorageProperties(storage), before);
}

TEST_F(Units, DiscWithoutItsDiscInfoRowKeepsStorageTotalsRight)
{
    const int a = Db.AddStorage("A", "");
    const int b = Db.AddStorage("B", "");
    const auto one = AddTree(a, DiscNode("one", {FolderNode("f", {FileNode("x", 9)}), FileNode("y", 1)}));
    const auto two = AddTree(a, DiscNode("two", {FileNode("z", 4)}));
    // Both discs now refer to a disc information row that is gone. Moving and deleting them still
    // has to count them as discs.
    Db.Execute("DELETE FROM DiscInfo");
    Db.MoveUnit(one.at("one"), b);
    ExpectTotalsMatchUnits();
    Db.DeleteUnit(one.at("one"));
    Db.DeleteUnit(two.at("two"));
    ExpectTotalsMatchUnits();
    // Both discs are gone, one from each storage, so any leftover in either would make the sum
    // differ from zero.
    EXPECT_EQ(Value("SELECT SUM(FilesNumber + FoldersNumber + DiscsNumber + StorageSize) FROM Storages"), "0");
}

TEST_F(Units, OnlyTopLevelUnitsMove)
{
    AddDeepDisc();
    const int other = Db.AddStorage("other", "");
    const std::string before = Snapshot();
    // All three have a parent unit, and such units are left where they are without an error.
    for (const char* name : {"F1", "F2", "file"})
        Db.MoveUnit(Id(name), other);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Units, MovingToTheSameStorageChangesNothing)
{
    AddDeepDisc();
    const std::string before = Snapshot();
    Db.MoveUnit(Id("D"), S);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Units, MovedUnitsBelongToTheirNewStorage)
{
    const int a = Db.AddStorage("A", "");
    const int b = Db.AddStorage("B", "");
    const auto ids = AddTree(a, FolderNode("docs", {FolderNode("deep", {FileNode("report.txt", 10)})}));
    Db.MoveUnit(ids.at("docs"), b);
    SearchCriteria criteria;
    criteria.Name = "report";
    // Restricting the search to the new storage shows that the file two levels below the moved
    // folder changed its storage too, not just the folder.
    criteria.StorageId = b;
    criteria.CategoryId = -1;
    ASSERT_EQ(Db.Search(criteria).size(), 1u);
    // Deleting a storage goes by the storage id of the units, so one left behind with the old id
    // would vanish here.
    Db.DeleteStorage(a);
    EXPECT_EQ(Db.GetUnitPath(ids.at("report.txt")), (UnitIdList{b, ids.at("docs"), ids.at("deep")}));
    EXPECT_EQ(Db.GetStorageProperties(b).FilesNumber, 1);
}

TEST_F(Units, FailureInTheMiddleOfADeleteOrMoveLeavesEveryRowAsBefore)
{
    AddDeepDisc();
    const int other = Db.AddStorage("other", "");
    // Each case breaks a different step: a delete at a unit inside the tree, the change of storage
    // at a file deep in the disc, or the new storage's totals. Rows changed before that step have
    // to be put back.
    const struct
    {
        const char* Trigger;
        std::string Condition;
        std::function<void()> Operation;
    } cases[] = {
        {"DELETE ON Units", "OLD.UnitName = 'F2'", [&] { Db.DeleteUnit(Id("D")); }},
        {"DELETE ON Units", "OLD.UnitName = 'file'", [&] { Db.DeleteUnit(Id("F1")); }},
        {"UPDATE OF StorageID ON Units", "OLD.UnitName = 'file'", [&] { Db.MoveUnit(Id("D"), other); }},
        {"UPDATE ON Storages", "NEW.StorageID = " + std::to_string(other), [&] { Db.MoveUnit(Id("D"), other); }},
    };
    for (const auto& c : cases)
    {
        FailOn(c.Trigger, c.Condition);
        // Taken anew in each case, so that a case is compared with its own starting state.
        const std::string before = Snapshot();
        EXPECT_STREQ(CatalogueErrorOf(c.Operation).what(), "injected failure") << c.Trigger << " " << c.Condition;
        EXPECT_EQ(Snapshot(), before) << c.Trigger << " " << c.Condition;
        // The trigger has to go before the next round, which should fail only at its own step.
        Db.Execute("DROP TRIGGER InjectedFailure");
    }
}
