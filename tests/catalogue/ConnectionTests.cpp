/*
 * Tests how CSqliteWrapper opens, holds and closes a catalogue and how its transactions behave, on
 * real SQLite files. The first tests make their own wrapper and, where they need files, fill a
 * TestFolder with copies of the template or databases from MakeDatabase. The later ones share the
 * wrapper Db of the CatalogueConnection fixture. Expected failures go through CatalogueErrorOf,
 * which hands back the error so that its code, text, fatal flag and source file can be compared.
 */
#include "CatalogueFixture.h"

#include "ProductVersion.h"
#include "platform/Translations.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <thread>
#include <wx/init.h>
#include <wx/translation.h>

namespace
{
std::string BaseName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

/// A database file made with the library alone, holding what the statements create.
void MakeDatabase(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file and opens an existing one, so this helper both makes new
    // databases and alters copies of the template. A failed ASSERT returns from this function
    // alone; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
}

// Open gets false for its fatal flag here, yet the errors have to be fatal: the flag covers the
// library's own open, which succeeds on these files because SQLite does not read their content
// until a statement needs it. The failures come from what Open runs afterwards.
TEST(CatalogueOpen, FileThatIsNoCatalogueFailsFatallyInTheOpenStatements)
{
    TestFolder folder;
    folder.WriteFile("notes.txt", "These are not the tables you are looking for.\n");
    MakeDatabase(folder / "other.db3", "CREATE TABLE Unrelated(x)");
    // Catalogues with a table's name taken by a view or a virtual table.
    const auto catalogueWith = [&](const std::string& name, const char* sql) {
        std::filesystem::copy_file(TemplatePath(), folder / name);
        MakeDatabase(folder / name, sql);
    };
    // SQLite ignores ASCII case in table names, so the view units takes the place of the dropped
    // Units.
    catalogueWith("view.db3", "DROP TABLE Units; CREATE VIEW units AS SELECT * FROM Storages");
    catalogueWith("virtual.db3", "DROP TABLE FileExtensions; "
                                 "CREATE VIRTUAL TABLE FileExtensions USING fts5(Extension, CategoryID)");
    // A null Message leaves the text unchecked; the code and the fatal flag are still compared.
    const struct
    {
        std::string File;
        int Code;
        const char* Message;
    } cases[] = {
        {"missing.db3", SQLITE_ERROR, "no such table: Categories"},
        {"other.db3", SQLITE_ERROR, "no such table: Categories"},
        {"notes.txt", SQLITE_NOTADB, nullptr},
        {"view.db3", SQLITE_NOTADB, nullptr},
        {"virtual.db3", SQLITE_NOTADB, nullptr},
    };
    for (const auto& c : cases)
    {
        CSqliteWrapper db;
        const CSqliteWrapperError error = CatalogueErrorOf([&] { db.Open(folder / c.File, false); });
        EXPECT_EQ(error.GetCode(), c.Code) << c.File;
        if (c.Message != nullptr)
        {
            EXPECT_STREQ(error.what(), c.Message) << c.File;
        }
        EXPECT_TRUE(error.IsFatal()) << c.File;
    }
    // Opening a path that does not exist creates the file, which is why missing.db3 fails for want
    // of a table and not with SQLITE_CANTOPEN.
    EXPECT_TRUE(std::filesystem::exists(folder / "missing.db3"));
}

// The folder no/such does not exist, so the library cannot create the file and its own open fails.
// The caller's flag decides whether that error is fatal; the statement run afterwards is fatal for
// both values.
TEST(CatalogueOpen, FailedLibraryOpenFollowsTheCallersFlagAndLaterStatementsStillFailWithAText)
{
    TestFolder folder;
    for (const bool fatal : {false, true})
    {
        CSqliteWrapper db;
        const CSqliteWrapperError error = CatalogueErrorOf([&] { db.Open(folder / "no/such/folder.db3", fatal); });
        EXPECT_EQ(error.GetCode(), SQLITE_CANTOPEN);
        EXPECT_EQ(error.IsFatal(), fatal);
        EXPECT_EQ(BaseName(error.GetFile()), "SqliteWrapper.cpp");
        EXPECT_GT(error.GetLine(), 0);

        // The failed handle is kept; the library gives no text for statements on it.
        const CSqliteWrapperError later = CatalogueErrorOf([&] { db.Execute("SELECT 1"); });
        EXPECT_NE(later.GetCode(), SQLITE_OK);
        EXPECT_STRNE(later.what(), "");
        EXPECT_TRUE(later.IsFatal());
    }
}

// Open is never called on this wrapper, so each operation has to stop at the same check, whatever
// its arguments. The table is written by hand: a new operation needs its own entry.
TEST(CatalogueOpen, EveryOperationWithoutACatalogueFailsWithTheNotOpenError)
{
    CSqliteWrapper db;
    wxString text;
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"Execute", [&] { db.Execute("SELECT 1"); }},
        {"Execute<T>", [&] { db.Execute("SELECT 1", &text, ReadTextRow); }},
        {"BeginTransaction", [&] { db.BeginTransaction(); }},
        {"CommitTransaction", [&] { db.CommitTransaction(); }},
        {"RollbackTransaction", [&] { db.RollbackTransaction(); }},
        {"ExecuteAll", [&] { db.ExecuteAll({"SELECT 1"}); }},
        {"Vacuum", [&] { db.Vacuum(); }},
        {"GetDatabaseVersion", [&] { db.GetDatabaseVersion(); }},
        {"LoadCategories", [&] { db.LoadCategories(); }},
        {"AddExtension", [&] { db.AddExtension("xyz", 2); }},
        {"SetExtensionCategory", [&] { db.SetExtensionCategory("a.xyz", 2); }},
        {"AddCategory", [&] { db.AddCategory("Books"); }},
        {"DeleteCategory", [&] { db.DeleteCategory(5); }},
        {"AddMusicInfo", [&] { db.AddMusicInfo(MusicInfo()); }},
        {"GetFilmInfo", [&] { db.GetFilmInfo(1); }},
        {"GetStorages", [&] { db.GetStorages(); }},
        {"AddStorage", [&] { db.AddStorage("Shelf", ""); }},
        {"DeleteStorage", [&] { db.DeleteStorage(1); }},
        {"GetChildUnits", [&] { db.GetChildUnits(1, true); }},
        {"GetUnitPath", [&] { db.GetUnitPath(1); }},
        {"AddUnit", [&] { db.AddUnit(UnitType::File, "a", "", 1, 1, 0, {}, 0, {}, {}, 0, true); }},
        {"SetUnitTotals", [&] { db.SetUnitTotals(1, 1, 0, 10, true); }},
        {"MoveUnit", [&] { db.MoveUnit(1, 2); }},
        {"DeleteUnit", [&] { db.DeleteUnit(1); }},
        {"Search", [&] { db.Search(SearchCriteria()); }},
        {"FindSameDiscs", [&] { db.FindSameDiscs(true, false, false, DiscInformation()); }},
    };
    for (const auto& [name, operation] : operations)
    {
        const CSqliteWrapperError error = CatalogueErrorOf(operation);
        // 0 is SQLITE_OK, a code no failed SQLite call returns, so it marks an error raised by the
        // wrapper itself.
        EXPECT_EQ(error.GetCode(), 0) << name;
        EXPECT_STREQ(error.what(), "Database is inaccessible") << name;
        EXPECT_TRUE(error.IsFatal()) << name;
    }
}

TEST(CatalogueOpen, NotOpenTextIsInTheUsersLanguage)
{
    const char* saved = std::getenv("LC_ALL");
    // setenv may invalidate the pointer from getenv, so the value is copied first; afterwards
    // saved serves only to tell set from unset.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    wxInitializer library;
    Translations::Load();
    CSqliteWrapper db;
    const CSqliteWrapperError error = CatalogueErrorOf([&] { db.Vacuum(); });
    // This removes the loaded translations, so later tests get the untranslated text. It runs
    // before the comparison, as does the reset of LC_ALL, on an error already taken.
    wxTranslations::Set(nullptr);
    if (saved != nullptr)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(wxString::FromUTF8(error.what()), wxString::FromUTF8("\xd0\x91\xd0\xb0\xd0\xb7\xd0\xb0 "
                                                                   "\xd0\xb4\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd1\x85 "
                                                                   "\xd0\xbd\xd0\xb5\xd0\xb4\xd0\xbe\xd1\x81\xd1\x82"
                                                                   "\xd1\x83\xd0\xbf\xd0\xbd\xd0\xb0"));
}

// The plain Execute does its check in the source file, the template overload with a row reader in
// the header; the recorded file name tells the two apart.
TEST(CatalogueOpen, ErrorsNameTheCheckThatFoundThem)
{
    CSqliteWrapper db;
    wxString text;
    EXPECT_EQ(BaseName(CatalogueErrorOf([&] { db.Execute("SELECT 1"); }).GetFile()), "SqliteWrapper.cpp");
    EXPECT_EQ(BaseName(CatalogueErrorOf([&] { db.Execute("SELECT 1", &text, ReadTextRow); }).GetFile()),
              "SqliteWrapper.h");
}

TEST(CatalogueOpen, CloseTwiceAndReopenAnotherFile)
{
    TestFolder folder;
    std::filesystem::copy_file(TemplatePath(), folder / "a.db3");
    std::filesystem::copy_file(TemplatePath(), folder / "b.db3");
    CSqliteWrapper db;
    db.Open(folder / "a.db3", false);
    db.AddStorage("only in a", "");
    // Open on a wrapper that is already open has to leave the first file. The storage just added
    // to a.db3 is the marker: an empty list shows that b.db3 is being read.
    db.Open(folder / "b.db3", false);
    EXPECT_TRUE(db.GetStorages().empty());
    db.Close();
    EXPECT_NO_THROW(db.Close());
    EXPECT_EQ(CatalogueErrorOf([&] { db.GetStorages(); }).GetCode(), 0);
}

class CatalogueConnection : public CatalogueTest
{
};

TEST_F(CatalogueConnection, ConnectionDistrustsTheFile)
{
    EXPECT_EQ(Value("PRAGMA trusted_schema"), "0");
    EXPECT_EQ(Value("PRAGMA temp_store"), "2");
    // Defensive: the schema cannot be rewritten through writable_schema.
    Db.Execute("PRAGMA writable_schema = ON");
    EXPECT_NE(
        CatalogueErrorOf([&] { Db.Execute("UPDATE sqlite_master SET sql = 'x' WHERE name = 'Units'"); }).GetCode(), 0);
    EXPECT_NO_THROW(Db.Vacuum());
}

TEST_F(CatalogueConnection, QueryOverTheTimeLimitIsInterrupted_AWriteRunsToItsEnd)
{
    // The recursive query below has no end condition, and COUNT(*) yields no row before it has
    // seen them all, so the limit has to take effect in the middle of a single step.
    Db.SetStatementTimeLimit(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CatalogueErrorOf([&] {
                  wxString count;
                  Db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT COUNT(*) FROM n",
                             &count, ReadTextRow);
              }).GetCode(),
              SQLITE_INTERRUPT);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(200));
    EXPECT_LT(took, std::chrono::seconds(1));

    // A write that takes longer than a query may (a large upgrade or delete) is never cut
    // off, and the query after it has its own time.
    Db.SetStatementTimeLimit(std::chrono::milliseconds(20));
    // Counting 2000000 generated rows makes one small insert outlast the 20 ms limit. The elapsed
    // time is checked as well, because a write that finished sooner would show nothing.
    Db.Execute("CREATE TRIGGER Slow AFTER INSERT ON Storages BEGIN "
               "SELECT COUNT(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < 2000000) SELECT i FROM n); END");
    const auto writeStart = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(Db.AddStorage("Shelf", ""));
    EXPECT_GE(std::chrono::steady_clock::now() - writeStart, std::chrono::milliseconds(20));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Storages"), "1");
    EXPECT_NO_THROW(Db.Vacuum());
}

TEST_F(CatalogueConnection, TemplateHoldsTheBuiltInRowsAndTheProgramsVersion)
{
    const CategoryMap expected = {
        {1, CategoryInfo("Data", false)},
        {2, CategoryInfo("Film", false)},
        {3, CategoryInfo("Music", false)},
        {4, CategoryInfo("Picture", false)},
    };
    EXPECT_EQ(Db.GetCategories(), expected);
    EXPECT_EQ(Db.GetDatabaseVersion(), wxString::Format("%d.%d", ProductVersion::Major, ProductVersion::Minor));
    const std::vector<wxString> film = {"3gp",  "avi", "flv", "m4v", "mkv", "mov",  "mp4",
                                        "mpeg", "mpg", "ogv", "ts",  "vob", "webm", "wmv"};
    const std::vector<wxString> music = {"aac", "aif", "aiff", "ape",  "flac", "m4a", "mp3",
                                         "mpc", "oga", "ogg",  "opus", "wav",  "wma", "wv"};
    const std::vector<wxString> picture = {"bmp", "gif", "jfif", "jpe", "jpeg", "jpg", "png", "tif", "tiff"};
    EXPECT_EQ(Db.GetExtensions(BuiltInCategory::Film), film);
    EXPECT_EQ(Db.GetExtensions(BuiltInCategory::Music), music);
    EXPECT_EQ(Db.GetExtensions(BuiltInCategory::Picture), picture);
    EXPECT_TRUE(Db.GetExtensions(BuiltInCategory::Data).empty());
    // The two texts are joined, not summed: one storage and no units would give "10".
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Storages") + Value("SELECT COUNT(*) FROM Units"), "00");
}

TEST_F(CatalogueConnection, ListingsAndTheDuplicateDiscJoinReadUnitsThroughAnIndex)
{
    struct Case
    {
        const char* Name;
        const char* Query;
        const char* Index;
    };
    // These texts are not read from the wrapper, so a change to its own queries does not reach
    // this test.
    const std::vector<Case> cases = {
        {"top level of a storage",
         "SELECT UnitID FROM Units WHERE StorageID = 1 AND ParentUnitID IS NULL ORDER BY UnitType, UnitID",
         "UnitsTopLevel"},
        {"children", "SELECT UnitID FROM Units WHERE ParentUnitID = 1 ORDER BY UnitType, UnitID", "UnitsByParent"},
        {"descendants",
         "WITH RECURSIVE Subtree(UnitID) AS (SELECT UnitID FROM Units WHERE ParentUnitID = 1 UNION SELECT "
         "Units.UnitID FROM Units INNER JOIN Subtree ON Units.ParentUnitID = Subtree.UnitID) "
         "SELECT UnitID FROM Subtree",
         "UnitsByParent"},
        {"discs of the same serial number",
         "SELECT UnitID FROM Units INNER JOIN DiscInfo ON Units.DiscInfoID = DiscInfo.DiscInfoID "
         "WHERE DiscInfo.SerialNumber = 7",
         "UnitsByDiscInfo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::string plan;
        // The last column of EXPLAIN QUERY PLAN holds the readable step, such as "SEARCH Units
        // USING INDEX UnitsByParent (ParentUnitID=?)".
        for (const std::vector<std::string>& row : Rows(wxString("EXPLAIN QUERY PLAN ") + c.Query))
            plan += row.back() + "\n";
        // The " (" after the name asks for a search with a key, since a walk over a whole index
        // lists no terms, and it also keeps a longer index name with the same beginning from
        // matching.
        EXPECT_NE(plan.find(std::string("INDEX ") + c.Index + " ("), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN Units"), std::string::npos) << plan;
    }
}

TEST_F(CatalogueConnection, TextColumnsKeepTextsThatLookLikeNumbers)
{
    Db.Execute("UPDATE DatabaseVersion SET VersionNumber = '2.10'");
    Db.AddExtension("001", BuiltInCategory::Film);
    Db.Open(Path, false);
    EXPECT_EQ(Db.GetDatabaseVersion(), "2.10");
    EXPECT_EQ(Db.GetFileCategory("backup.001"), BuiltInCategory::Film);
    Db.Execute("DELETE FROM DatabaseVersion");
    EXPECT_EQ(Db.GetDatabaseVersion(), "");
}

// The two calls differ on purpose of contract: a commit with nothing open passes silently, while a
// rollback reports SQLite's error.
TEST_F(CatalogueConnection, CommitWithoutTransactionDoesNothingAndRollbackFails)
{
    EXPECT_NO_THROW(Db.CommitTransaction());
    const CSqliteWrapperError error = CatalogueErrorOf([&] { Db.RollbackTransaction(); });
    EXPECT_EQ(error.GetCode(), SQLITE_ERROR);
    EXPECT_TRUE(error.IsFatal());

    Db.BeginTransaction();
    Db.AddStorage("kept", "");
    Db.CommitTransaction();
    Db.BeginTransaction();
    Db.AddStorage("dropped", "");
    Db.RollbackTransaction();
    // ASSERT ends the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(Db.GetStorages().size(), 1u);
    EXPECT_EQ(Db.GetStorages()[0].Name, "kept");
}

// The first script succeeds as a whole and the second fails at its last statement. The equal
// snapshots show that the scripts share one transaction: the work of the finished script is undone
// too.
TEST_F(CatalogueConnection, ExecuteAllWithAFailingScriptLeavesTheCatalogueAsBefore)
{
    const std::string before = Snapshot();
    const CSqliteWrapperError error = CatalogueErrorOf([&] {
        Db.ExecuteAll({"INSERT INTO Storages(StorageName) VALUES('one'); UPDATE Categories SET Name = 'Films' "
                       "WHERE CategoryID = 2",
                       "INSERT INTO Storages(StorageName) VALUES('two'); INSERT INTO Missing VALUES(1)"});
    });
    EXPECT_EQ(error.GetCode(), SQLITE_ERROR);
    EXPECT_STREQ(error.what(), "no such table: Missing");
    EXPECT_EQ(Snapshot(), before);
    // SQLite refuses BEGIN inside an open transaction, which makes this call a probe for one.
    EXPECT_NO_THROW(Db.BeginTransaction());  // no transaction was left open
    Db.RollbackTransaction();
}

// The COMMIT in the last script ends the transaction that ExecuteAll opened, so nothing is left to
// commit when the scripts are done. That must not count as a failure.
TEST_F(CatalogueConnection, ExecuteAllAcceptsAScriptThatCommitsItself)
{
    Db.ExecuteAll({"INSERT INTO Storages(StorageName) VALUES('one')",
                   "UPDATE DatabaseVersion SET VersionNumber = '2.4'; COMMIT"});
    EXPECT_EQ(Db.GetDatabaseVersion(), "2.4");
    EXPECT_EQ(Db.GetStorages().size(), 1u);
}

// The first script has already committed when the second fails, so a rollback has no transaction
// to end and would fail with an error of its own. The caller has to see the script's error
// instead.
TEST_F(CatalogueConnection, ExecuteAllReportsTheScriptsErrorAfterAScriptEndedTheTransaction)
{
    const CSqliteWrapperError error = CatalogueErrorOf([&] {
        Db.ExecuteAll({"UPDATE DatabaseVersion SET VersionNumber = '2.4'; COMMIT", "INSERT INTO Missing VALUES(1)"});
    });
    EXPECT_STREQ(error.what(), "no such table: Missing");
}
