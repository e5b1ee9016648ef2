#include "platform/ChildProcess.h"

#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ChildProcess
{
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> vector;
    for (const std::string& argument : arguments)
        vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);
    return vector;
}

int Wait(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Run(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> vector = ArgumentVector(arguments);
    pid_t child = 0;
    if (posix_spawnp(&child, vector[0], nullptr, nullptr, vector.data(), environ) != 0)
        return -1;
    return Wait(child);
}

bool Start(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    // The program is the grandchild: its parent ends at once and is waited for here,
    // so the program is adopted by init and never left as a zombie of ours.
    std::vector<char*> vector = ArgumentVector(arguments);
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0)
        return false;
    FileDescriptor readEnd(started[0]);
    FileDescriptor writeEnd(started[1]);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // Only async-signal-safe calls between fork and exec.
        readEnd.Close();
        const pid_t program = fork();
        if (program == 0)
        {
            execvp(vector[0], vector.data());
            const char failed = 1;
            [[maybe_unused]] const ssize_t written = write(writeEnd.Get(), &failed, 1);
            _exit(127);
        }
        _exit(program < 0 ? 1 : 0);
    }
    writeEnd.Close();
    const bool forked = Wait(child) == 0;
    // The pipe closes on a successful exec and carries a byte when exec failed.
    char failed = 0;
    const ssize_t length = FileAccess::ReadSome(readEnd.Get(), &failed, 1);
    return forked && length == 0;
}
}
