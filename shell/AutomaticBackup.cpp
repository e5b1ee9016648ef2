#include "shell/AutomaticBackup.h"

#include "SqliteWrapper.h"
#include "foundation/ErrorLog.h"
#include "foundation/Options.h"
#include "platform/FileAccess.h"
#include "platform/FileCopy.h"
#include "platform/SystemError.h"
#include "platform/TextConversion.h"
#include "platform/WorkingCopyFile.h"
#include "shell/DocumentWindow.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <wx/intl.h>

namespace
{
using Milliseconds = std::chrono::milliseconds;
constexpr std::int64_t MillisecondsPerDay = 24 * 60 * 60 * 1000;

int MinimumDays(BackupFrequency frequency)
{
    // Week leaves the switch for the final return, which also serves a value that matches no case:
    // both give 7 days.
    switch (frequency)
    {
    case BackupFrequency::Day:
        return 1;
    case BackupFrequency::Week:
        break;
    case BackupFrequency::Month:
        return 30;
    case BackupFrequency::Year:
        return 365;
    }
    return 7;
}

/// The day of "DDMMYYYY", or nothing when the text is not a date.
std::optional<std::chrono::sys_days> ParseDate(const std::string& text)
{
    // The digits are checked before the conversions below, because std::stoi throws on text that
    // holds no number.
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(std::stoi(text.substr(4, 4))),
                                           std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(2, 2)))),
                                           std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(0, 2))))};
    // Eight digits need not be a day of the calendar: "31022024" gets this far and is refused
    // here, so IsDue treats it as no earlier backup.
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days(date);
}

std::chrono::sys_time<Milliseconds> MomentOf(const DateTime& time)
{
    const std::chrono::sys_days day{std::chrono::year(time.Year) / time.Month / time.Day};
    return day + std::chrono::hours(time.Hour) + std::chrono::minutes(time.Minute) + std::chrono::seconds(time.Second) +
           Milliseconds(time.Millisecond);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

bool AutomaticBackup::IsDue(const std::string& lastDate, BackupFrequency frequency, const DateTime& nowUtc)
{
    const std::optional<std::chrono::sys_days> last = ParseDate(lastDate);
    if (!last)
        return true;
    // The last backup counts from the midnight that begins its date. With "01032024" and the
    // weekly frequency, 7 March at 23:59 is 6 whole days later and not due, while 8 March at 00:00
    // is 7 and due.
    const Milliseconds elapsed = MomentOf(nowUtc) - std::chrono::sys_time<Milliseconds>(*last);
    if (elapsed.count() < 0)
        return false;
    return elapsed.count() / MillisecondsPerDay >= MinimumDays(frequency);
}

std::string AutomaticBackup::DateText(const DateTime& nowUtc)
{
    return wxString::Format("%02d%02d%04d", nowUtc.Day, nowUtc.Month, nowUtc.Year).ToStdString();
}

bool AutomaticBackup::BackUp(const std::string& catalogue, const std::string& copy)
{
    // A catalogue in the backup folder is its own copy.
    std::error_code different;
    if (std::filesystem::equivalent(catalogue, copy, different))
        return true;
    // Read as the library reads it into a snapshot of our own, which then replaces the copy
    // whole, as a save does: the file's bytes could hold half of another program's
    // transaction or miss its log, and a journal beside an earlier copy would be applied
    // to the new one.
    const std::string dataFolder = Options::GetDataFolder();
    const std::string dataFolderPath = dataFolder.substr(0, dataFolder.size() - 1);
    const WorkingCopyFile snapshot(WorkingCopyFile::FolderIn(dataFolder));
    if (snapshot.Error() != 0)
        return Failed(dataFolderPath, snapshot.Error());
    // Only a regular file: the library would wait for a writer on a FIFO.
    if (const int error = FileAccess::CheckReadable(catalogue); error != 0)
        return Failed(catalogue, error);
    try
    {
        CSqliteWrapper::CopyDatabase(catalogue, snapshot.Path());
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().LogAboutFile(CSqliteWrapper::IsDiskFull(error) ? dataFolderPath : catalogue,
                                          error.GetCode(), TextConversion::FromUtf8(error.what()));
        return false;
    }
    const int error = FileCopy::Replace(snapshot.Path(), copy, FileCopy::Journals::Removed);
    return error == 0 || Failed(copy, error);
}

bool AutomaticBackup::Failed(const std::string& path, int error, std::source_location where)
{
    ErrorLog::Instance().LogAboutFile(path, error, TextConversion::FromNarrow(SystemError::Text(error)), where);
    return false;
}

void AutomaticBackup::Run(const DateTime& nowUtc)
{
    if (!Options::GetBackupEnabled() || !IsDue(Options::GetBackupDate(), Options::GetBackupFrequency(), nowUtc))
        return;
    wxString folder = Options::GetBackupPath();
    if (folder.empty())
    {
        // A folder asked for here serves this backup only.
        const std::optional<wxString> chosen = Window.ChooseBackupFolder();
        if (!chosen || chosen->empty())
            return;
        folder = *chosen;
    }
    std::string target = TextConversion::ToUtf8(folder);
    while (!target.empty() && target.back() == '/')
        target.pop_back();
    for (const std::string& catalogue : Window.GetRecentFiles())
    {
        if (!FileAccess::Exists(catalogue))
            continue;
        // The question names no file: the log tells which copy failed and why.
        if (!BackUp(catalogue, target + "/" + FileNameOf(catalogue)) &&
            !Window.AskYesNo(_("Error occured during backup process. Would you like to continue backup?")))
            return;
    }
    Options::SetBackupDate(DateText(nowUtc));
}
