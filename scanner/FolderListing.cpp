/*
 * Lists one folder through a directory stream kept open for the object's life. The constructor
 * opens it, and each Next turns one readdir name into a FileEntry with the help of statx. A failed
 * open leaves Folder null and its errno in Error; Next then gives End at once, so only Error tells
 * that case from an empty folder.
 */
#include "scanner/FolderListing.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr unsigned int WantedFields = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;

FileTime TimeOf(const statx_timestamp& stamp)
{
    return FileTime{stamp.tv_sec, stamp.tv_nsec};
}

FileKind KindOf(unsigned int mode)
{
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISREG(mode))
        return FileKind::Regular;
    return FileKind::Other;
}

bool IsDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
}

FolderListing::FolderListing(const std::string& path, bool followLink)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int descriptor = open(path.c_str(), flags);
    if (descriptor < 0)
    {
        Error = errno;
        return;
    }
    Folder = fdopendir(descriptor);
    if (Folder == nullptr)
    {
        // Saved before close, which may change errno. Once fdopendir succeeds, the stream owns the
        // descriptor and closedir closes both.
        Error = errno;
        close(descriptor);
    }
}

FolderListing::~FolderListing()
{
    if (Folder != nullptr)
        closedir(Folder);
}

FolderListing::Step FolderListing::Next(FileEntry& entry, int& error)
{
    if (Folder == nullptr)
        return Step::End;
    for (;;)
    {
        const dirent* item = readdir(Folder);
        if (item == nullptr)
            return Step::End;
        if (IsDotEntry(item->d_name))
            continue;

        entry.NativeName = item->d_name;
        struct statx status{};
        if (statx(dirfd(Folder), item->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, WantedFields, &status) != 0)
        {
            error = errno;
            // Only NativeName is fresh here. readdir has already moved on, so another call
            // continues with the following name.
            return Step::Unreadable;
        }
        entry.Kind = KindOf(status.stx_mode);
        entry.Size = status.stx_size;
        entry.Modified = TimeOf(status.stx_mtime);
        entry.Created = (status.stx_mask & STATX_BTIME) != 0 ? TimeOf(status.stx_btime) : entry.Modified;
        return Step::Entry;
    }
}
