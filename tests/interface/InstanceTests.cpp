// Runs the shelvara program itself, under the test's display, with a temporary home.

#include "support/TestFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
using namespace std::chrono_literals;

constexpr char InstanceLock[] = "3FB8F7B8-DCB2-4538-8CC8-3FF5935F74B0";

/// One run of the program with its own home, data, settings and runtime folders.
class Program
{
public:
    explicit Program(const TestFolder& home)
    {
        std::vector<std::string> variables = {
            "HOME=" + home.Path(),
            "XDG_DATA_HOME=" + (home / "data"),
            "XDG_CONFIG_HOME=" + (home / "config"),
            "XDG_CACHE_HOME=" + (home / "cache"),
            "XDG_RUNTIME_DIR=" + home.Path(),
            "GSETTINGS_BACKEND=memory",
            "NO_AT_BRIDGE=1",
        };
        for (const char* kept : {"DISPLAY", "PATH", "XAUTHORITY", "LC_ALL", "LANGUAGE"})
            if (const char* value = std::getenv(kept))
                variables.push_back(std::string(kept) + "=" + value);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        char program[] = SHELVARA_PROGRAM;
        char* arguments[] = {program, nullptr};
        EXPECT_EQ(posix_spawn(&ProcessId, program, nullptr, nullptr, arguments, environment.data()), 0);
    }

    ~Program()
    {
        if (!ExitStatus)
        {
            kill(ProcessId, SIGKILL);
            Wait(10s);
        }
    }

    pid_t Pid() const { return ProcessId; }

    /// The program's exit status once it has ended within the timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!ExitStatus && std::chrono::steady_clock::now() < deadline)
        {
            int status = 0;
            if (waitpid(ProcessId, &status, WNOHANG) == ProcessId)
                ExitStatus = status;
            else
                std::this_thread::sleep_for(10ms);
        }
        return ExitStatus;
    }

    void Terminate()
    {
        kill(ProcessId, SIGTERM);
        EXPECT_TRUE(Wait(10s));
    }

private:
    pid_t ProcessId = 0;
    std::optional<int> ExitStatus;
};

/// Whether the running instance's lock names this process, within the timeout.
bool HoldsTheLock(const TestFolder& home, const Program& program, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline)
    {
        const std::string owner = TestFolder::ReadFile(home / InstanceLock);
        if (std::atoi(owner.c_str()) == program.Pid())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}
}

TEST(Instance, SecondInstanceEndsAtOnceAndTheNextStartsOnceTheFirstHasGone)
{
    TestFolder home;
    Program first(home);
    ASSERT_TRUE(HoldsTheLock(home, first, 20s));

    Program second(home);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<int> status = second.Wait(10s);
    ASSERT_TRUE(status) << "the second instance kept running";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_NE(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(first.Wait(0ms)) << "the first instance ended";

    first.Terminate();
    Program third(home);
    EXPECT_TRUE(HoldsTheLock(home, third, 20s));
}
