#include "platform/FileCopy.h"

#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"
#include "platform/SqliteJournals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr size_t BufferSize = 256 * 1024;
constexpr int NameAttempts = 100;
// How much of the target's name the temporary's name repeats, so that the temporary's
// name stays within the system's limit whatever the target's length.
constexpr size_t NamePartOfTarget = 64;

/// Copies the rest of from into to; 0 or the errno value of the failed read or write.
int CopyBytes(int from, int to)
{
    std::vector<char> buffer(BufferSize);
    for (;;)
    {
        errno = 0;
        const ssize_t count = FileAccess::ReadSome(from, buffer.data(), buffer.size());
        if (count == 0)
            return 0;
        if (count < 0 || !FileAccess::WriteAll(to, buffer.data(), static_cast<size_t>(count)))
            return errno != 0 ? errno : EIO;
    }
}

std::filesystem::path FolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

/// How the names of the target's temporary files begin: they are hidden, carry our mark,
/// and go on with the id of the process that made them, a number and ".tmp", so that no
/// file of another program is ever taken for one of them.
std::string TemporaryPrefix(const std::string& target)
{
    return "." + std::filesystem::path(target).filename().string().substr(0, NamePartOfTarget) + ".shelvara-";
}

/// A name for a new temporary file beside the target, not yet taken by this process.
std::string TemporaryName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    return (FolderOf(target) /
            (TemporaryPrefix(target) + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp"))
        .string();
}

/// The id of the process that made the temporary file of that name; 0 for a name that
/// is not one of the target's temporary files.
pid_t MakerOf(const std::string& name, const std::string& target)
{
    static const std::regex rest("([0-9]{1,9})-[0-9]+\\.tmp");
    const std::string prefix = TemporaryPrefix(target);
    if (name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string tail = name.substr(prefix.size());
    std::smatch parts;
    return std::regex_match(tail, parts, rest) ? static_cast<pid_t>(std::stol(parts[1].str())) : 0;
}

/// Removes the named temporary files of the target that copies killed before their
/// commit left behind: those whose process is gone and whose lock no one holds.
void RemoveAbandonedTemporaries(const std::string& target)
{
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(FolderOf(target), error);
         entry != std::filesystem::directory_iterator(); entry.increment(error))
    {
        const std::string path = entry->path().string();
        const pid_t maker = MakerOf(entry->path().filename().string(), target);
        if (maker <= 0 || kill(maker, 0) == 0 || errno != ESRCH)
            continue;
        const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.IsOpen() && flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && FileAccess::SameFile(file.Get(), path))
            unlink(path.c_str());
    }
}

/// Runs the step with fresh temporary names until one is free; name is the one taken.
template <typename Step>
int WithFreeName(const std::string& target, std::string& name, Step step)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt)
    {
        name = TemporaryName(target);
        const int result = step(name);
        if (result >= 0 || errno != EEXIST)
            return result;
    }
    errno = EEXIST;
    return -1;
}

/// A new file in the target's folder, with the mode the umask allows, like any file the
/// user makes: anonymous where the file system allows it, else under a name of its own.
FileDescriptor CreateTemporary(const std::string& target, std::string& name)
{
    name.clear();
    FileDescriptor anonymous(open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (anonymous.IsOpen() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return anonymous;
    RemoveAbandonedTemporaries(target);
    return FileDescriptor(WithFreeName(target, name, [](const std::string& candidate) {
        return open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }));
}

/// A file system that keeps no owner or mode (FAT through FUSE answers ENOSYS or ENOTSUP),
/// or an owner that only root may give: the copy goes on without it.
bool CannotKeep(int error)
{
    return error == EPERM || error == ENOSYS || error == ENOTSUP;
}

/// Gives the new file the owner (where permitted), the group (where the user is one of
/// it) and the mode of the file it replaces; 0 or the errno value.
int KeepOwnerAndMode(int file, const struct stat& replaced)
{
    if (fchown(file, replaced.st_uid, replaced.st_gid) != 0 &&
        fchown(file, static_cast<uid_t>(-1), replaced.st_gid) != 0 && !CannotKeep(errno))
        return errno;
    // After the owner, whose change clears the set-id bits.
    if (fchmod(file, replaced.st_mode & 07777) != 0 && !CannotKeep(errno))
        return errno;
    return 0;
}

/// The file a target names: a symbolic link is replaced through, not by the copy.
std::string ResolvedTarget(const std::string& target)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error))
        return target;
    const std::filesystem::path resolved = std::filesystem::canonical(target, error);
    return error ? target : resolved.string();
}

void SyncFolderOf(const std::string& path)
{
    const FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        fsync(folder.Get());
}
}

FileCopy::FileCopy(const std::string& source, const std::string& target, Journals journals)
    : Target(ResolvedTarget(target)),
      TargetJournals(journals)
{
    ErrorNumber = Stage(source);
}

FileCopy::~FileCopy()
{
    if (!Temporary.empty())
        unlink(Temporary.c_str());
}

int FileCopy::Stage(const std::string& source)
{
    FileDescriptor input(FileAccess::OpenRegularFile(source));
    if (input.Get() < 0)
        return errno;
    struct stat sourceStatus
    {
    };
    if (fstat(input.Get(), &sourceStatus) != 0)
        return errno;

    struct stat targetStatus
    {
    };
    const bool targetExists = stat(Target.c_str(), &targetStatus) == 0;
    if (targetExists && targetStatus.st_dev == sourceStatus.st_dev && targetStatus.st_ino == sourceStatus.st_ino)
        return 0;
    // The rename needs only the folder's permission: a file the user may not write is
    // never replaced through it.
    if (targetExists && access(Target.c_str(), W_OK) != 0)
        return errno;

    Staged = CreateTemporary(Target, Temporary);
    if (!Staged.IsOpen())
    {
        FolderFailed = true;
        return errno;
    }
    // Held while the copy lives, so that no other run takes the file, once named, for
    // abandoned; where the file system has no locks, the process id in its name tells.
    flock(Staged.Get(), LOCK_EX | LOCK_NB);
    if (targetExists)
        if (const int error = KeepOwnerAndMode(Staged.Get(), targetStatus); error != 0)
            return error;
    if (const int error = CopyBytes(input.Get(), Staged.Get()); error != 0)
        return error;
    if (fsync(Staged.Get()) != 0)
        return errno;
    return 0;
}

int FileCopy::Link()
{
    const std::string self = "/proc/self/fd/" + std::to_string(Staged.Get());
    std::string name;
    if (WithFreeName(Target, name, [&](const std::string& candidate) {
            return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
        }) != 0)
        return errno;
    Temporary = name;
    return 0;
}

int FileCopy::Commit()
{
    if (ErrorNumber != 0 || !Staged.IsOpen() || Committed)
        return ErrorNumber;
    const int error = PutInPlace();
    FolderFailed = error != 0;
    return error;
}

std::string FileCopy::FailedFolder() const
{
    return FolderFailed ? FolderOf(Target).string() : std::string();
}

int FileCopy::PutInPlace()
{
    if (Temporary.empty())
    {
        if (const int error = Link(); error != 0)
            return error;
    }
    // Before the rename, so that no crash leaves the new content beside them, and after
    // it, for any that a writer of the old content made meanwhile.
    if (const int error = RemoveJournals(); error != 0)
        return error;
    if (rename(Temporary.c_str(), Target.c_str()) != 0)
        return errno;
    Temporary.clear();
    Committed = true;
    const int error = RemoveJournals();
    SyncFolderOf(Target);
    return error;
}

int FileCopy::RemoveJournals() const
{
    return TargetJournals == Journals::Removed ? SqliteJournals::RemoveApplicable(Target) : 0;
}

int FileCopy::Replace(const std::string& source, const std::string& target, Journals journals)
{
    FileCopy copy(source, target, journals);
    return copy.Commit();
}
