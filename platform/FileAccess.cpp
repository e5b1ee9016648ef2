/*
 * Wraps the POSIX calls that open files, query their status and move bytes, keeping no state of
 * its own. The open functions hand out a raw descriptor that the caller must close, and the
 * transfer, seek and sync functions then work on it. ReadStatus and CheckReadable return an errno
 * value directly; the others signal failure by -1 or false.
 */
#include "platform/FileAccess.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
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

/// Moves all count bytes through transfer (read or write on a descriptor), resuming
/// after a signal; false at the end of the input or on an error.
template <typename Buffer, typename Transfer>
bool TransferAll(Buffer* bytes, size_t count, Transfer transfer)
{
    // A call may move fewer bytes than asked: with count 10 and a first result of 4, the next pass
    // asks for the 6 left. A count of 0 succeeds without any call.
    while (count > 0)
    {
        const ssize_t done = transfer(bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        // Zero must end the loop too, or a read at the end of the input would repeat forever. It
        // sets no errno, so false alone does not prove an error.
        if (done <= 0)
            return false;
        bytes += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

FileKind KindOf(unsigned int mode)
{
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISREG(mode))
        return FileKind::Regular;
    return FileKind::Other;
}
}

namespace FileAccess
{
int OpenRegularFile(const std::string& path, unsigned flags)
{
    // Write | Create | Truncate is 7 and gives O_WRONLY | O_CREAT | O_TRUNC.
    const int access = ((flags & Write) != 0 ? O_WRONLY : O_RDONLY) | ((flags & Create) != 0 ? O_CREAT : 0) |
                       ((flags & Truncate) != 0 ? O_TRUNC : 0);
    // O_NONBLOCK keeps a FIFO or a device from blocking the open; it has no effect on a
    // regular file, the only kind that is kept open.
    FileDescriptor file(open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!file.IsOpen())
        return -1;
    struct stat info{};
    // The kind is checked on the open descriptor, not the path, so a rename in between cannot swap
    // the file.
    const int error = fstat(file.Get(), &info) != 0 ? errno
                      : S_ISDIR(info.st_mode)       ? EISDIR
                      : !S_ISREG(info.st_mode)      ? EINVAL
                                                    : 0;
    if (error == 0)
        return file.Release();
    // The close that follows keeps errno.
    errno = error;
    return -1;
}

int CheckReadable(const std::string& path)
{
    const FileDescriptor file(OpenRegularFile(path));
    // A failed open leaves nothing to close, so errno still holds its cause here.
    return file.IsOpen() ? 0 : errno;
}

bool Exists(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0;
}

bool MayWrite(const std::string& path)
{
    return access(path.c_str(), W_OK) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool SameFile(int descriptor, const std::string& path)
{
    struct stat opened{};
    struct stat named{};
    // Inode numbers are unique only within one device, so both must match.
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

int OpenFolder(const std::string& path, bool followLink)
{
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
}

int ReadStatus(int folder, const char* name, FileStatus& status)
{
    struct statx result{};
    // Without AT_EMPTY_PATH an empty name would fail with ENOENT.
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    if (statx(folder, name, flags, WantedFields, &result) != 0)
        return errno;
    // status is written only after statx succeeded; on failure it keeps its old values.
    status.Kind = KindOf(result.stx_mode);
    status.Size = result.stx_size;
    status.Modified = TimeOf(result.stx_mtime);
    // statx can succeed without a birth time, so the returned mask decides.
    status.Created = (result.stx_mask & STATX_BTIME) != 0 ? TimeOf(result.stx_btime) : status.Modified;
    return 0;
}

ssize_t ReadSome(int descriptor, void* bytes, size_t count)
{
    ssize_t result = 0;
    do
        result = read(descriptor, bytes, count);
    while (result < 0 && errno == EINTR);
    return result;
}

bool ReadAll(int descriptor, void* bytes, size_t count)
{
    return TransferAll(static_cast<char*>(bytes), count,
                       [descriptor](char* next, size_t left) { return read(descriptor, next, left); });
}

bool WriteAll(int descriptor, const void* bytes, size_t count)
{
    return TransferAll(static_cast<const char*>(bytes), count,
                       [descriptor](const char* next, size_t left) { return write(descriptor, next, left); });
}

std::int64_t Seek(int descriptor, std::int64_t offset, SeekOrigin origin)
{
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    // Fails on a pipe, which has no position.
    const off_t position = lseek(descriptor, static_cast<off_t>(offset), whence);
    return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

bool Sync(int descriptor)
{
    return fsync(descriptor) == 0;
}
}
