#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

/// A moment of a file's times: seconds since 1970 (UTC) and the nanoseconds within.
struct FileTime
{
    std::int64_t Seconds = 0;
    std::uint32_t Nanoseconds = 0;
};

/// What kind of file-system object an entry is. Only folders are walked into and only
/// regular files are ever opened; links, FIFOs, sockets and devices are entries of
/// their own.
enum class FileKind
{
    Folder,
    Regular,
    Other,
};

/// What the file system says of one file.
struct FileStatus
{
    FileKind Kind = FileKind::Other;
    std::uint64_t Size = 0;  ///< bytes
    FileTime Created;        ///< birth time where the file system records it, else Modified
    FileTime Modified;
};

/// Opening files, reading their status and moving bytes through open descriptors, the
/// same way wherever the program does it. Every transfer resumes after a signal.
namespace FileAccess
{
/// How OpenRegularFile opens: for reading unless Write; Create makes a missing file
/// (mode 0600), Truncate empties an existing one.
enum OpenFlags : unsigned
{
    Read = 0,
    Write = 1,
    Create = 2,
    Truncate = 4,
};

/// Opens the regular file at path (native bytes). The open never blocks on a FIFO or a
/// device, and anything but a regular file is refused: a folder with EISDIR, any other
/// kind with EINVAL. The descriptor, or -1 with errno set.
int OpenRegularFile(const std::string& path, unsigned flags = Read);

/// Whether the file at path is a regular file that may be opened for reading: 0, or the
/// errno value of OpenRegularFile.
int CheckReadable(const std::string& path);

/// Whether anything is at path, a symbolic link followed.
bool Exists(const std::string& path);

/// Whether the user may write the file at path, a symbolic link followed.
bool MayWrite(const std::string& path);

/// Whether path names a folder, a symbolic link followed.
bool IsFolder(const std::string& path);

/// Whether the open file is the file at path (a symbolic link followed), by device and
/// inode; false when either cannot be read.
bool SameFile(int descriptor, const std::string& path);

/// Opens the folder at path for listing; a symbolic link is followed only when
/// followLink. The descriptor, or -1 with errno set.
int OpenFolder(const std::string& path, bool followLink);

/// The status of name in the open folder, symbolic links not followed and automounts
/// not triggered; an empty name gives the status of the open file itself. 0, or the
/// errno value.
int ReadStatus(int folder, const char* name, FileStatus& status);

/// The descriptors of the process's standard input and output.
constexpr int StandardInput = 0;
constexpr int StandardOutput = 1;

/// Where Seek counts from.
enum class SeekOrigin
{
    Begin,
    Current,
    End,
};

/// Reads up to count bytes at the descriptor's position: how many were read, 0 at the
/// end of the file, -1 on an error.
ssize_t ReadSome(int descriptor, void* bytes, size_t count);

/// Reads exactly count bytes; false when the input ends first or on an error.
bool ReadAll(int descriptor, void* bytes, size_t count);

/// Writes every byte at the descriptor's position; false when not all could be written.
bool WriteAll(int descriptor, const void* bytes, size_t count);

/// Moves the descriptor's position: the new position from the start, or -1.
std::int64_t Seek(int descriptor, std::int64_t offset, SeekOrigin origin);

/// Forces what was written to the file onto its storage device; false when that failed.
bool Sync(int descriptor);
}
