/*
 * Runs a program on one end of a Unix socket pair and exchanges raw bytes with it over the other.
 * Start replaces an earlier child, Send and Receive loop until the whole block has moved, and Kill
 * closes the socket, ends the child and waits for it. An Id above zero marks a child still to be
 * waited for, so Start, its failure path and the destructor can call Kill in any state. A failed
 * Send or Receive may have moved part of its block and leaves the child running.
 */
#include "platform/HelperProcess.h"

#include "platform/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr auto StopInterval = std::chrono::milliseconds(50);

/// The file actions and attributes of a spawn, released however the spawn ends.
class SpawnSettings
{
public:
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&Actions);
        posix_spawnattr_init(&Attributes);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
};
}

HelperProcess::~HelperProcess()
{
    Kill();
}

int HelperProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         std::uint64_t addressSpaceLimit)
{
    Kill();
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return errno;
    FileDescriptor ourEnd(sockets[0]);
    // Closed when Start returns, so the child alone holds this end and its exit shows up in
    // Receive as the end of the stream.
    const FileDescriptor childEnd(sockets[1]);

    SpawnSettings settings;
    // The copies made by dup2 lose the close-on-exec flag of the pair, so descriptors 0 and 1
    // survive into the program.
    posix_spawn_file_actions_adddup2(&settings.Actions, childEnd.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&settings.Actions, childEnd.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&settings.Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Actions run in the order they were added: closing everything from 3 up must follow the
    // copies, which need the original descriptor.
    posix_spawn_file_actions_addclosefrom_np(&settings.Actions, STDERR_FILENO + 1);
    // The child starts with default signal handling, whatever this process ignores.
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&settings.Attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&settings.Attributes, &none);
    // Without these flags the spawn ignores both signal sets.
    posix_spawnattr_setflags(&settings.Attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv = ChildProcess::ArgumentVector(arguments);
    pid_t id = 0;
    const int spawned =
        posix_spawn(&id, program.c_str(), &settings.Actions, &settings.Attributes, argv.data(), environ);
    if (spawned != 0)
        return spawned;
    // Set before the limit is applied, so that Kill reaches the child if prlimit fails.
    Id = id;
    Socket = std::move(ourEnd);
    // The child reads nothing of ours before its first request, which follows this.
    const rlimit limit{addressSpaceLimit, addressSpaceLimit};
    if (prlimit(Id, RLIMIT_AS, &limit, nullptr) != 0)
    {
        const int error = errno;
        Kill();
        return error;
    }
    return 0;
}

bool HelperProcess::Send(std::string_view bytes)
{
    while (!bytes.empty())
    {
        // With MSG_NOSIGNAL a child that has gone gives an error here instead of a SIGPIPE that
        // could end this process.
        const ssize_t sent = send(Socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool HelperProcess::Receive(void* bytes, size_t count, std::chrono::steady_clock::time_point deadline,
                            const std::function<bool()>& stop)
{
    auto* next = static_cast<char*>(bytes);
    while (count > 0)
    {
        if (stop && stop())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        // Rounded up to whole milliseconds below: 0.3 ms left polls for 1 ms, where 0 would spin
        // until the deadline.
        const auto wait = std::min<std::chrono::steady_clock::duration>(deadline - now, StopInterval);
        pollfd descriptor{Socket.Get(), POLLIN, 0};
        const int ready =
            poll(&descriptor, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
        if (ready < 0 && errno != EINTR)
            return false;
        // A timeout or an interrupted poll goes back to ask stop and the deadline again.
        if (ready <= 0)
            continue;
        const ssize_t received = recv(Socket.Get(), next, count, 0);
        if (received < 0 && errno == EINTR)
            continue;
        if (received <= 0)
            return false;
        next += received;
        count -= static_cast<size_t>(received);
    }
    return true;
}

void HelperProcess::Kill()
{
    Socket.Close();
    if (Id <= 0)
        return;
    kill(Id, SIGKILL);
    ChildProcess::Wait(Id);
    // Cleared so that a second Kill cannot signal a process that was given the same number later.
    Id = 0;
}
