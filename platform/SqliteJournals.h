#pragma once

#include <string>

/// The files SQLite keeps beside a database file: its rollback journal ("-journal"), its
/// write-ahead log ("-wal") and the log's index ("-shm").
namespace SqliteJournals
{
/// The suffixes of the three, in that order.
extern const char* const Suffixes[3];

/// Whether the database file at path is in write-ahead-log mode, by its header.
bool KeepsLog(const std::string& path);

/// Removes those beside the file at path that the library would apply to whatever file
/// has that name: a journal or a log that begins as the library's do, and the log's
/// index with the log. Files of other content under those names stay. 0, or the errno
/// value of a failed removal.
int RemoveApplicable(const std::string& path);
}
