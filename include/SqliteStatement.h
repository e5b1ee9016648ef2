#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

/// One compiled statement of a connection, finalised with the object. Values are bound
/// by position from 1; Run steps the statement to its end and readies it for the next
/// values. Every failure throws CSqliteWrapperError (fatal, like a failed statement
/// text). The connection must outlive the object.
class CSqliteStatement
{
public:
    CSqliteStatement(sqlite3* connection, const char* sql);
    ~CSqliteStatement();
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    void BindInt(int index, int value);
    void BindInt64(int index, std::int64_t value);
    /// The text is not copied: it must stay unchanged until Run.
    void BindText(int index, std::string_view text);
    void BindNull(int index);

    /// Runs the statement with the bound values, then resets it and clears them.
    void Run();

private:
    /// Throws the connection's error when a library call did not give SQLITE_OK.
    void Check(int result, const char* file, int line) const;

    sqlite3* Connection;
    sqlite3_stmt* Statement = nullptr;
};
