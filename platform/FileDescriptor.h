#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

/// Owns one open file descriptor and closes it when it goes. Close reports the result
/// of the close once, for the callers whose data depends on it.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor)
        : Value(descriptor)
    {
    }
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept
        : Value(other.Release())
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    /// The descriptor, or -1 when none is held.
    int Get() const { return Value; }
    bool IsOpen() const { return Value >= 0; }

    /// Gives the descriptor up without closing it.
    int Release() { return std::exchange(Value, -1); }

    /// Closes the descriptor held, if any, and holds the one given.
    void Reset(int descriptor = -1)
    {
        Close();
        Value = descriptor;
    }

    /// Closes the descriptor; 0, or the errno value of a failed close. errno is kept as
    /// it was, so a caller may close on its way out of a failed step.
    int Close()
    {
        if (Value < 0)
            return 0;
        const int saved = errno;
        const int result = close(std::exchange(Value, -1)) == 0 ? 0 : errno;
        errno = saved;
        return result;
    }

private:
    int Value = -1;
};
