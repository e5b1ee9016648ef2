#include "SqliteWrapper.h"

#include "RowCells.h"
#include "SqlLiterals.h"
#include "platform/FileAccess.h"
#include "platform/SqliteJournals.h"
#include "platform/TextConversion.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string_view>
#include <wx/intl.h>

namespace
{
/// Virtual machine steps between two looks at the clock.
constexpr int ProgressInterval = 10000;
/// How long the read of a catalogue file waits for another program's commit to end.
constexpr std::chrono::milliseconds BusyTimeout{5000};
}

wxString Utf8ToString(const std::string& text)
{
    return TextConversion::FromUtf8(text);
}

std::string StringToUtf8(const wxString& text)
{
    return TextConversion::ToUtf8(text);
}

// Each row overwrites the text, so the last row wins, and a result without rows leaves the text as
// it was.
int ReadTextRow(wxString* text, int columnCount, char** values, char**)
{
    *text = RowCells(columnCount, values).Text(0);
    return 0;
}

int ReadIdRow(UnitIdList* ids, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    if (!cells.IsNull(0))
        ids->push_back(cells.Int(0));
    return 0;
}

CSqliteWrapper::~CSqliteWrapper()
{
    try
    {
        Close();
    }
    catch (const CSqliteWrapperError&)
    {
        // The document closes and reports first; nothing is left to tell here.
    }
}

void CSqliteWrapper::Open(const std::string& path, bool fatal)
{
    // Before the library's first use: no memory statistics, which nothing reads and
    // which cost a lock on every allocation (an add makes hundreds per file). Once the
    // library is in use this is refused, harmlessly.
    [[maybe_unused]] static const int noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Close();
    // SQLite does not read the file's content yet, so a file that is no database shows only at a
    // later statement.
    const int result = sqlite3_open(path.c_str(), &Connection);
    if (result != SQLITE_OK)
        throw CSqliteWrapperError(result, sqlite3_errmsg(Connection), __FILE__, __LINE__, fatal);

    // A catalogue file is outside input: its schema may not call functions with side
    // effects, and no statement may corrupt the file on purpose.
    const auto configure = [&](int option, int value) {
        const int configured = sqlite3_db_config(Connection, option, value, static_cast<int*>(nullptr));
        if (configured != SQLITE_OK)
            throw CSqliteWrapperError(configured, sqlite3_errstr(configured), __FILE__, __LINE__, fatal);
    };
    configure(SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0);
    configure(SQLITE_DBCONFIG_DEFENSIVE, 1);
    // Set before the first statement, so a limit can work from the start. SQLite keeps the pointer
    // to this object, which must therefore stay at its address while the connection is open.
    sqlite3_progress_handler(Connection, ProgressInterval, &CSqliteWrapper::DeadlinePassed, this);

    Execute("PRAGMA temp_store = MEMORY");
    CheckCatalogueTables();
    LoadCategories();
    LoadFileExtensions();
}

void CSqliteWrapper::CheckCatalogueTables()
{
    // A view or a virtual table in a table's place could run without end.
    wxString impostor;
    // Table names in SQLite ignore case, so a view called "units" would answer for Units; NOCASE
    // catches it. A missing table passes this check and fails where it is first used.
    Execute("SELECT name FROM sqlite_schema WHERE (type <> 'table' OR sql LIKE 'CREATE VIRTUAL%') AND "
            "name COLLATE NOCASE IN ('Storages', 'Units', 'DiscInfo', 'MusicInfo', 'FilmInfo', 'PictureInfo', "
            "'Categories', 'FileExtensions', 'DatabaseVersion') LIMIT 1",
            &impostor, ReadTextRow);
    if (!impostor.empty())
        throw CSqliteWrapperError(SQLITE_NOTADB, sqlite3_errstr(SQLITE_NOTADB), __FILE__, __LINE__, true);
}

void CSqliteWrapper::SetStatementTimeLimit(std::chrono::milliseconds limit)
{
    StatementTimeLimit = limit;
}

// Holds a deadline for the length of one run; the destructor lifts it on every way out by setting
// a time that never comes. With a limit of 200 ms, a run begun at time t is stopped at the first
// check after t + 200 ms.
CSqliteWrapper::StatementRun::StatementRun(CSqliteWrapper& owner, bool bounded)
    : Owner(owner)
{
    if (bounded)
        Owner.StatementDeadline = std::chrono::steady_clock::now() + Owner.StatementTimeLimit;
}

CSqliteWrapper::StatementRun::~StatementRun()
{
    Owner.StatementDeadline = std::chrono::steady_clock::time_point::max();
}

// A nonzero result makes SQLite stop the statement with SQLITE_INTERRUPT. The check comes only
// once in ProgressInterval steps, so a run can overshoot its limit.
int CSqliteWrapper::DeadlinePassed(void* wrapper)
{
    const auto* self = static_cast<const CSqliteWrapper*>(wrapper);
    return std::chrono::steady_clock::now() > self->StatementDeadline ? 1 : 0;
}

void CSqliteWrapper::Close()
{
    if (Connection == nullptr)
        return;
    // SQLite refuses to close a connection that still has prepared statements, so these go first.
    SubunitInsert.reset();
    TotalsUpdate.reset();
    const int result = sqlite3_close(Connection);
    if (result != SQLITE_OK)
        throw CSqliteWrapperError(result, sqlite3_errmsg(Connection), __FILE__, __LINE__, false);
    // Reached only after a successful close: a refused one keeps the handle, so Close can be
    // called again.
    Connection = nullptr;
}

void CSqliteWrapper::ThrowNotOpen(const char* file, int line)
{
    throw CSqliteWrapperError(0, TextConversion::ToNarrow(_("Database is inaccessible")), file, line, true);
}

void CSqliteWrapper::ThrowStatementError(int code, const std::string& message, const char* file, int line)
{
    throw CSqliteWrapperError(code, message, file, line, true);
}

int CSqliteWrapper::RunStatement(const wxString& sql, ExecCallback callback, void* context, std::string& errorText,
                                 bool bounded)
{
    const StatementRun run(*this, bounded);
    char* error = nullptr;
    // The text may hold several statements separated by semicolons; they run in order up to the
    // first failure.
    const int result = sqlite3_exec(Connection, StringToUtf8(sql).c_str(), callback, context, &error);
    if (result != SQLITE_OK)
        // The library gives no text for some failures (a connection whose open failed).
        errorText = error != nullptr ? error : sqlite3_errstr(result);
    // The error text was allocated by SQLite and is copied above before it is freed here; freeing
    // null does nothing.
    sqlite3_free(error);
    return result;
}

void CSqliteWrapper::Execute(const wxString& sql)
{
    if (Connection == nullptr)
        ThrowNotOpen(__FILE__, __LINE__);
    std::string errorText;
    const int result = RunStatement(sql, nullptr, nullptr, errorText, false);
    if (result != SQLITE_OK)
        ThrowStatementError(result, errorText, __FILE__, __LINE__);
}

// Compiles on first use and keeps the statement in the slot until Close. Once the slot is filled
// the sql is ignored, so a slot must always be given the same text.
CSqliteStatement& CSqliteWrapper::Compiled(std::unique_ptr<CSqliteStatement>& slot, const char* sql)
{
    if (Connection == nullptr)
        ThrowNotOpen(__FILE__, __LINE__);
    if (!slot)
        slot = std::make_unique<CSqliteStatement>(Connection, sql);
    return *slot;
}

void CSqliteWrapper::BeginTransaction()
{
    Execute("BEGIN TRANSACTION");
}

void CSqliteWrapper::CommitTransaction()
{
    if (Connection == nullptr)
        ThrowNotOpen(__FILE__, __LINE__);
    // Autocommit is on when no transaction is open, for instance after SQLite has rolled it back
    // itself; COMMIT would then fail.
    if (sqlite3_get_autocommit(Connection) != 0)
        return;
    Execute("COMMIT TRANSACTION");
}

void CSqliteWrapper::RollbackTransaction()
{
    Execute("ROLLBACK TRANSACTION");
}

void CSqliteWrapper::RollbackIfOpen()
{
    if (Connection != nullptr && sqlite3_get_autocommit(Connection) == 0)
        RollbackTransaction();
}

// SQLite does not nest BEGIN, so work must not start a transaction of its own. The rollback
// answers to CSqliteWrapperError alone, so work must report its failures with that type.
void CSqliteWrapper::InTransaction(const std::function<void()>& work)
{
    BeginTransaction();
    try
    {
        work();
    }
    catch (const CSqliteWrapperError&)
    {
        // The library has already ended the transaction after some failures; rolling
        // back then would replace the original error by "no transaction is active".
        RollbackIfOpen();
        throw;
    }
    CommitTransaction();
}

void CSqliteWrapper::ExecuteAll(const std::vector<wxString>& statements)
{
    InTransaction([&] {
        for (const wxString& statement : statements)
            Execute(statement);
    });
}

void CSqliteWrapper::Vacuum()
{
    // SQLite refuses VACUUM inside an open transaction.
    Execute("VACUUM");
}

namespace
{
/// Copies the main database of the connection into the file at path through the library's
/// backup; SQLITE_OK, or the code of the failure with its text in message.
int BackupInto(sqlite3* source, const std::string& path, std::string& message)
{
    sqlite3* target = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE, nullptr);
    // The target is a scratch file: its writes need no journal and no flush.
    if (result == SQLITE_OK)
        result = sqlite3_exec(target, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
    {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup == nullptr)
        {
            result = sqlite3_errcode(target);
        }
        else
        {
            const int stepped = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            result = stepped == SQLITE_DONE ? finished : stepped;
        }
    }
    message = result == SQLITE_OK ? std::string() : sqlite3_errstr(result);
    const int closed = sqlite3_close(target);
    if (result == SQLITE_OK && closed != SQLITE_OK)
    {
        result = closed;
        message = sqlite3_errstr(result);
    }
    return result;
}

/// Opens the database file with the flags and copies it into the file at target as
/// BackupInto does.
int CopyFrom(const std::string& source, int flags, const std::string& target, std::string& message)
{
    sqlite3* connection = nullptr;
    int result = sqlite3_open_v2(source.c_str(), &connection, flags, nullptr);
    message = result == SQLITE_OK ? std::string() : sqlite3_errmsg(connection);
    if (result == SQLITE_OK)
    {
        sqlite3_busy_timeout(connection, static_cast<int>(BusyTimeout.count()));
        result = BackupInto(connection, target, message);
    }
    sqlite3_close(connection);
    return result;
}

/// The path as a file name of the library's URI form, every byte but the unreserved ones
/// and '/' escaped.
std::string FileUri(const std::string& path)
{
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    static constexpr std::string_view Kept = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/-._~";
    std::string uri = "file:";
    for (const char byte : path)
    {
        const auto value = static_cast<unsigned char>(byte);
        if (Kept.find(byte) != std::string_view::npos)
            uri += byte;
        else
            uri += {'%', Digits[value >> 4], Digits[value & 0xF]};
    }
    return uri;
}

/// Copies the catalogue file at source as the library reads it into the file at target,
/// as BackupInto does, leaving beside the source no file that was not there.
int ReadInto(const std::string& source, const std::string& target, std::string& message)
{
    std::error_code noLog;
    const bool logless = !std::filesystem::exists(source + SqliteJournals::Suffixes[1], noLog) && !noLog;
    // A catalogue in write-ahead-log mode with no log beside it: the file alone holds the
    // whole catalogue, read as a file that no one changes, with no log or index made.
    const auto readWhole = [&] {
        return CopyFrom(FileUri(source) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, target, message);
    };
    if (FileAccess::MayWrite(source))
    {
        // Read as every program of the library reads: a hot journal is rolled back, and a
        // write-ahead log (made when missing) is checkpointed into the file and removed
        // with its index when the read ends, unless another connection has the file open.
        const int result = CopyFrom(source, SQLITE_OPEN_READWRITE, target, message);
        // The log's index cannot be made: a folder that may not be written.
        if ((result == SQLITE_READONLY_DIRECTORY || result == SQLITE_READONLY_CANTINIT) && logless)
            return readWhole();
        return result;
    }
    // Only read: the library would leave a log and an index of the reader's own beside the
    // file, which its owner could then not write.
    if (logless && SqliteJournals::KeepsLog(source))
        return readWhole();
    // The index of an existing log is used as it is, never made.
    return CopyFrom(FileUri(source) + "?readonly_shm=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, target, message);
}
}

void CSqliteWrapper::BackupTo(const std::string& path)
{
    if (Connection == nullptr)
        ThrowNotOpen(__FILE__, __LINE__);
    std::string message;
    if (const int result = BackupInto(Connection, path, message); result != SQLITE_OK)
        throw CSqliteWrapperError(result, message, __FILE__, __LINE__, false);
}

void CSqliteWrapper::CopyDatabase(const std::string& source, const std::string& target)
{
    std::string message;
    // A file that is no catalogue fails as the statements of an open do.
    if (const int result = ReadInto(source, target, message); result != SQLITE_OK)
        throw CSqliteWrapperError(result, message, __FILE__, __LINE__, result == SQLITE_NOTADB);
}

bool CSqliteWrapper::IsUnfinishedChange(const CSqliteWrapperError& error)
{
    return error.GetCode() == SQLITE_READONLY_ROLLBACK || error.GetCode() == SQLITE_IOERR_DELETE;
}

bool CSqliteWrapper::IsDiskFull(const CSqliteWrapperError& error)
{
    return (error.GetCode() & 0xFF) == SQLITE_FULL;
}

wxString CSqliteWrapper::GetDatabaseVersion()
{
    wxString version;
    Execute("SELECT VersionNumber FROM DatabaseVersion", &version, ReadTextRow);
    return version;
}

void CSqliteWrapper::SetAlphabeticalOrder(bool alphabetical)
{
    AlphabeticalOrder = alphabetical;
}

// FilesWithExtension compares the UnitType column with these letters, so they must agree with the
// stored rows.
char CSqliteWrapper::UnitTypeChar(int type)
{
    switch (type)
    {
    case UnitType::Disc:
        return 'C';
    case UnitType::Folder:
        return 'D';
    case UnitType::File:
        return 'F';
    default:
        return '0';
    }
}

int CSqliteWrapper::LastInsertedId() const
{
    return static_cast<int>(sqlite3_last_insert_rowid(Connection));
}

// The prefix must end where a list in parentheses can follow, as after IN. 1200 ids make three
// statements, of 500, 500 and 200; an empty list makes none. The batches succeed or fail together
// only inside a transaction.
void CSqliteWrapper::ExecuteForIds(const wxString& prefix, const UnitIdList& ids)
{
    constexpr size_t BatchSize = 500;
    for (size_t first = 0; first < ids.size(); first += BatchSize)
    {
        wxString sql = prefix + "(";
        const size_t end = std::min(ids.size(), first + BatchSize);
        for (size_t i = first; i < end; ++i)
        {
            if (i > first)
                sql += ", ";
            sql << ids[i];
        }
        Execute(sql + ")");
    }
}
