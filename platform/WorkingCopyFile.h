#pragma once

#include "platform/FileDescriptor.h"

#include <string>

/// A private copy of a catalogue in the folder of the working copies: a new file under a
/// name no other file has ("<seconds>.db3", or "<seconds>-<n>.db3" when that is taken),
/// created atomically and held under an exclusive lock while the object lives, so no other
/// run takes it for its own or removes it. Its journals never outlive it: they are
/// removed when it is made, when its content is replaced, and with it when the object goes.
class WorkingCopyFile
{
public:
    /// The folder of the working copies in the data folder (both end in '/'): one of their
    /// own, so that the clean-up of abandoned copies never reaches another file.
    static std::string FolderIn(const std::string& dataFolder);

    /// Makes the file, empty, in folder (which ends in '/'; made, private, when missing);
    /// Error() tells whether it worked.
    explicit WorkingCopyFile(const std::string& folder);
    /// Removes the file and its journals.
    ~WorkingCopyFile();
    WorkingCopyFile(const WorkingCopyFile&) = delete;
    WorkingCopyFile& operator=(const WorkingCopyFile&) = delete;

    const std::string& Path() const { return FilePath; }
    /// 0, or the errno value of the failed creation.
    int Error() const { return ErrorNumber; }
    /// The path names this file: its own path, or the same file by any other name.
    bool IsNamedBy(const std::string& path) const;

    /// Takes the content of another working copy in the same folder: the other file,
    /// locked, takes this file's name, and the file it replaces goes with its journals.
    /// The other object is left holding no file. No connection may be open on either
    /// file. 0, or the errno value of the failed creation of either, or of the rename.
    int Replace(WorkingCopyFile& other);

    /// Removes every working copy in the folder that no running program holds locked,
    /// with its journals, and journals whose copy is gone. Closing a file drops this
    /// process's record locks on it, so this runs before the process opens a catalogue.
    static void RemoveAbandoned(const std::string& folder);

private:
    void RemoveJournals() const;

    std::string FilePath;
    FileDescriptor Descriptor;
    int ErrorNumber = 0;
};
