/*
 * Checks the storage rows of a catalogue: listing, expandability, text round trips, date of
 * adding, totals and deletion. Each test changes data through Db, or its own wrapper in the date
 * test, and reads it back through the getters. Where a getter hides a difference, such as null
 * against empty text, Value runs plain SQL instead. Trees of units are hung into a storage with
 * AddTree, and the ids it returns are looked up by unit name.
 */
#include "CatalogueFixture.h"
#include "SqlLiterals.h"

#include <cstdlib>
#include <filesystem>

namespace
{
class Storages : public CatalogueTest
{
};
}

TEST_F(Storages, ListFollowsTheOrderOfAddingOrTheNameWhenAlphabetical)
{
    EXPECT_TRUE(Db.GetStorages().empty());
    // Adding "b" before "A" makes the order of adding differ from the order of names, so the two
    // listings below cannot be mistaken for each other.
    for (const char* name : {"b", "A", "c"})
        Db.AddStorage(name, "");
    EXPECT_EQ(NamesOf(Db.GetStorages()), (std::vector<wxString>{"b", "A", "c"}));
    Db.SetAlphabeticalOrder(true);
    EXPECT_EQ(NamesOf(Db.GetStorages()), (std::vector<wxString>{"A", "b", "c"}));
    const UnitRow first = Db.GetStorages().front();
    EXPECT_EQ(first.Type, UnitType::Storage);
    EXPECT_EQ(first.CategoryId, 0);
    EXPECT_EQ(first.Size, 0);
}

TEST_F(Storages, OnlyDiscsAndFoldersMakeAStorageExpandable)
{
    const int files = Db.AddStorage("files", "");
    const int withFolder = Db.AddStorage("folder", "");
    const int withDisc = Db.AddStorage("disc", "");
    AddTree(files, FileNode("a.txt", 10));
    AddTree(withFolder, FolderNode("empty"));
    AddTree(withDisc, DiscNode("CD"));
    // Only the storage holding a lone file is expected to be false. The folder and the disc are
    // empty, so their mere presence makes a storage expandable.
    for (const UnitRow& row : Db.GetStorages())
        EXPECT_EQ(row.HasSubfolders, row.Id != files) << row.Name;
    const StorageProperties onlyFiles = Db.GetStorageProperties(files);
    EXPECT_EQ(onlyFiles.FilesNumber, 1);
    EXPECT_EQ(onlyFiles.FoldersNumber + onlyFiles.DiscsNumber, 0);
}

TEST_F(Storages, NamesAndNotesRoundTripAndEmptyNotesReadEmpty)
{
    const wxString name =
        wxString::FromUTF8("Shelf 'A'; DROP TABLE Storages; -- \xd0\xbf\xd0\xbe\xd0\xbb\xd0\xba\xd0\xb0");
    const int storage = Db.AddStorage(name, "");
    // AddStorage writes empty notes as NULL, while UpdateStorage further down writes them as empty
    // text. The getter reads both as an empty string.
    EXPECT_EQ(Value("SELECT typeof(StorageNotes) FROM Storages"), "null");
    EXPECT_EQ(Db.GetStorageProperties(storage).StorageName, name);
    EXPECT_EQ(Db.GetStorageProperties(storage).StorageNotes, "");

    StorageProperties properties = Db.GetStorageProperties(storage);
    properties.StorageName = "Box \"2\"";
    properties.StorageNotes = "";
    properties.FilesNumber = 99;  // not written
    Db.UpdateStorage(storage, properties);
    // Type and number are joined into one value: "text" shows that the empty notes were written as
    // text, "0" that the 99 was ignored.
    EXPECT_EQ(Value("SELECT typeof(StorageNotes) || FilesNumber FROM Storages"), "text0");
    EXPECT_EQ(Db.GetStorageProperties(storage).StorageName, "Box \"2\"");

    properties.StorageNotes = "it's\nmultiline";
    Db.UpdateStorage(storage, properties);
    EXPECT_EQ(Db.GetStorageProperties(storage).StorageNotes, "it's\nmultiline");
    Db.RenameStorage(storage, "100% _real_");
    EXPECT_EQ(Db.GetStorages().front().Name, "100% _real_");

    // A NUL inside a text is left out and never cuts the statement short.
    const int other = Db.AddStorage(wxString("x\0y", 3), "notes");
    EXPECT_EQ(Db.GetStorageProperties(other).StorageName, "xy");
    EXPECT_EQ(Db.GetStorageProperties(other).StorageNotes, "notes");

    // A value that UTF-8 cannot hold is stored as U+FFFD and never empties the statement.
    wxString beyondUnicode = "z";
    // 0x110000 is one past the last Unicode code point, 0x10FFFF.
    beyondUnicode.append(1, static_cast<wchar_t>(0x110000));
    const int third = Db.AddStorage(beyondUnicode, "");
    // A new id shows that a row was really inserted, not that the previous id was handed out
    // again.
    EXPECT_NE(third, other);
    EXPECT_EQ(Db.GetStorageProperties(third).StorageName, wxString::FromUTF8("z\xEF\xBF\xBD"));
}

TEST_F(Storages, DateAddedIsTheLocalTimeOfTheInsertShownUnchanged)
{
    setenv("TZ", "Asia/Kathmandu", 1);  // +05:45: far from UTC in any season
    tzset();
    TestFolder folder;
    std::filesystem::copy_file(TemplatePath(), folder / "tz.db3");
    CSqliteWrapper db;
    db.Open(folder / "tz.db3", false);
    const DateTime before = LocalTime::Now();
    const int storage = db.AddStorage("Shelf", "");
    const DateTime after = LocalTime::Now();
    const wxString added = db.GetStorageProperties(storage).DateAdded;
    // The zone is put back before the ASSERT below, which may leave the test early and would carry
    // the changed zone into later tests of this process.
    unsetenv("TZ");
    tzset();

    ASSERT_EQ(added.length(), 19u) << added;
    // Mid skips the literal's first character and keeps the 19 of date and time. With year first
    // and fixed widths, text order is time order, so plain string comparison works.
    const wxString low = SqlDateLiteral(before).Mid(1, 19);
    const wxString high = SqlDateLiteral(after).Mid(1, 19);
    EXPECT_TRUE(low <= added && added <= high) << low << " " << added << " " << high;
}

TEST_F(Storages, FileAddedDirectlyRaisesOnlyFilesAndSize)
{
    const int storage = Db.AddStorage("Shelf", "");
    Db.AddFileToStorageTotals(storage, 1000);
    const StorageProperties properties = Db.GetStorageProperties(storage);
    EXPECT_EQ(properties.FilesNumber, 1);
    EXPECT_EQ(properties.StorageSize, 1000);
    EXPECT_EQ(properties.FoldersNumber, 0);
    EXPECT_EQ(properties.DiscsNumber, 0);
    Db.AddFileToStorageTotals(storage, int64_t{5} << 40);  // sizes beyond 32 bits
    EXPECT_EQ(Db.GetStorageProperties(storage).StorageSize, (int64_t{5} << 40) + 1000);
}

TEST_F(Storages, DeletingAStorageRemovesItsUnitsAtEveryDepthAndNoOthers)
{
    const int a = Db.AddStorage("A", "");
    const int b = Db.AddStorage("B", "");
    AddTree(a, DiscNode("disc", {FolderNode("f1", {FolderNode("f2", {FileNode("deep", 5)})})}));
    // "moved" starts in B and is then moved to A, so the delete has to go by the storage a unit is
    // in now, down to the file "m".
    const int moved = AddTree(b, FolderNode("moved", {FileNode("m", 7)})).at("moved");
    Db.MoveUnit(moved, a);
    AddTree(b, FolderNode("stays", {FileNode("s", 3)}));

    Db.DeleteStorage(a);
    EXPECT_EQ(NamesOf(Db.GetStorages()), std::vector<wxString>{"B"});
    EXPECT_EQ(Value("SELECT group_concat(UnitName) FROM Units"), "stays,s");
    EXPECT_EQ(Db.GetStorageProperties(a), StorageProperties());
}

TEST_F(Storages, FailedStorageDeleteKeepsTheStorageAndItsUnits)
{
    const int storage = Db.AddStorage("A", "");
    AddTree(storage, FolderNode("f", {FileNode("x", 1)}));
    // The failure hits the units, and the storage row must survive along with them: the delete is
    // all or nothing.
    FailOn("DELETE ON Units");
    const std::string before = Snapshot();
    EXPECT_STREQ(CatalogueErrorOf([&] { Db.DeleteStorage(storage); }).what(), "injected failure");
    EXPECT_EQ(Snapshot(), before);
}
