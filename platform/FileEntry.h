#pragma once

#include "platform/FileAccess.h"

#include <cstdint>
#include <string>

/// One entry of a folder listing, symbolic links not followed.
struct FileEntry
{
    std::string NativeName;  ///< the name's bytes, used for every file-system access
    FileKind Kind = FileKind::Other;
    std::uint64_t Size = 0;  ///< bytes
    FileTime Created;        ///< birth time where the file system records it, else Modified
    FileTime Modified;

    bool IsFolder() const { return Kind == FileKind::Folder; }
};
