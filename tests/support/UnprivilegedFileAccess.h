#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

/// Lets the file-system permission checks of this thread and the threads it starts
/// apply to an unprivileged user while it lives, so a folder without read access is
/// unreadable also when the tests run as root.
class UnprivilegedFileAccess
{
public:
    UnprivilegedFileAccess()
    {
        if (geteuid() != 0)
            return;
        setfsuid(NobodyId);
        Active = setfsuid(static_cast<uid_t>(-1)) == NobodyId;
    }
    ~UnprivilegedFileAccess()
    {
        if (Active)
            setfsuid(0);
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

    bool Works() const { return geteuid() != 0 || Active; }

private:
    static constexpr uid_t NobodyId = 65534;
    bool Active = false;
};
