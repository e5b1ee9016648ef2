/*
 * Serves reads from a 64 KB buffer refilled from the descriptor, whose own position is therefore
 * usually ahead of the caller's. BufferStart and BufferEnd bound the bytes not yet handed out;
 * when they are equal, the next Read refills.
 */
#include "scanner/InputFile.h"

#include "platform/FileAccess.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t BufferSize = 64 * 1024;
}

InputFile::InputFile(const std::string& path)
    : Path(path)
{
    FileDescriptor file(FileAccess::OpenRegularFile(path));
    FileStatus status;
    if (!file.IsOpen() || FileAccess::ReadStatus(file.Get(), "", status) != 0)
        return;
    // Kept only once the status is known, so an open InputFile has a valid Size.
    Descriptor = std::move(file);
    Size = status.Size;
}

bool InputFile::Fill()
{
    if (Buffer.empty())
        Buffer.resize(BufferSize);
    const ssize_t result = FileAccess::ReadSome(Descriptor.Get(), Buffer.data(), Buffer.size());
    BufferStart = 0;
    BufferEnd = result > 0 ? static_cast<size_t>(result) : 0;
    return BufferEnd > 0;
}

size_t InputFile::Read(void* bytes, size_t count)
{
    if (!Descriptor.IsOpen())
        return 0;
    auto* target = static_cast<unsigned char*>(bytes);
    size_t done = 0;
    while (done < count)
    {
        // With 40 bytes buffered and 100 asked for, the first pass copies 40, then Fill runs and
        // the second copies the other 60.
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
    if (!Descriptor.IsOpen() ||
        FileAccess::Seek(Descriptor.Get(), static_cast<std::int64_t>(offset), FileAccess::SeekOrigin::Begin) < 0)
        return false;
    // The buffered bytes belong to the old position, so they are dropped.
    BufferStart = BufferEnd = 0;
    return true;
}
