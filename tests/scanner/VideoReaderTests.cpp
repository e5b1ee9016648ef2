#include "TestVideoReaderLimits.h"
#include "platform/DataFolders.h"
#include "scanner/VideoReaderProcess.h"
#include "support/LogRecorder.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Messages = std::vector<std::string>;

// Follows the file's path in the entry. Running out of memory and being killed share this text, so
// "hog" and "killed" expect the same ending.
const std::string EndedWhileReading =
    ": No film information: the video reader ended while reading the file (out of its 512 MiB of memory, or killed)";

// Each misbehaving file is followed by an ordinary one on the same reader, which must answer 64
// again within 500 ms.
TEST(VideoReaderProcess, FileOverALimitKilledOrGarbled_GivesNothingIsLoggedByNameAndTheNextFileGetsANewHelper)
{
    LogRecorder log;
    VideoReaderProcess reader({}, TestVideoReaderLimits(1000ms));
    const struct
    {
        const char* Path;
        bool Answered;
        std::chrono::milliseconds Least, Most;
        std::string Logged;
    } files[] = {
        {"/films/first.avi", true, 0ms, 500ms, ""},
        {"/films/stall.avi", false, 1000ms, 1500ms,
         "/films/stall.avi: No film information: the video reader took longer than 1 s"},
        {"/films/second.avi", true, 0ms, 500ms, ""},
        {"/films/hog.avi", false, 0ms, 1000ms, "/films/hog.avi" + EndedWhileReading},  // refused at 512 MiB
        {"/films/third.avi", true, 0ms, 500ms, ""},
        {"/films/killed.avi", false, 0ms, 500ms, "/films/killed.avi" + EndedWhileReading},
        {"/films/fourth.avi", true, 0ms, 500ms, ""},
        {"/films/garbled.avi", false, 0ms, 500ms,
         "/films/garbled.avi: No film information: the video reader's answer cannot be understood"},
        {"/films/fifth.avi", true, 0ms, 500ms, ""},
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.Path);
        // The log grows over the whole loop, so only the increase counts: after "stall" it holds
        // one entry, and "second" must leave it at one.
        const size_t logged = log.Messages().size();
        const auto start = Clock::now();
        const VideoReaderProtocol::Answers answers = reader.Read(file.Path);
        const auto took = Clock::now() - start;
        ASSERT_EQ(answers.has_value(), file.Answered);
        if (answers)
        {
            EXPECT_EQ(answers->at(0), L"64");
        }
        EXPECT_GE(took, file.Least);
        EXPECT_LT(took, file.Most);
        const Messages messages = log.Messages();
        // Fatal on a mismatch, which also keeps back() below from running on an empty list.
        ASSERT_EQ(messages.size(), logged + (file.Logged.empty() ? 0 : 1));
        if (!file.Logged.empty())
        {
            EXPECT_EQ(messages.back(), file.Logged);
        }
    }
}

TEST(VideoReaderProcess, StopEndsAStalledReadAtOnce_WithNothingLogged)
{
    LogRecorder log;
    // Atomic because the user thread sets it while the read polls it through the callback.
    std::atomic<bool> stop = false;
    // The 5 s limit lies far above the 500 ms allowed below, so a timeout cannot pass for a stop.
    VideoReaderProcess reader([&stop] { return stop.load(); }, TestVideoReaderLimits(5000ms));
    std::thread user([&stop] {
        std::this_thread::sleep_for(200ms);
        stop = true;
    });
    const auto start = Clock::now();
    EXPECT_FALSE(reader.Read("/films/stall.mkv").has_value());
    // Includes the 200 ms before the stop, which leaves less than 300 ms for noticing it.
    EXPECT_LT(Clock::now() - start, 500ms);
    user.join();
    EXPECT_EQ(log.Messages(), Messages{});
}

TEST(VideoReaderProcess, HelperThatCannotBeStarted_IsLoggedOncePerAdd_AndEveryFileByName)
{
    TestFolder folder;
    folder.WriteFile("not-executable", "#!/bin/sh\n");
    // Without any execute bit the start is refused even to root.
    std::filesystem::permissions(folder / "not-executable", std::filesystem::perms::owner_read);
    const struct
    {
        std::string Program;
        std::string Error;
    } helpers[] = {
        {DataFolders::ProgramFolder() + "no-such-helper", "No such file or directory"},
        {folder / "not-executable", "Permission denied"},
    };
    for (const auto& helper : helpers)
    {
        SCOPED_TRACE(helper.Program);
        LogRecorder log;
        VideoReaderProcess::Limits limits = VideoReaderProcess::DefaultLimits();
        limits.Program = helper.Program;
        VideoReaderProcess reader({}, limits);
        const std::string helperEntry = "The video reader " + helper.Program + " cannot be started: " + helper.Error;
        const std::string notStarted = ": No film information: the video reader could not be started";

        EXPECT_FALSE(reader.Read("/films/first.avi").has_value());
        EXPECT_FALSE(reader.Read("/films/second.avi").has_value());
        // After End() a start is tried and its failure logged again; the second file, read before
        // it, adds only its own entry.
        reader.End();  // the next add
        EXPECT_FALSE(reader.Read("/films/third.avi").has_value());

        EXPECT_EQ(log.Messages(),
                  (Messages{helperEntry, "/films/first.avi" + notStarted, "/films/second.avi" + notStarted, helperEntry,
                            "/films/third.avi" + notStarted}));
    }
}
}
