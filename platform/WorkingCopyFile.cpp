#include "platform/WorkingCopyFile.h"

#include "platform/FileAccess.h"
#include "platform/SqliteJournals.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int NameAttempts = 1000;

/// A working copy's name, and the journal names SQLite gives it.
const std::regex& WorkingCopyName()
{
    static const std::regex name("[0-9]+(-[0-9]+)?\\.db3(-journal|-wal|-shm)?");
    return name;
}

/// Opens the file and locks it; none when it cannot be opened or another holds its lock,
/// with errno telling which.
FileDescriptor LockedDescriptor(const std::string& path, int flags)
{
    FileDescriptor descriptor(open(path.c_str(), flags | O_CLOEXEC, 0600));
    if (descriptor.IsOpen() && flock(descriptor.Get(), LOCK_EX | LOCK_NB) != 0)
        descriptor.Close();
    return descriptor;
}

void RemoveJournalsOf(const std::string& path)
{
    for (const char* suffix : SqliteJournals::Suffixes)
        unlink((path + suffix).c_str());
}
}

std::string WorkingCopyFile::FolderIn(const std::string& dataFolder)
{
    return dataFolder + "WorkingCopies/";
}

WorkingCopyFile::WorkingCopyFile(const std::string& folder)
{
    // A folder that cannot be made fails the file's creation below.
    mkdir(folder.c_str(), 0700);
    const std::string second = std::to_string(std::time(nullptr));
    for (int attempt = 0; attempt < NameAttempts; ++attempt)
    {
        const std::string path = folder + second + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".db3";
        FileDescriptor descriptor = LockedDescriptor(path, O_RDWR | O_CREAT | O_EXCL);
        // Taken, or being removed by another run's clean-up: the next name.
        if (!descriptor.IsOpen() && (errno == EEXIST || errno == EWOULDBLOCK))
            continue;
        if (!descriptor.IsOpen())
        {
            ErrorNumber = errno;
            return;
        }
        // Another run's clean-up may have taken the new file before it was locked.
        if (!FileAccess::SameFile(descriptor.Get(), path))
            continue;
        FilePath = path;
        Descriptor = std::move(descriptor);
        RemoveJournals();
        return;
    }
    ErrorNumber = EEXIST;
}

WorkingCopyFile::~WorkingCopyFile()
{
    if (!Descriptor.IsOpen())
        return;
    unlink(FilePath.c_str());
    RemoveJournals();
}

bool WorkingCopyFile::IsNamedBy(const std::string& path) const
{
    return path == FilePath || (Descriptor.IsOpen() && FileAccess::SameFile(Descriptor.Get(), path));
}

int WorkingCopyFile::Replace(WorkingCopyFile& other)
{
    if (ErrorNumber != 0)
        return ErrorNumber;
    if (other.ErrorNumber != 0)
        return other.ErrorNumber;
    other.RemoveJournals();
    if (rename(other.FilePath.c_str(), FilePath.c_str()) != 0)
        return errno;
    Descriptor = std::move(other.Descriptor);
    other.FilePath.clear();
    RemoveJournals();
    return 0;
}

void WorkingCopyFile::RemoveJournals() const
{
    RemoveJournalsOf(FilePath);
}

void WorkingCopyFile::RemoveAbandoned(const std::string& folder)
{
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (!std::regex_match(name, WorkingCopyName()))
            continue;
        const std::string path = folder + name;
        const size_t extension = name.find(".db3");
        if (extension + 4 != name.size())
        {
            // A journal: removed with its copy, or now when the copy is gone.
            if (access((folder + name.substr(0, extension + 4)).c_str(), F_OK) != 0 && errno == ENOENT)
                unlink(path.c_str());
            continue;
        }
        const FileDescriptor descriptor = LockedDescriptor(path, O_RDONLY);
        if (descriptor.IsOpen() && FileAccess::SameFile(descriptor.Get(), path))
        {
            RemoveJournalsOf(path);
            unlink(path.c_str());
        }
    }
}
