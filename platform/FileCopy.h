#pragma once

#include <string>

/// Copies that replace a file whole: the bytes go into a temporary file in the target's
/// folder, which is flushed to the disk and then renamed over the target, so the target
/// is never left half written by a crash or a full disk.
///
/// A copy of a file onto itself (the same file by device and inode) copies nothing and
/// succeeds. Only a regular file is copied.
class FileCopy
{
public:
    /// Copies source into a temporary file beside target; Error() tells whether it
    /// worked. Nothing is replaced until Commit.
    FileCopy(const std::string& source, const std::string& target);
    /// Removes the temporary file unless it was committed.
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;

    /// 0, or the errno value of the failed step of the copy.
    int Error() const { return ErrorNumber; }

    /// Puts the copy in place of the target; 0 or the errno value of the rename. Does
    /// nothing after a failed copy (giving its error) or when there was nothing to copy.
    int Commit();

    /// Copy and commit in one step: 0 or the errno value of the failed step.
    static int Replace(const std::string& source, const std::string& target);

private:
    int Stage(const std::string& source);

    std::string Target;
    std::string Temporary;  ///< empty when no temporary file exists
    int ErrorNumber = 0;
};
