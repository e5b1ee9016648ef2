// Runs the shelvara program itself, under the test's display, with a temporary home.

#include "support/Openbox.h"
#include "support/TestFolder.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;

/// The lock of the user's running instance: the program's name and the user's.
std::string InstanceLock()
{
    // getpwuid gives null for a user id without an account entry, and the name is then just
    // "Shelvara-". A user called tester gives "Shelvara-tester".
    const passwd* user = getpwuid(getuid());
    return std::string("Shelvara-") + (user != nullptr ? user->pw_name : "");
}

/// One run of the program with its own home, data, settings and runtime folders.
class Program
{
public:
    /// The program's standard output and error go to the file output, when given.
    explicit Program(const TestFolder& home, const std::string& output = std::string())
    {
        // The environment is built from nothing rather than inherited, so the user's own settings
        // cannot change a run. The runtime folder is the home itself, which is where HoldsTheLock
        // looks for the lock. The memory backend keeps GSettings from reading or writing the
        // desktop's stored settings.
        std::vector<std::string> variables = {
            "HOME=" + home.Path(),
            "XDG_DATA_HOME=" + (home / "data"),
            "XDG_CONFIG_HOME=" + (home / "config"),
            "XDG_CACHE_HOME=" + (home / "cache"),
            "XDG_RUNTIME_DIR=" + home.Path(),
            "GSETTINGS_BACKEND=memory",
            "NO_AT_BRIDGE=1",
        };
        // A variable that is unset here stays unset for the program instead of arriving as an
        // empty text.
        for (const char* kept : {"DISPLAY", "PATH", "XAUTHORITY", "LC_ALL", "LANGUAGE"})
            if (const char* value = std::getenv(kept))
                variables.push_back(std::string(kept) + "=" + value);
        // These pointers lead into the strings of variables, so that vector must not change or go
        // away before the spawn. The null entry added last marks the end of the list.
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        char program[] = SHELVARA_PROGRAM;
        char* arguments[] = {program, nullptr};
        posix_spawn_file_actions_t redirect;
        posix_spawn_file_actions_init(&redirect);
        if (!output.empty())
        {
            // The order matters: descriptor 1 is opened on the file first, then copied to 2. Both
            // then share one write position, so output and errors follow each other instead of
            // overwriting one another.
            posix_spawn_file_actions_addopen(&redirect, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&redirect, 1, 2);
        }
        EXPECT_EQ(posix_spawn(&ProcessId, program, &redirect, nullptr, arguments, environment.data()), 0);
        posix_spawn_file_actions_destroy(&redirect);
    }

    ~Program()
    {
        // A process already waited for must not be signalled, as its id may belong to another one
        // by now. After the kill, Wait collects the process so that no zombie stays behind.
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
        // Polls without blocking. waitpid reports the end of a process only once, so the status is
        // kept and later calls return it at once. It is the raw wait status, to be read with
        // WIFEXITED and WEXITSTATUS.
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
        // Tests only that a status is there, so a raw status of 0 passes, and so does an end by
        // the signal itself.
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
        const std::string owner = TestFolder::ReadFile(home / InstanceLock());
        // atoi gives 0 for text that does not begin with a number, and no child has that id, so an
        // empty lock file just leads to another round.
        if (std::atoi(owner.c_str()) == program.Pid())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}
}

TEST(Instance, SecondInstanceEndsAtOnceAndTheNextStartsOnceTheFirstHasGone)
{
    // Declared before the programs and therefore destroyed after them: the folder outlives every
    // process that uses it.
    TestFolder home;
    Program first(home);
    // The second instance may start only once the first holds the lock, otherwise either of them
    // could win it.
    ASSERT_TRUE(HoldsTheLock(home, first, 20s));

    Program second(home, home / "second.txt");
    const auto start = std::chrono::steady_clock::now();
    const std::optional<int> status = second.Wait(10s);
    ASSERT_TRUE(status) << "the second instance kept running";
    // The wait above allows more time than this limit, so a slow end and no end at all are
    // reported as different failures.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0) << "a second instance is a normal outcome";
    EXPECT_EQ(TestFolder::ReadFile(home / "second.txt"), "") << "a second instance ends silently";
    EXPECT_FALSE(first.Wait(0ms)) << "the first instance ended";

    // Returns after the first process has been collected. The lock must then name the third one's
    // id, so a lock left over from the first does not pass.
    first.Terminate();
    Program third(home);
    EXPECT_TRUE(HoldsTheLock(home, third, 20s));
}

namespace
{
/// What a command printed, its last line break removed.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        // A line longer than 255 characters arrives in several pieces, which the loop joins again.
        // When the command cannot be started, the result is empty.
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

/// The recent-file list of the next start names the file.
void MakeMostRecent(const TestFolder& home, const std::string& catalogue)
{
    home.WriteFile("config/Quillon/Shelvara/Shelvara.conf", "[Recent File List]\nfile1=" + catalogue + "\n");
}

/// A catalogue made by a newer version of the program: the program's template, of a
/// later version.
std::string NewerCatalogue(const TestFolder& home)
{
    const std::string program = SHELVARA_PROGRAM;
    const std::string path = home / "newer.db3";
    home.WriteFile("newer.db3",
                   TestFolder::ReadFile(program.substr(0, program.rfind("/bin/")) + "/share/shelvara/empty.db3"));
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE DatabaseVersion SET VersionNumber = '9.0'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}
}

TEST(Instance, UnderAWindowManagerTheStartUpDialogComesOnTopCentredAndNothingIsPrinted)
{
    // Up before the program starts, so its windows are managed from the first one on, and taken
    // down after it.
    const Openbox desktop;
    TestFolder home;
    MakeMostRecent(home, NewerCatalogue(home));
    Program program(home, home / "output.txt");

    std::string active;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (active != "You need newer version of Shelvara" && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(100ms);
        // The command fails as long as no window is active, so its errors are dropped and the loop
        // asks again. After a timeout, active holds the last title seen for the failure message.
        active = CommandOutput("xdotool getactivewindow getwindowname 2>/dev/null");
    }
    EXPECT_EQ(active, "You need newer version of Shelvara") << "the dialog is not the active window";

    // Centred on the maximised main window, so on the screen.
    const std::string geometry = CommandOutput("xdotool getactivewindow getwindowgeometry --shell");
    const std::string screen = CommandOutput("xdotool getdisplaygeometry");
    int x = 0, y = 0, width = 0, height = 0, screenWidth = 0, screenHeight = 0;
    // Blanks in the format also match the line breaks between the values, and %*d skips the window
    // id without storing it. Values that cannot be read stay 0.
    std::sscanf(geometry.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &x, &y, &width, &height);
    std::sscanf(screen.c_str(), "%d %d", &screenWidth, &screenHeight);
    // On a screen 1280 wide, a dialog 400 wide at x 440 has its middle at 440 + 200 = 640, exactly
    // half. The margin leaves room for panels and window borders.
    EXPECT_NEAR(x + width / 2, screenWidth / 2, 40) << geometry;
    EXPECT_NEAR(y + height / 2, screenHeight / 2, 60) << geometry;

    // The program must have ended before its output is read, so that messages printed while
    // closing count too.
    program.Terminate();
    const std::string output = TestFolder::ReadFile(home / "output.txt");
    EXPECT_EQ(output.find("Gtk-CRITICAL"), std::string::npos) << output;
    EXPECT_EQ(output.find("Gtk-WARNING"), std::string::npos) << output;
}
