#pragma once

#include "foundation/FileSystemError.h"

#include <deque>
#include <mutex>
#include <source_location>
#include <string>
#include <wx/string.h>

class CSqliteWrapperError;

/// The process-wide error log ("log.txt" in the data folder) and the one reporting path
/// of the program: each report appends an entry to the log and then, unless silent,
/// shows the message and, when asked to, closes the main window (through the
/// installed InterfaceHooks). It also keeps the file-system errors of the last scan.
///
/// Every operation may be called from any thread.
class ErrorLog
{
public:
    static ErrorLog& Instance();

    /// Sets the log file's path; reports made before it is set are not logged.
    void SetLogPath(const std::string& path);

    /// Appends one entry. The source file is logged by its base name.
    void WriteEntry(int code, const wxString& message, const std::string& sourceFile, int line);

    /// Writes the entry and, unless silent, shows the message box and, when closeApp,
    /// asks the main window to close.
    void Report(int code, const wxString& message, const std::string& sourceFile, int line, bool closeApp, bool silent);

    /// Reports a catalogue error: its code, its UTF-8 text, its source and line, closing
    /// the main window when the error is fatal. A file that is not a catalogue is shown
    /// as "Database file can't be opened.".
    void ReportDatabaseError(const CSqliteWrapperError& error, bool silent);

    /// Reports a failed system call by its errno value, captured right at the call.
    void ReportLastError(int errorNumber, bool closeApp, bool silent,
                         std::source_location where = std::source_location::current());

    /// Reports a failed system call on a file, by its errno value: the message names the
    /// file's path. Not silent, closes nothing.
    void ReportFileError(const std::string& path, int errorNumber,
                         std::source_location where = std::source_location::current());

    /// Reports a message about a file, not silent, closing nothing: "<path>: <message>".
    void ReportAboutFile(const std::string& path, int code, const wxString& message, const std::string& sourceFile,
                         int line);

    /// Logs a message about a file, "<path>: <message>", and nothing else: the silent
    /// report of the scan's workers.
    void LogAboutFile(const std::string& path, int code, const wxString& message,
                      std::source_location where = std::source_location::current());

    /// Records a path that could not be read during a scan and logs it; no message box.
    void ReportFileSystemError(const wxString& path, int errorNumber,
                               std::source_location where = std::source_location::current());

    /// The file-system errors of the current or last scan, oldest first.
    std::deque<FileSystemError> GetFileSystemErrors() const;
    /// Removes and gives every recorded file-system error.
    std::deque<FileSystemError> TakeFileSystemErrors();
    void ClearFileSystemErrors();

private:
    ErrorLog() = default;

    /// Report that shows shownText in place of the logged message.
    void WriteAndShow(int code, const wxString& message, const wxString& shownText, const std::string& sourceFile,
                      int line, bool closeApp, bool silent);

    std::mutex LogLock;
    std::string LogPath;

    mutable std::mutex FileSystemErrorsLock;
    std::deque<FileSystemError> FileSystemErrors;
};
