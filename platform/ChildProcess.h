#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

/// Child processes, started from an argument vector (never through a shell): other
/// programs found on PATH, and the steps every spawn of ours shares.
namespace ChildProcess
{
/// Runs arguments[0] with arguments and waits for it: its exit status, or -1 when it
/// could not be started or did not exit normally.
int Run(const std::vector<std::string>& arguments);
/// Starts arguments[0] with arguments and returns at once; the program runs on its own
/// and is never waited for. False when it could not be started.
bool Start(const std::vector<std::string>& arguments);

/// The null-ended argv of arguments for exec and spawn; it points into arguments.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments);
/// Waits for the child to end, resuming after signals: its exit status, or -1 when it
/// could not be waited for or did not exit normally.
int Wait(pid_t child);
}
