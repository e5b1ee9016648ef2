#pragma once

#include <stdexcept>
#include <string>

/// The exception of the catalogue layer: an SQLite failure, or no catalogue open.
/// what() is the error text as narrow (UTF-8) characters.
class CSqliteWrapperError : public std::runtime_error
{
public:
    /// code: the SQLite result code (0 when no catalogue is open); file and line: the
    /// check that detected the failure; fatal: the reporter closes the main window.
    CSqliteWrapperError(int code, const std::string& message, const std::string& file, int line, bool fatal)
        : std::runtime_error(message),
          Code(code),
          File(file),
          Line(line),
          Fatal(fatal)
    {
    }

    int GetCode() const { return Code; }
    std::string GetFile() const { return File; }
    int GetLine() const { return Line; }
    bool IsFatal() const { return Fatal; }

private:
    int Code;
    std::string File;
    int Line;
    bool Fatal;
};
