/*
 * Lists a folder one entry per call through a directory stream, reading each entry's status
 * against the stream's own descriptor. The constructor leaves either an open stream or the errno
 * value, and a listing that did not open ends at its first step.
 */
#include "platform/FolderListing.h"

#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"

#include <cerrno>

namespace
{
bool IsDotEntry(const char* name)
{
    // Testing from left to right never reads past the NUL of a short name; "..." and ".git" stay
    // entries.
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
}

FolderListing::FolderListing(const std::string& path, bool followLink)
{
    FileDescriptor folder(FileAccess::OpenFolder(path, followLink));
    if (!folder.IsOpen())
    {
        Error = errno;
        return;
    }
    Folder = fdopendir(folder.Get());
    if (Folder == nullptr)
    {
        // Saved before folder's destructor closes the descriptor, which could change errno.
        Error = errno;
        return;
    }
    // The listing closes the descriptor with itself.
    folder.Release();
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
        FileStatus status;
        error = FileAccess::ReadStatus(dirfd(Folder), item->d_name, status);
        if (error != 0)
            return Step::Unreadable;
        entry.Kind = status.Kind;
        entry.Size = status.Size;
        entry.Created = status.Created;
        entry.Modified = status.Modified;
        return Step::Entry;
    }
}
