#pragma once

#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

/// A text file read line by line and written as text, with no line-end translation.
///
/// Reading: a file that begins with FF FE is UTF-16LE, any other file is in the system's
/// narrow encoding (a UTF-8 byte-order mark at its start is skipped). A line ends at a
/// line feed, which is removed together with one carriage return before it; a line may
/// be of any length, and bytes that cannot be decoded become U+FFFD. Writing: text in the
/// narrow encoding, exactly its characters, straight to the file.
///
/// Only regular files are opened. A file is owned by one thread at a time.
class CStdioFileEx
{
public:
    /// Open flags, combined with |. Read alone opens an existing file for reading;
    /// Create|Write creates or empties the file; Create|NoTruncate|Write creates it when
    /// missing and keeps its contents (seek to the end to append).
    enum OpenFlag : unsigned
    {
        ModeRead = 0x0000,
        ModeWrite = 0x0001,
        ModeCreate = 0x1000,
        ModeNoTruncate = 0x2000,
    };

    using SeekOrigin = FileAccess::SeekOrigin;

    CStdioFileEx() = default;
    ~CStdioFileEx();
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;

    /// Opens the file (closing one that is open); false when it cannot be opened or is
    /// not a regular file. Files it creates get mode 0600.
    bool Open(const std::string& path, unsigned flags);

    /// The next line, without its line feed and one carriage return before it, cut at
    /// its first NUL character. False, with an empty line, when nothing is left.
    bool ReadString(wxString& line);

    /// Writes the text in the narrow encoding at the current position; false when not
    /// every byte could be written.
    bool WriteString(const wxString& text);

    /// Moves the position; gives the new position from the start, or -1.
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);

    /// Forces what was written onto the storage device; false when that failed.
    bool Sync();

    /// Closes the file; false when the system reported an error. Does nothing when no
    /// file is open.
    bool Close();

private:
    bool FillBuffer(size_t count);
    void SkipByteOrderMark();
    bool ReadLineBytes(std::string& bytes, size_t unitSize);
    std::int64_t Position() const { return BufferOffset + static_cast<std::int64_t>(BufferStart); }

    FileDescriptor Descriptor;
    bool Unicode = false;

    // Read-ahead: bytes [BufferStart, BufferEnd) of Buffer are unread; Buffer[0] lies at
    // BufferOffset in the file.
    std::vector<char> Buffer;
    size_t BufferStart = 0;
    size_t BufferEnd = 0;
    std::int64_t BufferOffset = 0;
};
