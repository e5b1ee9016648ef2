#pragma once

#include <string>

/// A fresh temporary folder, removed with everything in it when the object goes.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    /// The folder's path, without a trailing '/'.
    const std::string& Path() const { return FolderPath; }
    /// Path() + "/" + relative.
    std::string operator/(const std::string& relative) const { return FolderPath + "/" + relative; }

    /// Writes a file (creating its folders) with the given bytes.
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    /// The whole content of a file; empty when it cannot be read.
    static std::string ReadFile(const std::string& path);

private:
    std::string FolderPath;
};

/// Points XDG_DATA_HOME and XDG_CONFIG_HOME at a fresh temporary folder for the
/// lifetime of the object, so nothing touches the real home folder.
class TestHome
{
public:
    TestHome();
    ~TestHome();

    const TestFolder& Folder() const { return HomeFolder; }
    /// The per-user data folder under the test home, with a trailing '/'.
    std::string UserDataFolder() const;

private:
    TestFolder HomeFolder;
    std::string SavedDataHome;
    std::string SavedConfigHome;
    bool HadDataHome;
    bool HadConfigHome;
};
