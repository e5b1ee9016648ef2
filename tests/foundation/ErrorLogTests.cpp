/*
 * Tests the process-wide error log through the text it leaves in a file and the calls it makes on
 * the installed interface hooks. The fixture gives each test its own folder and recorder, points
 * the shared log at them, and detaches both afterwards, since the log object outlives the test. A
 * test writes or reports errors, sometimes from several threads, then parses the file back into
 * messages and compares them, along with what the recorder saw, against what was reported. File
 * system errors are also collected in a list inside the log, which can be read or taken out.
 */
#include "foundation/ErrorLog.h"
#include "foundation/SqliteWrapperError.h"
#include "platform/LocalTime.h"
#include "support/RecordingHooks.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Both the first and the last line of an entry, so two neighbouring entries have two such lines
// between their texts.
const std::string Dashes(80, '-');

// Runs work(thread index) on that many threads at once and waits for them all.
void OnThreads(int count, const std::function<void(int)>& work)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back(work, t);
    // Once joined, no thread is still writing, so callers can read the log and the recorder
    // without locking.
    for (std::thread& thread : threads)
        thread.join();
}

class ErrorLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The log is shared by all tests in the process, so errors collected earlier would still
        // be counted here unless they are cleared.
        ErrorLog::Instance().SetLogPath(LogPath());
        ErrorLog::Instance().ClearFileSystemErrors();
        InterfaceHooks::Install(&Hooks);
    }

    void TearDown() override
    {
        // Hooks and Folder are destroyed after TearDown, so the pointer and the path have to be
        // withdrawn while both still exist.
        InterfaceHooks::Install(nullptr);
        ErrorLog::Instance().SetLogPath("");
        ErrorLog::Instance().ClearFileSystemErrors();
    }

    std::string LogPath() const { return Folder / "log.txt"; }
    std::string LogText() const { return TestFolder::ReadFile(LogPath()); }

    // The log's entries; fails the test when the text is not a sequence of whole entries.
    std::vector<std::string> Messages() const
    {
        // Group 1 is the error text, which must stay on one line. The error code may be negative
        // but the line number may not, and a slash in the source filename is rejected, so an entry
        // that kept its directory does not match.
        static const std::regex entry(Dashes +
                                      "\nError: ([^\n]*)\nError code: -?[0-9]+\n"
                                      "Time: [A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "
                                      "[0-9]{4}\nSource filename: \"[^\"/\n]+\"\nLine number: [0-9]+\n" +
                                      Dashes + "\n");
        const std::string text = LogText();
        std::vector<std::string> messages;
        auto position = text.cbegin();
        std::smatch match;
        // match_continuous ties each match to the current position, so stray text between entries
        // ends the loop instead of being skipped over. An entry is never empty, so the position
        // moves forward on each pass.
        while (position != text.cend() &&
               std::regex_search(position, text.cend(), match, entry, std::regex_constants::match_continuous))
        {
            messages.push_back(match[1]);
            position = match[0].second;
        }
        // Whatever could not be parsed is printed with the failure; an empty text passes and gives
        // no messages.
        EXPECT_TRUE(position == text.cend()) << "not an entry: " << std::string(position, text.cend());
        return messages;
    }

    TestFolder Folder;
    RecordingHooks Hooks;
};
}

TEST_F(ErrorLogTest, WriteEntry_AppendsEntriesInTheLogFormat)
{
    // tzset makes the C library pick up the changed TZ, so the times are in UTC whatever zone the
    // machine is set to.
    setenv("TZ", "UTC", 1);
    tzset();
    // Text already in the file has to survive, which shows that entries are appended.
    Folder.WriteFile("log.txt", "earlier run\n");
    // The clock readings before and after the call bracket the entry's time, which has one-second
    // resolution.
    const std::time_t before = std::time(nullptr);
    // A full source path is passed, while the entry expected below holds only its last part.
    ErrorLog::Instance().WriteEntry(19, wxString::FromUTF8("UNIQUE constraint failed: Ütközés"),
                                    "/build/source/SqliteWrapper.cpp", 212);
    const std::time_t after = std::time(nullptr);
    // ReportLastError is given no position, yet its entry must name this file and the line of the
    // call. The call therefore has to stay directly below this statement, or the + 1 no longer
    // fits.
    const int line = __LINE__ + 1;
    ErrorLog::Instance().ReportLastError(ENOENT, false, true);

    const std::string text = LogText();
    // The group takes in the newline because the texts from CTimeText, with which it is compared,
    // end in one.
    const std::regex timeLine("Time: ([A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n)");
    std::smatch firstTime;
    ASSERT_TRUE(std::regex_search(text, firstTime, timeLine));
    std::set<std::string> possibleTimes;
    // If the clock ticks from 100 to 101 between the two readings, the texts for both seconds are
    // accepted.
    for (std::time_t moment = before; moment <= after; ++moment)
        possibleTimes.insert(LocalTime::CTimeText(moment));
    EXPECT_TRUE(possibleTimes.contains(firstTime[1])) << firstTime[1];

    // With both times replaced by a fixed mark, everything else can be compared exactly, including
    // the UTF-8 bytes of the message.
    EXPECT_EQ(std::regex_replace(text, timeLine, "Time: <time>\n"),
              "earlier run\n" + Dashes +
                  "\nError: UNIQUE constraint failed: \xC3\x9Ctk\xC3\xB6z\xC3\xA9s\nError code: 19\nTime: <time>\n"
                  "Source filename: \"SqliteWrapper.cpp\"\nLine number: 212\n" +
                  Dashes + "\n" + Dashes +
                  "\nError: No such file or directory\nError code: 2\nTime: <time>\n"
                  "Source filename: \"ErrorLogTests.cpp\"\nLine number: " +
                  std::to_string(line) + "\n" + Dashes + "\n");
}

TEST_F(ErrorLogTest, WriteEntry_EntriesFromManyThreadsNeverInterleave)
{
    constexpr int Threads = 8;
    constexpr int EntriesEach = 60;
    // The last two arguments ask to close and to stay silent. Silence wins, so the recorder must
    // end up with neither a message nor a close request.
    OnThreads(Threads, [](int t) {
        for (int i = 0; i < EntriesEach; ++i)
            ErrorLog::Instance().Report(t, wxString::Format("thread %d entry %d", t, i), "Walker.cpp", i, true, true);
    });

    // Parsing fails on torn entries. The size check then finds lost ones, as 8 * 60 = 480 are due,
    // and the set finds repeated ones, as each thread and entry number pair gives a different
    // text.
    const auto messages = Messages();
    EXPECT_EQ(messages.size(), static_cast<size_t>(Threads * EntriesEach));
    EXPECT_EQ(std::set<std::string>(messages.begin(), messages.end()).size(), messages.size());
    EXPECT_TRUE(Hooks.Messages.empty());
    EXPECT_EQ(Hooks.CloseRequests, 0);
}

TEST_F(ErrorLogTest, Report_ShowsTheMessageUnlessSilentAndClosesOnlyWhenAsked)
{
    // The last value inside Error asks for closing; a close request is expected only where it is
    // true and Silent is false.
    struct Case
    {
        CSqliteWrapperError Error;
        bool Silent;
        std::string Shown;  // empty: nothing shown
        int CloseRequests;
    };
    const std::string notACatalogue = "Database file can't be opened.";
    // Code 1 alone does not decide the text: a missing Categories table is shown as the general
    // message, a missing Units table in its own words. Code 26 gives the general message for both
    // wordings.
    const Case cases[] = {
        {{1, "no such table: Categories", "SqliteWrapper.cpp", 10, true}, false, notACatalogue, 1},
        {{1, "no such table: Units", "SqliteWrapper.cpp", 10, false}, false, "no such table: Units", 0},
        {{26, "file is not a database", "SqliteWrapper.cpp", 10, true}, false, notACatalogue, 1},
        {{26, "file is encrypted or is not a database", "SqliteWrapper.cpp", 10, false}, false, notACatalogue, 0},
        {{19, "UNIQUE constraint failed: \xC3\x9C", "SqliteWrapper.cpp", 10, false},
         false,
         "UNIQUE constraint failed: \xC3\x9C",
         0},
        {{1, "no such table: Categories", "SqliteWrapper.cpp", 10, true}, true, "", 0},
        {{11, "database disk image is malformed", "SqliteWrapper.cpp", 10, true}, true, "", 0},
    };
    for (const Case& c : cases)
    {
        // Entries are appended, so without this the log would still hold those of earlier cases
        // and the count of one would fail.
        std::filesystem::remove(LogPath());
        // Assigning to the member resets the records but keeps its address, which is the one
        // installed as the hooks.
        Hooks = RecordingHooks();
        ErrorLog::Instance().ReportDatabaseError(c.Error, c.Silent);
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << c.Error.what();
        // The log keeps the original text even where the user is shown another one or nothing.
        EXPECT_EQ(messages[0], c.Error.what());
        const std::vector<wxString> shown =
            c.Shown.empty() ? std::vector<wxString>() : std::vector<wxString>{wxString::FromUTF8(c.Shown)};
        EXPECT_EQ(Hooks.Messages, shown) << c.Error.what();
        EXPECT_EQ(Hooks.CloseRequests, c.CloseRequests) << c.Error.what();
    }

    // These three reports share one recorder: the first shows and closes, the second only shows,
    // and the silent third adds nothing although it asks to close.
    Hooks = RecordingHooks();
    ErrorLog::Instance().Report(5, "Copy failed", "ShelvaraDoc.cpp", 40, true, false);
    ErrorLog::Instance().ReportLastError(EACCES, false, false);
    ErrorLog::Instance().ReportLastError(EIO, true, true);
    EXPECT_EQ(Hooks.Messages, (std::vector<wxString>{"Copy failed", "Permission denied"}));
    EXPECT_EQ(Hooks.CloseRequests, 1);
}

TEST_F(ErrorLogTest, Report_WithoutALogFileStillShowsTheMessage)
{
    // With no path at all, or one in a folder that does not exist, the log cannot be written, but
    // the user must still get the message and the close request.
    for (const std::string& path : {std::string(), Folder / "missing/log.txt"})
    {
        Hooks = RecordingHooks();
        ErrorLog::Instance().SetLogPath(path);
        ErrorLog::Instance().Report(5, "Copy failed", "ShelvaraDoc.cpp", 40, true, false);
        EXPECT_EQ(Hooks.Messages, std::vector<wxString>{"Copy failed"});
        EXPECT_EQ(Hooks.CloseRequests, 1);
    }
    // Reporting must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(Folder / "missing"));
}

TEST_F(ErrorLogTest, ReportFileSystemError_CollectsEveryPathFromSeveralThreadsAndLogsItsText)
{
    constexpr int Threads = 4;
    constexpr int ErrorsEach = 100;
    // The thread number is part of the path, so 4 * 100 = 400 different paths are due, and a lost
    // or doubled one changes a count below.
    OnThreads(Threads, [](int t) {
        for (int i = 0; i < ErrorsEach; ++i)
            ErrorLog::Instance().ReportFileSystemError(wxString::Format("/scan/%d/%d", t, i), EACCES);
    });

    const std::deque<FileSystemError> errors = ErrorLog::Instance().GetFileSystemErrors();
    ASSERT_EQ(errors.size(), static_cast<size_t>(Threads * ErrorsEach));
    std::set<wxString> paths;
    for (const FileSystemError& error : errors)
    {
        paths.insert(error.Path);
        EXPECT_EQ(error.Message, "Permission denied");
    }
    EXPECT_EQ(paths.size(), errors.size());

    const auto messages = Messages();
    EXPECT_EQ(messages.size(), errors.size());
    EXPECT_EQ(std::set<std::string>(messages.begin(), messages.end()), std::set<std::string>{"Permission denied"});
    // Paths are kept in the collected list only; the log file gets just the system's text for the
    // error.
    EXPECT_EQ(LogText().find("/scan/"), std::string::npos);
    EXPECT_TRUE(Hooks.Messages.empty());

    // Taking returns the collected errors and empties the list, whereas reading it above left it
    // as it was.
    EXPECT_EQ(ErrorLog::Instance().TakeFileSystemErrors().size(), errors.size());
    EXPECT_TRUE(ErrorLog::Instance().GetFileSystemErrors().empty());
}
