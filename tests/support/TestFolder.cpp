/*
 * Gives tests a throwaway folder on disk, and a home folder built on it by redirecting two
 * environment variables until the object goes.
 */
#include "support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TestFolder::TestFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so pattern then holds
    // the real path.
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/shelvara-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    FolderPath = pattern;
}

TestFolder::~TestFolder()
{
    // Errors are ignored because an exception leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::permissions(FolderPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    for (auto it = std::filesystem::recursive_directory_iterator(FolderPath, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    {
        // Access is restored before the iterator steps into the folder, so one locked by a test
        // can still be emptied. Links are skipped, since permissions would follow them to targets
        // outside.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(FolderPath, ignored);
}

void TestFolder::WriteFile(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path file = std::filesystem::path(FolderPath) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string TestFolder::ReadFile(const std::string& filePath)
{
    std::ifstream in(filePath, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

namespace
{
bool Save(const char* name, std::string& value)
{
    const char* current = std::getenv(name);
    // The result keeps an unset variable apart from an empty one, so Restore can unset it again.
    if (current == nullptr)
        return false;
    value = current;
    return true;
}

void Restore(const char* name, bool had, const std::string& value)
{
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}
}

TestHome::TestHome()
    : HadDataHome(Save("XDG_DATA_HOME", SavedDataHome)),
      HadConfigHome(Save("XDG_CONFIG_HOME", SavedConfigHome))
{
    setenv("XDG_DATA_HOME", (HomeFolder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (HomeFolder / "config").c_str(), 1);
}

TestHome::~TestHome()
{
    // This runs before HomeFolder is destroyed, so the variables never name a removed folder.
    Restore("XDG_DATA_HOME", HadDataHome, SavedDataHome);
    Restore("XDG_CONFIG_HOME", HadConfigHome, SavedConfigHome);
}

std::string TestHome::UserDataFolder() const
{
    return HomeFolder / "data/Quillon/Shelvara/";
}
