#pragma once

#include "support/TestFolder.h"

#include <string>
#include <vector>

/// The message of every entry of the error log at logPath, oldest first.
std::vector<std::string> LogMessages(const std::string& logPath);

/// Points the error log at a file of its own while it lives, for the tests that run no
/// document (which points it at its data folder).
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    /// The messages logged since it was made, oldest first.
    std::vector<std::string> Messages() const { return LogMessages(Folder / "log.txt"); }

private:
    TestFolder Folder;
};
