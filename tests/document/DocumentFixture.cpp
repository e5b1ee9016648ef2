/*
 * Gives each document test a fresh installed folder, default settings, an empty log and recording
 * hooks, and builds the catalogue files it works on. The document is made only at the first Doc()
 * call, so a test can set options and script the window before that. Catalogues are copied from
 * the template, changed through a connection that is closed again, and only then opened by the
 * document. Options, hooks and the log are shared by the whole process, which is why they are
 * reset around each test.
 */
#include "DocumentFixture.h"

#include "foundation/Options.h"
#include "support/DefaultOptions.h"

#include <filesystem>
#include <sqlite3.h>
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
    // This also creates the installed folder itself, so it has to come before the template is
    // copied there.
    std::filesystem::create_directories(Installed + "Updates");
    std::filesystem::copy_file(TemplatePath(), Installed + "empty.db3");
    RestoreDefaultOptions();
    std::filesystem::remove(Options::GetDataFolder() + "log.txt");
    InterfaceHooks::Install(&Hooks);
}

DocumentTest::~DocumentTest()
{
    // The document goes while the hooks are still installed, so anything it reports on the way out
    // reaches them. The hooks must then be unregistered here, because the Hooks member is
    // destroyed after this body.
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
    // Overwriting lets a test build the same name twice; without this option copy_file fails on an
    // existing target.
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
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure.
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

void DocumentTest::KillWriterDuringATransaction(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // With a cache of only 5 pages, SQLite must write changed pages to the file before the
        // commit, and the rollback journal before them. 5000 rows are far more than the cache
        // holds.
        sqlite3_exec(db,
                     "PRAGMA cache_size = 5; BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                     " INSERT INTO Storages(StorageName) SELECT 'Uncommitted ' || i FROM n",
                     nullptr, nullptr, nullptr);
        // _exit ends the child without a rollback, without closing the database and without
        // running the test program's exit handlers.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
}

std::string DocumentTest::LogText()
{
    return TestFolder::ReadFile(Options::GetDataFolder() + "log.txt");
}
