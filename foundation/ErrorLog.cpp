/*
 * Appends each report to a log file and, unless it is silent, shows it through the installed
 * interface hooks. The public reporting calls build a message and source position and end either
 * in WriteAndShow, which logs first and shows second, or in WriteEntry alone. One mutex guards the
 * log path and the writing, another the list of scan errors, and the two are never held together.
 */
#include "foundation/ErrorLog.h"

#include "foundation/SqliteWrapperError.h"
#include "foundation/StdioFileEx.h"
#include "platform/InterfaceHooks.h"
#include "platform/LocalTime.h"
#include "platform/SystemError.h"
#include "platform/TextConversion.h"

#include <ctime>
#include <utility>

#include <wx/intl.h>

namespace
{
constexpr int SqliteError = 1;
constexpr int SqliteNotADatabase = 26;

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

wxString AboutFile(const std::string& path, const wxString& message)
{
    return TextConversion::FromUtf8(path) + ": " + message;
}
}

ErrorLog& ErrorLog::Instance()
{
    static ErrorLog instance;
    return instance;
}

void ErrorLog::SetLogPath(const std::string& path)
{
    std::lock_guard lock(LogLock);
    LogPath = path;
}

void ErrorLog::WriteEntry(int code, const wxString& message, const std::string& sourceFile, int line)
{
    const wxString dashes(wxUniChar('-'), 80);
    std::lock_guard lock(LogLock);
    CStdioFileEx log;
    // A log that cannot be opened drops the entry in silence; reporting that failure would lead
    // back here.
    if (LogPath.empty() ||
        !log.Open(LogPath, CStdioFileEx::ModeCreate | CStdioFileEx::ModeNoTruncate | CStdioFileEx::ModeWrite))
        return;
    // ModeNoTruncate keeps the old entries but a newly opened file starts at offset 0, so without
    // the seek the new entry would overwrite the oldest.
    log.Seek(0, CStdioFileEx::SeekOrigin::End);
    wxString entry;
    entry << dashes << "\nError: " << message << "\nError code: " << std::to_string(code)
          << "\nTime: " << TextConversion::FromNarrow(LocalTime::CTimeText(std::time(nullptr))) << "Source filename: \""
          << TextConversion::FromNarrow(BaseName(sourceFile)) << "\"\nLine number: " << std::to_string(line) << "\n"
          << dashes << "\n";
    log.WriteString(entry);
}

void ErrorLog::Report(int code, const wxString& message, const std::string& sourceFile, int line, bool closeApp,
                      bool silent)
{
    WriteAndShow(code, message, message, sourceFile, line, closeApp, silent);
}

void ErrorLog::WriteAndShow(int code, const wxString& message, const wxString& shownText, const std::string& sourceFile,
                            int line, bool closeApp, bool silent)
{
    WriteEntry(code, message, sourceFile, line);
    // Silent also overrides closeApp: a fatal error reported silently is logged and the main
    // window is not asked to close.
    if (silent)
        return;
    InterfaceHooks* hooks = InterfaceHooks::Current();
    if (hooks == nullptr)
        return;
    hooks->ShowErrorMessage(shownText);
    if (closeApp)
        hooks->RequestMainWindowClose();
}

void ErrorLog::ReportDatabaseError(const CSqliteWrapperError& error, bool silent)
{
    const wxString message = TextConversion::FromUtf8(error.what());
    // Code 1 is SQLite's general error, so the text must match too: it is what a valid SQLite file
    // without the Categories table gives. Code 26 needs no such check.
    const bool notACatalogue = (error.GetCode() == SqliteError && message == "no such table: Categories") ||
                               error.GetCode() == SqliteNotADatabase;
    WriteAndShow(error.GetCode(), message, notACatalogue ? _("Database file can't be opened.") : message,
                 error.GetFile(), error.GetLine(), error.IsFatal(), silent);
}

void ErrorLog::ReportLastError(int errorNumber, bool closeApp, bool silent, std::source_location where)
{
    // The default argument is evaluated at the caller, so the logged position is the caller's; a
    // wrapper has to pass its own where on.
    Report(errorNumber, TextConversion::FromNarrow(SystemError::Text(errorNumber)), where.file_name(),
           static_cast<int>(where.line()), closeApp, silent);
}

void ErrorLog::ReportFileError(const std::string& path, int errorNumber, std::source_location where)
{
    ReportAboutFile(path, errorNumber, TextConversion::FromNarrow(SystemError::Text(errorNumber)), where.file_name(),
                    static_cast<int>(where.line()));
}

void ErrorLog::ReportAboutFile(const std::string& path, int code, const wxString& message,
                               const std::string& sourceFile, int line)
{
    Report(code, AboutFile(path, message), sourceFile, line, false, false);
}

void ErrorLog::LogAboutFile(const std::string& path, int code, const wxString& message, std::source_location where)
{
    WriteEntry(code, AboutFile(path, message), where.file_name(), static_cast<int>(where.line()));
}

void ErrorLog::ReportFileSystemError(const wxString& path, int errorNumber, std::source_location where)
{
    const wxString message = TextConversion::FromNarrow(SystemError::Text(errorNumber));
    {
        // The inner block releases this lock before WriteEntry takes LogLock, so a slow write does
        // not hold up readers of the list.
        std::lock_guard lock(FileSystemErrorsLock);
        FileSystemErrors.emplace_back(path, message);
    }
    WriteEntry(errorNumber, message, where.file_name(), static_cast<int>(where.line()));
}

std::deque<FileSystemError> ErrorLog::GetFileSystemErrors() const
{
    std::lock_guard lock(FileSystemErrorsLock);
    return FileSystemErrors;
}

std::deque<FileSystemError> ErrorLog::TakeFileSystemErrors()
{
    std::lock_guard lock(FileSystemErrorsLock);
    // Reading and emptying under one lock means an error added by another thread is either in this
    // result or still in the list afterwards, never lost between the two.
    return std::exchange(FileSystemErrors, {});
}

void ErrorLog::ClearFileSystemErrors()
{
    std::lock_guard lock(FileSystemErrorsLock);
    FileSystemErrors.clear();
}
