#pragma once

#include <cstdint>
#include <string>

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

/// One entry of a folder listing as the walker found it, symbolic links not followed.
struct FileEntry
{
    std::string NativeName;  ///< the name's bytes, used for every file-system access
    FileKind Kind = FileKind::Other;
    std::uint64_t Size = 0;  ///< bytes
    FileTime Created;        ///< birth time where the file system records it, else Modified
    FileTime Modified;

    bool IsFolder() const { return Kind == FileKind::Folder; }
};
