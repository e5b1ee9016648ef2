/*
 * Redirects the process-wide error log into a temporary folder and reads its entries back as bare
 * messages.
 */
#include "support/LogRecorder.h"

#include "foundation/ErrorLog.h"

#include <sstream>

std::vector<std::string> LogMessages(const std::string& logPath)
{
    const std::string prefix = "Error: ";
    std::istringstream log(TestFolder::ReadFile(logPath));
    std::vector<std::string> messages;
    for (std::string line; std::getline(log, line);)
        if (line.starts_with(prefix))
            messages.push_back(line.substr(prefix.size()));
    return messages;
}

LogRecorder::LogRecorder()
{
    ErrorLog::Instance().SetLogPath(Folder / "log.txt");
}

// Runs before Folder is destroyed, so the log lets go of the file first.
LogRecorder::~LogRecorder()
{
    ErrorLog::Instance().SetLogPath("");
}
