#pragma once

#include "platform/FileDescriptor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

/// A helper program of ours run as a child process that talks over one socket, which is
/// both its standard input and output; its standard error goes to /dev/null. The child
/// is started from an argument vector (no shell) and killed at the latest when the
/// object goes.
class HelperProcess
{
public:
    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    /// Kills a running child, then starts the program with the arguments (the first one
    /// is the child's argv[0]) and limits its address space to the given bytes before
    /// anything is sent to it. Gives 0, or the errno value of the failing call.
    int Start(const std::string& program, const std::vector<std::string>& arguments, std::uint64_t addressSpaceLimit);

    bool IsRunning() const { return Id > 0; }

    /// Sends every byte; false when the child has gone.
    bool Send(std::string_view bytes);

    /// Receives exactly count bytes; false when the child closes its end, the deadline
    /// passes, or stop (asked at least every 50 ms) answers true first.
    bool Receive(void* bytes, size_t count, std::chrono::steady_clock::time_point deadline,
                 const std::function<bool()>& stop);

    /// Kills the child and waits for its end; nothing when none runs.
    void Kill();

private:
    pid_t Id = 0;
    FileDescriptor Socket;
};
