/*
 * Works out the program's folders from two sources: the executable's own path, read from /proc,
 * gives the installed folders, which are computed once and kept, while the environment gives the
 * per-user folders, worked out anew and created at each call.
 */
#include "platform/DataFolders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return ".";
    return executable.parent_path().string();
}

// mkdir -p with the given mode for every folder it creates.
void CreateFolders(const std::string& path, mode_t mode)
{
    // The search starts at 1 to skip the leading slash. For "/a/b" it makes "/a", then "/a/b" when
    // no slash is left and substr takes the whole path. An existing folder is passed over; another
    // error ends the walk silently.
    for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1))
    {
        const std::string prefix = path.substr(0, pos);
        if (!prefix.empty() && mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            return;
        if (pos == std::string::npos)
            return;
    }
}

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// The program's folder in an XDG base folder: the variable's absolute path, else the
// default below the home folder; created with mode 0700 when missing.
std::string UserFolder(const char* variable, const char* defaultBelowHome)
{
    std::string base;
    const char* xdgFolder = std::getenv(variable);
    if (xdgFolder != nullptr && xdgFolder[0] == '/')
    {
        base = xdgFolder;
    }
    else
    {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + defaultBelowHome;
    }
    const std::string folder = WithSlash(base) + "Quillon/Shelvara/";
    // The final slash is cut so that the last prefix is the folder itself. A failed creation is
    // not reported: the path is returned all the same.
    CreateFolders(folder.substr(0, folder.size() - 1), 0700);
    return folder;
}
}

namespace DataFolders
{
std::string InstalledDataFolder()
{
    // Normalising is purely textual: /usr/bin/../share/shelvara becomes /usr/share/shelvara.
    static const std::string folder = WithSlash(
        (std::filesystem::path(ExecutableFolder()) / ".." / "share" / "shelvara").lexically_normal().string());
    return folder;
}

std::string ProgramFolder()
{
    static const std::string folder = WithSlash(ExecutableFolder());
    return folder;
}

std::string UserDataFolder()
{
    return UserFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserConfigFolder()
{
    return UserFolder("XDG_CONFIG_HOME", "/.config");
}
}
