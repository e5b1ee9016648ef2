#pragma once

#include "platform/FileDescriptor.h"

#include <string>

/// Copies that replace a file whole: the bytes go into a temporary file in the target's
/// folder, which is flushed to the disk and then renamed over the target, so the target
/// is never left half written by a crash or a full disk. The temporary file is anonymous
/// (O_TMPFILE) where the file system allows, so a copy killed before its commit leaves
/// nothing behind; elsewhere it is a hidden file beside the target, locked while the copy
/// lives, and the next copy onto the target removes those whose process has gone.
///
/// The new file keeps the mode, the group and the owner of the file it replaces, as far
/// as the user and the file system allow. A copy of a file onto itself (the same file by
/// device and inode) copies nothing and succeeds. Only a regular file is copied, and an
/// existing target only when the user may write it.
class FileCopy
{
public:
    /// What becomes of the SQLite journals beside the target (SqliteJournals).
    enum class Journals
    {
        Kept,
        /// Those the library would apply to the new content are removed with the old.
        Removed,
    };

    /// Copies source into a temporary file beside target; Error() tells whether it
    /// worked. Nothing is replaced until Commit.
    FileCopy(const std::string& source, const std::string& target, Journals journals = Journals::Kept);
    /// Removes the temporary file unless it was committed.
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    /// 0, or the errno value of the failed step of the copy.
    int Error() const { return ErrorNumber; }

    /// Puts the copy in place of the target; 0 or the errno value of the rename or of a
    /// removal of journals. Does nothing after a failed copy (giving its error) or when
    /// there was nothing to copy.
    int Commit();

    /// The target's folder when the failed step of the copy or of the commit was one on
    /// the folder (the new file, the rename or a removal in it); empty otherwise.
    std::string FailedFolder() const;

    /// Copy and commit in one step: 0 or the errno value of the failed step.
    static int Replace(const std::string& source, const std::string& target, Journals journals = Journals::Kept);

private:
    int Stage(const std::string& source);
    /// Gives the anonymous copy a name in the target's folder; 0 or the errno value.
    int Link();
    /// The steps of Commit, each one on the target's folder; 0 or the errno value.
    int PutInPlace();

    /// Removes the target's journals when asked to; 0 or the errno value.
    int RemoveJournals() const;

    std::string Target;
    Journals TargetJournals;
    std::string Temporary;  ///< the named temporary file; empty when there is none
    FileDescriptor Staged;
    bool Committed = false;
    int ErrorNumber = 0;
    bool FolderFailed = false;
};
