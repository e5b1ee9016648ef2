/*
 * Starts real programs to check the two ways of running a child: Run waits and returns the exit
 * status, while Start returns as soon as the program is launched. Neither passes its arguments
 * through a shell.
 */
#include "platform/ChildProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

TEST(ChildProcess, RunWaitsAndGivesTheExitStatus)
{
    TestFolder folder;
    EXPECT_EQ(ChildProcess::Run({"true"}), 0);
    EXPECT_EQ(ChildProcess::Run({"false"}), 1);
    EXPECT_EQ(ChildProcess::Run({"touch", folder / "made"}), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "made"));
    // A program that cannot be started and an empty argument list both give -1, distinct from the
    // 1 that false exits with.
    EXPECT_EQ(ChildProcess::Run({"no-such-program-shelvara"}), -1);
    EXPECT_EQ(ChildProcess::Run({}), -1);
}

TEST(ChildProcess, StartReturnsAtOnceAndPassesEachArgumentAsItIs)
{
    TestFolder folder;
    // Text that a shell would split, expand or run.
    const std::string awkward = folder / "a b;$(touch pwned)'\"*";
    const auto started = std::chrono::steady_clock::now();
    // The second "sh" fills $0, so $# counts two arguments: the awkward text and the output path.
    ASSERT_TRUE(ChildProcess::Start({"sh", "-c", "sleep 1; printf '%s|%s' \"$#\" \"$1\" > \"$2\"", "sh", awkward,
                                     folder / "out"}));
    // The child sleeps a full second, so less than 800 ms proves that Start did not wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(800));
    for (int i = 0; i < 100 && TestFolder::ReadFile(folder / "out").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(TestFolder::ReadFile(folder / "out"), "2|" + awkward);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(ChildProcess::Start({"no-such-program-shelvara"}));
}
