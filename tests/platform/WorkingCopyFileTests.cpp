/*
 * Checks the life of working copies: how they are created and locked, how one takes over another's
 * content, and how leftovers of ended runs are cleared. A copy's lock marks it as in use, and
 * RemoveAbandoned spares a file because of that lock, not because of its age. Journal files beside
 * a copy belong to its old content, so they have to vanish together with it.
 */
#include "platform/WorkingCopyFile.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

/// Whether another open file description could lock the file now.
bool IsLocked(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // An flock lock belongs to the open file description, so this second open conflicts with the
    // copy's lock even inside the same process. LOCK_NB makes the call fail instead of waiting; a
    // lock gained here is released by the close.
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    close(descriptor);
    return locked;
}

TEST(WorkingCopyFile, CopiesMadeInTheSameSecondAreNewLockedFilesOfTheirOwnInAPrivateFolder)
{
    TestFolder temp;
    const std::string folder = WorkingCopyFile::FolderIn(temp.Path() + "/");
    WorkingCopyFile first(folder);
    // Names are based on the current second, so a second copy made at once has to find another
    // name instead of sharing the first one's file.
    WorkingCopyFile second(folder);
    ASSERT_EQ(first.Error(), 0);
    ASSERT_EQ(second.Error(), 0);

    EXPECT_EQ(folder, temp / "WorkingCopies/");
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_NE(first.Path(), second.Path());
    for (const WorkingCopyFile* copy : {&first, &second})
    {
        EXPECT_EQ(fs::path(copy->Path()).parent_path(), fs::path(temp / "WorkingCopies"));
        EXPECT_EQ(fs::file_size(copy->Path()), 0u);
        EXPECT_TRUE(IsLocked(copy->Path()));
    }
}

TEST(WorkingCopyFile, JournalsOfItsNameAreRemovedWhenMadeWhenReplacedAndWithIt)
{
    TestFolder temp;
    const std::string folder = temp.Path() + "/";
    const std::string second = std::to_string(std::time(nullptr));
    // A killed run's journals beside the names this second and the next few may give.
    for (int ahead = 0; ahead < 3; ++ahead)
        for (const char* suffix : {".db3-journal", ".db3-wal", ".db3-shm"})
            temp.WriteFile(std::to_string(std::stoll(second) + ahead) + suffix, "stale");
    std::string path;
    {
        WorkingCopyFile copy(folder);
        path = copy.Path();
        ASSERT_EQ(copy.Error(), 0);
        EXPECT_FALSE(fs::exists(copy.Path() + "-journal"));
        EXPECT_FALSE(fs::exists(copy.Path() + "-wal"));
        EXPECT_FALSE(fs::exists(copy.Path() + "-shm"));

        // A journal left beside the new content could be applied to a database it was never
        // written for, so Replace has to remove it.
        temp.WriteFile(fs::path(copy.Path()).filename().string() + "-journal", "of the old content");
        WorkingCopyFile loaded(folder);
        ASSERT_EQ(loaded.Error(), 0);
        const std::string loadedName = fs::path(loaded.Path()).filename().string();
        temp.WriteFile(loadedName, "catalogue");
        // After this, loaded owns nothing: its path is empty and its file is gone, so destroying
        // it cannot harm the copy that now holds the content.
        EXPECT_EQ(copy.Replace(loaded), 0);
        EXPECT_EQ(TestFolder::ReadFile(copy.Path()), "catalogue");
        EXPECT_FALSE(fs::exists(copy.Path() + "-journal"));
        EXPECT_TRUE(IsLocked(copy.Path()));  // the new file holds the lock
        EXPECT_TRUE(loaded.Path().empty());
        EXPECT_FALSE(fs::exists(temp / loadedName));

        // Left in place for the destructor, whose work is checked after the block. The path was
        // saved earlier because the copy no longer exists by then.
        temp.WriteFile(fs::path(copy.Path()).filename().string() + "-wal", "log");
    }
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
}

TEST(WorkingCopyFile, RemoveAbandoned_RemovesOnlyCopiesNoRunHoldsAndTheirJournals)
{
    TestFolder temp;
    const std::string folder = temp.Path() + "/";
    // Names made of a number, with or without "-3", count as copies, and the 300 journals go
    // although their database is missing. "notes.db3" has no number and "100.db3.txt" the wrong
    // ending, so both stay.
    for (const char* name : {"100.db3", "100.db3-journal", "200-3.db3", "300.db3-wal", "300.db3-shm", "notes.db3",
                             "100.db3.txt", "log.txt", "Shelvara.ini"})
        temp.WriteFile(name, "x");
    WorkingCopyFile live(folder);
    ASSERT_EQ(live.Error(), 0);
    const std::string liveName = fs::path(live.Path()).filename().string();
    temp.WriteFile(liveName + "-wal", "in use");

    WorkingCopyFile::RemoveAbandoned(folder);

    EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string>{liveName, liveName + "-wal", "notes.db3", "100.db3.txt",
                                                           "log.txt", "Shelvara.ini"}));
}
}
