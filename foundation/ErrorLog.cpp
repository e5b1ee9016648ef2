#include "foundation/ErrorLog.h"

#include "SqliteWrapperError.h"
#include "platform/InterfaceHooks.h"
#include "platform/LocalTime.h"
#include "platform/SystemError.h"
#include "platform/TextConversion.h"

#include <ctime>
#include <fcntl.h>
#include <unistd.h>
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

bool WriteAll(int descriptor, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t result = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0)
            return false;
        written += static_cast<size_t>(result);
    }
    return true;
}
}

ErrorLog& ErrorLog::Instance()
{
    static ErrorLog instance;
    return instance;
}

void ErrorLog::SetLogPath(const std::string& path)
{
    std::lock_guard lock(logLock);
    logPath = path;
}

void ErrorLog::WriteEntry(int code, const wxString& message, const std::string& sourceFile, int line)
{
    const std::string dashes(80, '-');
    const std::string entry = dashes + "\nError: " + TextConversion::ToNarrow(message) +
                              "\nError code: " + std::to_string(code) +
                              "\nTime: " + LocalTime::CTimeText(std::time(nullptr)) +
                              "Source filename: \"" + BaseName(sourceFile) + "\"\nLine number: " +
                              std::to_string(line) + "\n" + dashes + "\n";

    std::lock_guard lock(logLock);
    if (logPath.empty())
        return;
    const int descriptor = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    WriteAll(descriptor, entry);
    close(descriptor);
}

void ErrorLog::Report(int code, const wxString& message, const std::string& sourceFile, int line, bool closeApp,
                      bool silent)
{
    WriteEntry(code, message, sourceFile, line);
    if (silent)
        return;
    InterfaceHooks* hooks = InterfaceHooks::Current();
    if (hooks == nullptr)
        return;
    hooks->ShowErrorMessage(message);
    if (closeApp)
        hooks->RequestMainWindowClose();
}

void ErrorLog::ReportDatabaseError(const CSqliteWrapperError& error, bool silent)
{
    const wxString message = TextConversion::FromUtf8(error.what());
    WriteEntry(error.GetCode(), message, error.GetFile(), error.GetLine());
    if (silent)
        return;
    InterfaceHooks* hooks = InterfaceHooks::Current();
    if (hooks == nullptr)
        return;
    const bool notACatalogue = (error.GetCode() == SqliteError && message == "no such table: Categories") ||
                               error.GetCode() == SqliteNotADatabase;
    hooks->ShowErrorMessage(notACatalogue ? _("Database file can't be opened.") : message);
    if (error.IsFatal())
        hooks->RequestMainWindowClose();
}

void ErrorLog::ReportLastError(int errorNumber, bool closeApp, bool silent, std::source_location where)
{
    Report(errorNumber, TextConversion::FromNarrow(SystemError::Text(errorNumber)), where.file_name(),
           static_cast<int>(where.line()), closeApp, silent);
}

void ErrorLog::ReportFileSystemError(const wxString& path, int errorNumber, std::source_location where)
{
    const wxString message = TextConversion::FromNarrow(SystemError::Text(errorNumber));
    {
        std::lock_guard lock(fileSystemErrorsLock);
        fileSystemErrors.emplace_back(path, message);
    }
    WriteEntry(errorNumber, message, where.file_name(), static_cast<int>(where.line()));
}

std::deque<FileSystemError> ErrorLog::GetFileSystemErrors() const
{
    std::lock_guard lock(fileSystemErrorsLock);
    return fileSystemErrors;
}

std::deque<FileSystemError> ErrorLog::TakeFileSystemErrors()
{
    std::lock_guard lock(fileSystemErrorsLock);
    return std::exchange(fileSystemErrors, {});
}

void ErrorLog::ClearFileSystemErrors()
{
    std::lock_guard lock(fileSystemErrorsLock);
    fileSystemErrors.clear();
}
