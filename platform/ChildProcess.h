#pragma once

#include <string>
#include <vector>

/// Other programs, started with an argument vector (never through a shell) and found
/// on PATH.
namespace ChildProcess
{
/// Runs arguments[0] with arguments and waits for it: its exit status, or -1 when it
/// could not be started or did not exit normally.
int Run(const std::vector<std::string>& arguments);
/// Starts arguments[0] with arguments and returns at once; the program runs on its own
/// and is never waited for. False when it could not be started.
bool Start(const std::vector<std::string>& arguments);
}
