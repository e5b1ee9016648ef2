/*
 * Serves reads of any length from one buffer that Fill reloads when it runs dry. The unread bytes
 * lie between BufferStart and BufferEnd; when the two are equal, the next read goes to the
 * descriptor.
 */
#include "scanner/InputFile.h"

#include "platform/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr size_t BufferSize = 64 * 1024;
}

InputFile::InputFile(const std::string& path)
    : Path(path)
{
    const int descriptor = FileAccess::OpenRegularFile(path);
    FileStatus status;
    if (descriptor < 0 || FileAccess::ReadStatus(descriptor, "", status) != 0)
    {
        if (descriptor >= 0)
            close(descriptor);
        return;
    }
    // Set only once the status is known, so an open file always has its size.
    Descriptor = descriptor;
    Size = status.Size;
}

InputFile::~InputFile()
{
    if (Descriptor >= 0)
        close(Descriptor);
}

// Call only when the buffer is used up, since it overwrites the contents. End of file and a read
// error both leave it empty and return false.
bool InputFile::Fill()
{
    if (Buffer.empty())
        Buffer.resize(BufferSize);
    for (;;)
    {
        const ssize_t result = read(Descriptor, Buffer.data(), Buffer.size());
        if (result < 0 && errno == EINTR)
            continue;
        BufferStart = 0;
        BufferEnd = result > 0 ? static_cast<size_t>(result) : 0;
        return BufferEnd > 0;
    }
}

size_t InputFile::Read(void* bytes, size_t count)
{
    if (Descriptor < 0)
        return 0;
    auto* target = static_cast<unsigned char*>(bytes);
    size_t done = 0;
    // With 100 bytes buffered and 150 asked for, the first pass copies 100, Fill reloads, and the
    // second copies 50.
    while (done < count)
    {
        if (BufferStart == BufferEnd && !Fill())
            break;
        const size_t part = std::min(count - done, BufferEnd - BufferStart);
        std::memcpy(target + done, Buffer.data() + BufferStart, part);
        BufferStart += part;
        done += part;
    }
    return done;
}

bool InputFile::Seek(std::uint64_t offset)
{
    if (Descriptor < 0 || lseek(Descriptor, static_cast<off_t>(offset), SEEK_SET) < 0)
        return false;
    // The buffered bytes belong to the old position and would otherwise be returned by the next
    // Read.
    BufferStart = BufferEnd = 0;
    return true;
}
