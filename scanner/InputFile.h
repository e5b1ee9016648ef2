#pragma once

#include "platform/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// A regular file opened for reading by its native path and read through a buffer.
/// Opening never blocks and never follows into anything but a regular file: it opens
/// with O_RDONLY | O_NONBLOCK | O_CLOEXEC and refuses FIFOs, devices, sockets and folders.
class InputFile
{
public:
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    /// False when the file could not be opened or is not a regular file.
    bool IsOpen() const { return Descriptor.IsOpen(); }

    /// The native path the file was opened by.
    const std::string& GetPath() const { return Path; }

    /// The file's size in bytes when it was opened.
    std::uint64_t GetSize() const { return Size; }

    /// Reads up to count bytes from the current position; fewer at the end of the file
    /// or on a read error.
    size_t Read(void* bytes, size_t count);

    /// Moves the current position to an offset from the start; false when it cannot.
    bool Seek(std::uint64_t offset);

private:
    bool Fill();

    std::string Path;
    FileDescriptor Descriptor;
    std::uint64_t Size = 0;
    std::vector<unsigned char> Buffer;
    size_t BufferStart = 0;
    size_t BufferEnd = 0;
};
