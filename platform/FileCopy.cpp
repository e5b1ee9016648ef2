#include "platform/FileCopy.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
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

/// Closes a descriptor when it goes; Close reports the result once.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : Value(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return Value; }
    /// 0, or the errno value of a failed close.
    int Close()
    {
        if (Value < 0)
            return 0;
        const int result = close(Value);
        Value = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int Value;
};

int WriteAll(int descriptor, const char* bytes, size_t count)
{
    while (count > 0)
    {
        const ssize_t written = write(descriptor, bytes, count);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return 0;
}

int CopyBytes(int from, int to)
{
    std::vector<char> buffer(BufferSize);
    for (;;)
    {
        const ssize_t count = read(from, buffer.data(), buffer.size());
        if (count == 0)
            return 0;
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (const int error = WriteAll(to, buffer.data(), static_cast<size_t>(count)); error != 0)
            return error;
    }
}

/// Creates a new file with a name of its own in the folder, with the mode the umask
/// allows, like any file the user makes.
int CreateTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path targetPath(target);
    std::filesystem::path folder = targetPath.parent_path();
    if (folder.empty())
        folder = ".";
    for (int attempt = 0; attempt < NameAttempts; ++attempt)
    {
        name = (folder / ("." + targetPath.filename().string().substr(0, NamePartOfTarget) + "." +
                          std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp"))
                   .string();
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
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
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}
}

FileCopy::FileCopy(const std::string& source, const std::string& target) : Target(ResolvedTarget(target))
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
    Descriptor input(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (input.Get() < 0)
        return errno;
    struct stat sourceStatus{};
    if (fstat(input.Get(), &sourceStatus) != 0)
        return errno;
    if (S_ISDIR(sourceStatus.st_mode))
        return EISDIR;
    if (!S_ISREG(sourceStatus.st_mode))
        return EINVAL;

    struct stat targetStatus{};
    const bool targetExists = stat(Target.c_str(), &targetStatus) == 0;
    if (targetExists && targetStatus.st_dev == sourceStatus.st_dev && targetStatus.st_ino == sourceStatus.st_ino)
        return 0;

    std::string name;
    Descriptor output(CreateTemporary(Target, name));
    if (output.Get() < 0)
        return errno;
    Temporary = name;
    if (targetExists && fchmod(output.Get(), targetStatus.st_mode & 07777) != 0)
        return errno;
    if (const int error = CopyBytes(input.Get(), output.Get()); error != 0)
        return error;
    if (fsync(output.Get()) != 0)
        return errno;
    return output.Close();
}

int FileCopy::Commit()
{
    if (ErrorNumber != 0 || Temporary.empty())
        return ErrorNumber;
    if (rename(Temporary.c_str(), Target.c_str()) != 0)
        return errno;
    Temporary.clear();
    SyncFolderOf(Target);
    return 0;
}

int FileCopy::Replace(const std::string& source, const std::string& target)
{
    FileCopy copy(source, target);
    return copy.Commit();
}
