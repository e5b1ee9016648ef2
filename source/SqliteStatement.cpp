/*
 * Wraps one prepared SQLite statement for repeated use: bind the parameters, counted from 1, then
 * call Run, which leaves it ready for new values. Failures to prepare, bind or run throw
 * CSqliteWrapperError. The object must be destroyed before its connection is closed.
 */
#include "SqliteStatement.h"

#include "foundation/SqliteWrapperError.h"

#include <sqlite3.h>
#include <string>

CSqliteStatement::CSqliteStatement(sqlite3* connection, const char* sql)
    : Connection(connection)
{
    const int prepared = sqlite3_prepare_v2(Connection, sql, -1, &Statement, nullptr);
    if (prepared != SQLITE_OK)
    {
        // Copied first, since the text belongs to the connection and later calls may overwrite it.
        const std::string message = sqlite3_errmsg(Connection);
        sqlite3_finalize(Statement);
        throw CSqliteWrapperError(prepared, message, __FILE__, __LINE__, true);
    }
}

CSqliteStatement::~CSqliteStatement()
{
    sqlite3_finalize(Statement);
}

void CSqliteStatement::Check(int result, const char* file, int line) const
{
    if (result != SQLITE_OK)
        throw CSqliteWrapperError(result, sqlite3_errmsg(Connection), file, line, true);
}

void CSqliteStatement::BindInt(int index, int value)
{
    Check(sqlite3_bind_int(Statement, index, value), __FILE__, __LINE__);
}

void CSqliteStatement::BindInt64(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(Statement, index, value), __FILE__, __LINE__);
}

// With SQLITE_STATIC no copy is made, so the text must stay alive and unchanged until Run returns.
void CSqliteStatement::BindText(int index, std::string_view text)
{
    Check(sqlite3_bind_text(Statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC), __FILE__,
          __LINE__);
}

void CSqliteStatement::BindNull(int index)
{
    Check(sqlite3_bind_null(Statement, index), __FILE__, __LINE__);
}

void CSqliteStatement::Run()
{
    // A statement that yields a row gives SQLITE_ROW and counts as failed, so Run suits only
    // statements without results.
    const int result = sqlite3_step(Statement);
    const std::string message = result == SQLITE_DONE ? std::string() : sqlite3_errmsg(Connection);
    // Done before the throw, so the statement can be used again after a failure. Parameters not
    // bound anew are NULL in the next run.
    sqlite3_reset(Statement);
    sqlite3_clear_bindings(Statement);
    if (result != SQLITE_DONE)
        throw CSqliteWrapperError(result, message, __FILE__, __LINE__, true);
}
