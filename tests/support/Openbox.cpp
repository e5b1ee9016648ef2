/*
 * Starts openbox as a child process and ends it with the object.
 */
#include "support/Openbox.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

Openbox::Openbox()
{
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* arguments[] = {program, noSession, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    // Descriptor 1 already points at /dev/null here, so copying it to 2 silences errors too.
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t started = 0;
    const int error = posix_spawnp(&started, program, &quiet, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error != 0)
    {
        ADD_FAILURE() << "openbox could not be started";
        // ProcessId stays 0, which keeps the destructor from calling kill with 0 and signalling
        // the test's whole process group.
        return;
    }
    ProcessId = started;
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
}

Openbox::~Openbox()
{
    if (!IsRunning())
        return;
    kill(ProcessId, SIGTERM);
    // Collects the ended child, so no zombie is left.
    waitpid(ProcessId, nullptr, 0);
}
