/*
 * Checks what VideoReaderProcess gives, and how soon, when its helper stalls, takes too much
 * memory, is stopped or does not exist. TestHelper swaps in the misbehaving helper, and the file
 * names passed to Read choose its behaviour, so the films need not exist.
 */
#include "platform/DataFolders.h"
#include "scanner/VideoReaderProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The stand-in helper that stalls on "stall" and takes 1 GiB on "hog".
VideoReaderProcess::Limits TestHelper(std::chrono::milliseconds timePerFile)
{
    // The limits not set here keep their defaults, so the hog case meets the ordinary memory
    // limit.
    VideoReaderProcess::Limits limits = VideoReaderProcess::DefaultLimits();
    limits.Program = DataFolders::ProgramFolder() + "test-video-reader";
    limits.TimePerFile = timePerFile;
    return limits;
}

TEST(VideoReaderProcess, FileOverTheTimeOrMemoryLimitGivesNothingAndTheNextFileANewHelper)
{
    VideoReaderProcess reader({}, TestHelper(1000ms));
    // One reader handles all five files, so each good file after a bad one shows that it
    // recovered.
    const struct
    {
        const char* Path;
        bool Answered;
        std::chrono::milliseconds Least, Most;
    } files[] = {
        {"/films/first.avi", true, 0ms, 500ms},
        {"/films/stall.avi", false, 1000ms, 1500ms},
        {"/films/second.avi", true, 0ms, 500ms},
        {"/films/hog.avi", false, 0ms, 1000ms},  // refused at 512 MiB, it ends at once
        {"/films/third.avi", true, 0ms, 500ms},
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.Path);
        const auto start = Clock::now();
        const VideoReaderProtocol::Answers answers = reader.Read(file.Path);
        const auto took = Clock::now() - start;
        ASSERT_EQ(answers.has_value(), file.Answered);
        if (answers)
        {
            EXPECT_EQ(answers->at(0), L"64");
        }
        // The stall has to last the full 1000 ms limit, while the hog must end sooner, which shows
        // that the time limit did not end it.
        EXPECT_GE(took, file.Least);
        EXPECT_LT(took, file.Most);
    }
}

TEST(VideoReaderProcess, StopEndsAStalledReadAtOnce)
{
    std::atomic<bool> stop = false;
    // With 5000 ms allowed and the flag raised after 200 ms, an end within 500 ms can only come
    // from the stop check.
    VideoReaderProcess reader([&stop] { return stop.load(); }, TestHelper(5000ms));
    std::thread user([&stop] {
        std::this_thread::sleep_for(200ms);
        stop = true;
    });
    const auto start = Clock::now();
    EXPECT_FALSE(reader.Read("/films/stall.mkv").has_value());
    EXPECT_LT(Clock::now() - start, 500ms);
    user.join();
}

TEST(VideoReaderProcess, MissingHelperGivesNothing)
{
    VideoReaderProcess::Limits limits = VideoReaderProcess::DefaultLimits();
    limits.Program = DataFolders::ProgramFolder() + "no-such-helper";
    VideoReaderProcess reader({}, limits);
    EXPECT_FALSE(reader.Read("/films/first.avi").has_value());
}
}
