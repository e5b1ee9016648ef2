#pragma once

#include "platform/FileEntry.h"

#include <dirent.h>
#include <string>

/// The entries of one folder: readdir, and the status of each entry without following
/// symbolic links, so a link is an entry of its own.
class FolderListing
{
public:
    /// What one step of a listing gave.
    enum class Step
    {
        Entry,       ///< an entry, fully described
        Unreadable,  ///< an entry whose status could not be read: its name and the error
        End,         ///< the end of the listing, or a listing that broke off
    };

    /// Opens the folder at path (native bytes). A symbolic link is followed only when
    /// followLink: the scan's root may be one, a folder found below it never is.
    FolderListing(const std::string& path, bool followLink);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    bool IsOpen() const { return Folder != nullptr; }
    /// The errno value of a failed open.
    int GetError() const { return Error; }

    /// The next entry other than "." and "..". For Unreadable only NativeName is set, and
    /// error holds the errno value.
    Step Next(FileEntry& entry, int& error);

private:
    DIR* Folder = nullptr;
    int Error = 0;
};
