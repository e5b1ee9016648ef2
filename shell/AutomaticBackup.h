#pragma once

#include "foundation/Settings.h"
#include "platform/LocalTime.h"

#include <source_location>
#include <string>

class DocumentWindow;

/// The automatic backup that the start-up runs once: when it is enabled in the settings
/// and due by its frequency, every catalogue file of the recent-file list that still
/// exists is copied, as the library reads it, under its own name into the backup folder
/// (the settings' one, or one asked for this backup), and the date is recorded in the
/// settings.
class AutomaticBackup
{
public:
    explicit AutomaticBackup(DocumentWindow& window)
        : Window(window)
    {
    }

    /// The backup as of nowUtc, the current UTC date and time.
    void Run(const DateTime& nowUtc);

    /// Whether a backup last made on lastDate ("DDMMYYYY", a UTC date; empty: never) is
    /// due at nowUtc: at least 1, 7, 30 or 365 whole days later, by frequency. A date
    /// later than now is not due; a text that is not a date counts as never.
    static bool IsDue(const std::string& lastDate, BackupFrequency frequency, const DateTime& nowUtc);

    /// The settings' text of the date of nowUtc: "DDMMYYYY".
    static std::string DateText(const DateTime& nowUtc);

private:
    /// Writes the catalogue, as the library reads it, onto copy, replacing the file whole
    /// with the journals an earlier copy left; false when that failed, which is logged
    /// naming the file that failed.
    static bool BackUp(const std::string& catalogue, const std::string& copy);
    /// Logs the failure of a step on the file at path, by its errno value; false.
    static bool Failed(const std::string& path, int error,
                       std::source_location where = std::source_location::current());

    DocumentWindow& Window;
};
