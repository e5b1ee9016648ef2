#pragma once

#include <sys/types.h>

/// The openbox window manager on the test's display while the object lives: started with
/// its output thrown away, given a moment to take the display over (windows shown before
/// are managed too), and ended with SIGTERM. A failed start is a test failure.
class Openbox
{
public:
    Openbox();
    ~Openbox();
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    bool IsRunning() const { return ProcessId > 0; }

private:
    pid_t ProcessId = 0;
};
