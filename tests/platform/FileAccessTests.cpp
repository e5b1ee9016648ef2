/*
 * Runs calls that open files, list folders and start programs, once succeeding and once failing,
 * and checks that the process holds as many descriptors afterwards as before. The cases sit in one
 * table, and a single loop counts, runs the case and counts again. Objects a case creates are
 * destroyed as its lambda returns, so their destructors are covered by the second count.
 */
#include "platform/ChildProcess.h"
#include "platform/FileAccess.h"
#include "platform/FolderListing.h"
#include "platform/HelperProcess.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
size_t OpenDescriptorCount()
{
    // The iterator's own descriptor is in the listing too; it adds one to both counts and so
    // cancels out.
    const std::filesystem::directory_iterator descriptors("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(descriptors), end(descriptors)));
}
}

TEST(FileAccess, OpensListingsAndChildProcessesLeaveNoDescriptorBehindWhetherTheySucceedOrFail)
{
    TestFolder folder;
    folder.WriteFile("file.txt", "text");
    // Nothing ever writes to this FIFO, so an open that waited for a writer would hang the test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case
    {
        const char* Name;
        std::function<void()> Action;
    };
    const Case cases[] = {
        {"regular file refused: a folder", [&] { EXPECT_LT(FileAccess::OpenRegularFile(folder.Path()), 0); }},
        {"regular file refused: a FIFO", [&] { EXPECT_LT(FileAccess::OpenRegularFile(folder / "fifo"), 0); }},
        {"folder listed",
         [&] {
             FolderListing listing(folder.Path(), false);
             FileEntry entry;
             int error = 0;
             int entries = 0;
             while (listing.Next(entry, error) != FolderListing::Step::End)
                 ++entries;
             EXPECT_EQ(entries, 2);
         }},
        {"folder listing refused: a file", [&] { EXPECT_FALSE(FolderListing(folder / "file.txt", true).IsOpen()); }},
        {"program started", [] { EXPECT_TRUE(ChildProcess::Start({"true"})); }},
        {"program not started", [] { EXPECT_FALSE(ChildProcess::Start({"no-such-program-shelvara"})); }},
        {"helper started and killed",
         [] {
             HelperProcess helper;
             EXPECT_EQ(helper.Start("/bin/cat", {"cat"}, 1 << 30), 0);
             EXPECT_TRUE(helper.IsRunning());
         }},
        {"helper not started",
         [&] {
             HelperProcess helper;
             EXPECT_NE(helper.Start(folder / "missing", {"missing"}, 1 << 30), 0);
         }},
    };
    for (const Case& c : cases)
    {
        const size_t before = OpenDescriptorCount();
        c.Action();
        EXPECT_EQ(OpenDescriptorCount(), before) << c.Name;
    }
}
