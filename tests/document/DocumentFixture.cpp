/*
 * Prepares the surroundings of a document under test, builds catalogue files from the template and
 * stages states that need a second process. Files are made and read through short-lived
 * connections apart from the document's, so a test sees what is on the disk and not what the
 * document shows. Since Doc() makes the document only when first called, a test can set options or
 * enter a forked child before it exists. The two writer helpers fork and check the files left
 * behind, while the namespace helpers run a whole test body in a child and turn its exit status
 * into the result.
 */
#include "DocumentFixture.h"

#include "foundation/Options.h"
#include "support/DefaultOptions.h"

#include <filesystem>
#include <grp.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Options loads the data folder once per process, so one home serves every test.
const TestHome Home;
}

DocumentTest::DocumentTest()
    : Installed(Temp / "installed/")
{
    // This creates the installed folder as well, which the copy below needs.
    std::filesystem::create_directories(Installed + "Updates");
    std::filesystem::copy_file(TemplatePath(), Installed + "empty.db3");
    RestoreDefaultOptions();
    // The data folder outlives the test, so the log of an earlier one would show up in LogText().
    // Removing a file that does not exist is no error.
    std::filesystem::remove(Options::GetDataFolder() + "log.txt");
    InterfaceHooks::Install(&Hooks);
}

DocumentTest::~DocumentTest()
{
    // The document must go while the hooks are still installed. Left to the members' own
    // destruction, it would go after this body, with no hooks in place.
    Document.reset();
    InterfaceHooks::Install(nullptr);
}

CShelvaraDoc& DocumentTest::Doc()
{
    if (!Document)
        Document = std::make_unique<CShelvaraDoc>(Window, Installed);
    return *Document;
}

std::string DocumentTest::MakeCatalogue(const std::string& name, const wxString& sql)
{
    return MakeCatalogue(name, [&](CSqliteWrapper& db) {
        if (!sql.empty())
            db.Execute(sql);
    });
}

std::string DocumentTest::MakeCatalogue(const std::string& name, const Preparation& prepare)
{
    const std::string path = Temp / name;
    // Loops call OpenCatalogue() with the same name again, and copy_file would throw on the
    // existing file without this option.
    std::filesystem::copy_file(TemplatePath(), path, std::filesystem::copy_options::overwrite_existing);
    CSqliteWrapper db;
    db.Open(path, false);
    prepare(db);
    db.Close();
    return path;
}

void DocumentTest::OpenCatalogue(const wxString& sql)
{
    CataloguePath = MakeCatalogue("catalogue.db3", sql);
    ASSERT_TRUE(Doc().OpenDocumentFile(CataloguePath));
}

void DocumentTest::OpenCatalogue(const Preparation& prepare)
{
    CataloguePath = MakeCatalogue("catalogue.db3", prepare);
    ASSERT_TRUE(Doc().OpenDocumentFile(CataloguePath));
}

ResultRows DocumentTest::QueryFile(const std::string& path, const wxString& sql)
{
    CSqliteWrapper db;
    db.Open(path, false);
    return QueryRows(db, sql);
}

std::string DocumentTest::ValueInFile(const std::string& path, const wxString& sql)
{
    const ResultRows rows = QueryFile(path, sql);
    return rows.empty() || rows.front().empty() ? "" : rows.front().front();
}

void DocumentTest::KillWriterDuringATransaction(const std::string& path, const char* change)
{
    const pid_t child = fork();
    if (child == 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // A small cache spills the changed pages into the file before the commit.
        sqlite3_exec(db, (std::string("PRAGMA cache_size = 5; BEGIN; ") + change).c_str(), nullptr, nullptr, nullptr);
        // Leaving without a commit or sqlite3_close keeps the journal on the disk. _exit also
        // skips the exit handlers inherited from the test program.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
}

void DocumentTest::KillWriterAfterACommitInTheLog(const std::string& path, const char* change)
{
    const pid_t child = fork();
    if (child == 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // An automatic checkpoint would copy a long enough log into the database file, and the
        // change would no longer be only in the log.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        // The connection stays open on purpose: closing the last one checkpoints the log and
        // deletes it.
        _exit(sqlite3_exec(db, change, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(status, 0);
    ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

const wxString DocumentTest::ManyStorages =
    "INSERT INTO Storages(StorageName) VALUES('Shelf'); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
    "FROM n WHERE i < 2000) INSERT INTO Storages(StorageName) SELECT 'Box ' || i FROM n";

std::string DocumentTest::LogText()
{
    return TestFolder::ReadFile(Options::GetDataFolder() + "log.txt");
}

void DocumentTest::ExpectInMountNamespace(const std::function<bool()>& setUp, const std::function<void()>& body)
{
    // The "fast" style forks and goes straight on with the statement, so the child has the fixture
    // and the captured variables as they are.
    GTEST_FLAG_SET(death_test_style, "fast");
    // A new namespace may still share its mounts with the parent's, so they are made private
    // before setUp adds any. Failures recorded in the child stay in its memory; only the exit
    // status, 1 for a failed body, reaches the parent.
    EXPECT_EXIT(
        {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                !setUp())
                std::_Exit(2);
            body();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

void DocumentTest::ExpectInSmallDataFolder(const char* size, const std::function<void()>& body)
{
    ExpectInMountNamespace(
        [&] {
            return mount("tmpfs", Options::GetDataFolder().c_str(), "tmpfs", 0,
                         (std::string("size=") + size).c_str()) == 0;
        },
        body);
}

void DocumentTest::ExpectAsAnotherUser(const std::function<void()>& body) const
{
    namespace fs = std::filesystem;
    fs::permissions(Temp.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The test home, a private folder of root's, gives way to one the user may enter.
    const fs::path dataFolder = fs::path(Options::GetDataFolder()).parent_path();
    // The data folder's path ends in '/', so the first parent_path() only drops the slash:
    // "/h/a/b/c/" gives "/h/a/b/c", and three more steps give "/h".
    const fs::path home = dataFolder.parent_path().parent_path().parent_path();
    ExpectInMountNamespace(
        [&] {
            if (mount("tmpfs", home.c_str(), "tmpfs", 0, "mode=0755") != 0)
                return false;
            std::error_code error;
            fs::create_directories(dataFolder, error);
            for (fs::path folder = dataFolder; folder != home; folder = folder.parent_path())
                if (chown(folder.c_str(), OtherUser, OtherUser) != 0)
                    return false;
            // The user id changes last, because without root's rights the groups could no longer
            // be set.
            return !error && setgroups(0, nullptr) == 0 && setgid(OtherUser) == 0 && setuid(OtherUser) == 0;
        },
        body);
}
