/*
 * Checks how a copy reaches its target: contents are staged first, then put in place by a rename,
 * so a failed or abandoned copy changes nothing. The tests work in temporary folders and look at
 * contents, inodes, modes, owners and the number of entries, the last to catch leftover temporary
 * files. Cases that depend on permissions run in a child process that gives up root. A separate
 * test at the end compares device lengths with those in sysfs.
 */
#include "platform/FileCopy.h"
#include "platform/FileDescriptor.h"
#include "platform/Volumes.h"
#include "support/FuseFatMount.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Follows symbolic links. The result of stat is not checked: for a path that cannot be read the
// zeroed structure comes back, so a missing file shows as inode 0 and mode 0.
struct stat StatusOf(const std::string& path)
{
    struct stat status{};
    stat(path.c_str(), &status);
    return status;
}

// A set, because a folder lists its entries in no fixed order and the tests compare whole
// listings.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

size_t EntriesIn(const std::string& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileCopy, Replace_PutsANewFileInPlaceOfTheTargetKeepingItsMode)
{
    TestFolder temp;
    temp.WriteFile("source", "new contents");
    temp.WriteFile("target", "old");
    chmod((temp / "target").c_str(), 0640);
    // Taken before the copy: a file written in place keeps its inode, one renamed over gets that
    // of the new file.
    const ino_t oldTarget = StatusOf(temp / "target").st_ino;

    EXPECT_EQ(FileCopy::Replace(temp / "source", temp / "target"), 0);

    EXPECT_EQ(TestFolder::ReadFile(temp / "target"), "new contents");
    EXPECT_NE(StatusOf(temp / "target").st_ino, oldTarget);  // renamed over, not written in place
    EXPECT_EQ(StatusOf(temp / "target").st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(temp.Path()), 2u);

    // With no file at the target there is no mode to keep, and the copy simply creates it.
    EXPECT_EQ(FileCopy::Replace(temp / "source", temp / "created"), 0);
    EXPECT_EQ(TestFolder::ReadFile(temp / "created"), "new contents");
}

TEST(FileCopy, FailedCopy_LeavesTheTargetAsItWasAndNoTemporaryFile)
{
    TestFolder temp;
    temp.WriteFile("target", "old");
    fs::create_directory(temp / "folder");
    struct Case
    {
        std::string Source;
        std::string Target;
        int Error;
    };
    // The first two rows fail on the source, the last two on the target: its folder is missing, or
    // it is a folder itself. The expected values are errno codes, which Replace returns directly.
    const Case cases[] = {
        {temp / "missing", temp / "target", ENOENT},
        {temp / "folder", temp / "target", EISDIR},
        {temp / "target", temp / "no/such/folder/target", ENOENT},
        {temp / "target", temp / "folder", EISDIR},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(FileCopy::Replace(test.Source, test.Target), test.Error) << test.Source << " " << test.Target;
        EXPECT_EQ(TestFolder::ReadFile(temp / "target"), "old");
        // The two entries are "target" and "folder"; a temporary file left beside the target would
        // make three. The next check finds one left inside the folder.
        EXPECT_EQ(EntriesIn(temp.Path()), 2u);
        EXPECT_TRUE(fs::is_empty(temp / "folder"));
    }
}

TEST(FileCopy, TargetWithANameAsLongAsTheSystemAllows_IsReplaced)
{
    TestFolder temp;
    temp.WriteFile("source", "new");
    // 255 bytes, the longest name a folder takes: 125 two-byte Cyrillic letters and "x.db3".
    std::string name;
    for (int i = 0; i < 125; ++i)
        name += "\xD0\x96";
    name += "x.db3";
    // 125 * 2 + 5 = 255. A temporary name made by adding anything to the target's name would be
    // too long for the folder, so this fails if the copy depends on such a name.
    ASSERT_EQ(name.size(), 255u);
    temp.WriteFile(name, "old");

    EXPECT_EQ(FileCopy::Replace(temp / "source", temp / name), 0);

    EXPECT_EQ(TestFolder::ReadFile(temp / name), "new");
    EXPECT_EQ(EntriesIn(temp.Path()), 2u);
}

TEST(FileCopy, StagedCopy_ReplacesNothingUntilCommitted)
{
    TestFolder temp;
    temp.WriteFile("source", "new");
    temp.WriteFile("target", "old");
    {
        // Goes out of scope without Commit, so its destructor has to drop the staged contents and
        // leave the target alone.
        FileCopy abandoned(temp / "source", temp / "target");
        EXPECT_EQ(abandoned.Error(), 0);
        EXPECT_EQ(EntriesIn(temp.Path()), 2u);  // staged in an anonymous file
    }
    EXPECT_EQ(TestFolder::ReadFile(temp / "target"), "old");
    EXPECT_EQ(EntriesIn(temp.Path()), 2u);

    FileCopy copy(temp / "source", temp / "target");
    // The source changes between staging and Commit. The target still gets "new", which shows that
    // the contents are read in the constructor and not at Commit.
    temp.WriteFile("source", "changed after the copy was made");
    EXPECT_EQ(copy.Commit(), 0);
    EXPECT_EQ(TestFolder::ReadFile(temp / "target"), "new");
}

TEST(FileCopy, TargetTheUserMayNotWrite_IsNotReplaced)
{
    TestFolder temp;
    temp.WriteFile("source", "new");
    temp.WriteFile("target", "old");
    chmod((temp / "target").c_str(), 0444);
    // A rename needs write permission on the folder only. With the folder open to everyone, the
    // refusal has to come from the target's own mode, 0444.
    chmod(temp.Path().c_str(), 0777);  // a folder the user may write
    // Root may write any file: the copy runs as another user then.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(2);
            const bool refused = FileCopy::Replace(temp / "source", temp / "target") == EACCES;
            std::_Exit(refused && TestFolder::ReadFile(temp / "target") == "old" && EntriesIn(temp.Path()) == 2 ? 0
                                                                                                                : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(StatusOf(temp / "target").st_mode & 07777, 0444u);
}

// A renamed copy is a new file and belongs to whoever made it, so owner, group and mode have to be
// set again. Root can restore all three; an ordinary member of the group can restore the group and
// mode but cannot give the file to another user.
TEST(FileCopy, Replace_KeepsTheOwnerWhereItMayAndTheGroupAndTheMode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of other users need root";
    // The owner, a member of the group shared with the owner, and the group.
    constexpr uid_t Owner = 65534;
    constexpr uid_t Member = 65532;
    constexpr gid_t Shared = 65533;
    TestFolder temp;
    // Lets the group member, who is not the owner of this folder, pass through it to "shared".
    chmod(temp.Path().c_str(), 0755);
    temp.WriteFile("shared/source", "new");
    const std::string folder = temp / "shared";
    ASSERT_EQ(chown(folder.c_str(), 0, Shared), 0);
    // Write permission for the group lets the member create and rename files here. Without a
    // set-group-ID bit, new files take the creator's primary group and not the folder's.
    chmod(folder.c_str(), 0775);
    struct Case
    {
        const char* Saver;
        uid_t SaverId;
        mode_t Mode;
        // Owner after the copy: 65534 stays when root saves, and becomes 65532 when the member
        // does.
        uid_t NewOwner;
    };
    // The member's row needs 0664, since with 0640 the group could not write the target and the
    // copy would be refused.
    for (const Case& test : {Case{"root", 0, 0640, Owner}, Case{"a member of the group", Member, 0664, Member}})
    {
        SCOPED_TRACE(test.Saver);
        temp.WriteFile("shared/target", "old");
        const std::string target = folder + "/target";
        ASSERT_EQ(chown(target.c_str(), Owner, Shared), 0);
        chmod(target.c_str(), test.Mode);

        // Runs in a child, so the test itself stays root for the next row. Groups are set before
        // the user, because setgroups and setgid need the rights that setuid gives up. The
        // member's primary group becomes 65532 with Shared only as an extra group, so the file
        // ends in Shared only if the copy sets it. The child's exit status is the error from
        // Replace, 0 on success.
        EXPECT_EXIT(
            {
                if (test.SaverId != 0 && (setgroups(1, &Shared) != 0 || setgid(test.SaverId) != 0 ||
                                          setuid(test.SaverId) != 0))
                    std::_Exit(2);
                std::_Exit(FileCopy::Replace(folder + "/source", target));
            },
            ::testing::ExitedWithCode(0), "");

        EXPECT_EQ(TestFolder::ReadFile(target), "new");
        EXPECT_EQ(StatusOf(target).st_uid, test.NewOwner);
        EXPECT_EQ(StatusOf(target).st_gid, Shared);
        EXPECT_EQ(StatusOf(target).st_mode & 07777, test.Mode);
    }
}

// Source and target are the same inode under three names, one of them reached through a symbolic
// link. Comparing paths would catch only the first; the copy must succeed without touching the
// file.
TEST(FileCopy, CopyOntoTheSameFile_CopiesNothing)
{
    TestFolder temp;
    temp.WriteFile("file", "contents");
    fs::create_hard_link(temp / "file", temp / "hard link");
    fs::create_symlink(temp / "file", temp / "symbolic link");
    const ino_t inode = StatusOf(temp / "file").st_ino;
    for (const char* alias : {"file", "hard link", "symbolic link"})
    {
        EXPECT_EQ(FileCopy::Replace(temp / "file", temp / alias), 0) << alias;
        EXPECT_EQ(StatusOf(temp / "file").st_ino, inode);
        EXPECT_EQ(TestFolder::ReadFile(temp / "file"), "contents");
    }
    // The file and its two links; a fourth entry would be a leftover temporary file.
    EXPECT_EQ(EntriesIn(temp.Path()), 3u);
}

TEST(FileCopy, RemovingJournals_RemovesOnlyTheJournalsAndLogsOfTheLibrary)
{
    // The lengths are given in bytes: 8 + 6 = 14 here and 4 + 7 = 11 for the log.
    const std::string journal("\xD9\xD5\x05\xF9\x20\xA1\x63\xD7 pages", 14);
    const std::string log("\x37\x7F\x06\x82 frames", 11);
    struct Case
    {
        std::string Journal, Log;
        bool JournalRemoved, LogRemoved;
    };
    // Files are judged by their opening bytes, not by their names. The last row has a journal cut
    // off after three bytes and a log whose fourth byte differs, so a partial match must not be
    // enough to delete a file.
    const Case cases[] = {
        {journal, log, true, true},
        {"notes of a journal", "notes of a log", false, false},
        {std::string("\xD9\xD5\x05", 3), std::string("\x37\x7F\x06\x84", 4), false, false},
    };
    for (const Case& test : cases)
    {
        TestFolder temp;
        temp.WriteFile("source", "new");
        temp.WriteFile("target", "old");
        temp.WriteFile("target-journal", test.Journal);
        temp.WriteFile("target-wal", test.Log);
        temp.WriteFile("target-shm", "index");

        EXPECT_EQ(FileCopy::Replace(temp / "source", temp / "target", FileCopy::Journals::Removed), 0);

        EXPECT_EQ(TestFolder::ReadFile(temp / "target"), "new");
        EXPECT_EQ(fs::exists(temp / "target-journal"), !test.JournalRemoved) << test.Journal;
        EXPECT_EQ(fs::exists(temp / "target-wal"), !test.LogRemoved) << test.Log;
        // The "-shm" file holds the same text in every case, so nothing in it can decide; it goes
        // or stays together with the log.
        EXPECT_EQ(fs::exists(temp / "target-shm"), !test.LogRemoved) << test.Log;
    }
    // By default, a copy keeps them.
    TestFolder temp;
    temp.WriteFile("source", "new");
    temp.WriteFile("target-journal", journal);
    EXPECT_EQ(FileCopy::Replace(temp / "source", temp / "target"), 0);
    EXPECT_TRUE(fs::exists(temp / "target-journal"));
}

TEST(FileCopy, WithoutAnonymousFiles_TemporariesOfKilledCopiesGoAtTheTargetsNextCopy)
{
    TestFolder temp;
    // Used as a file system without anonymous files, where a staged copy has to be a named file
    // that survives its process.
    const FuseFatMount fat(temp.Path());
    if (!fat.IsMounted())
        GTEST_SKIP() << "FUSE cannot mount a FAT image here";
    temp.WriteFile("source", "new");
    const std::string target = fat.Path() + "/target";
    // The child stages a copy and exits with its error code, so status 0 in the parent means that
    // staging succeeded and the temporary file should be there.
    const pid_t killed = fork();
    if (killed == 0)
    {
        const FileCopy staged(temp / "source", target);
        _exit(staged.Error());  // no destructor: the temporary file stays
    }
    int status = -1;
    waitpid(killed, &status, 0);
    ASSERT_EQ(status, 0);
    // For process 4242 the prefix is ".target.shelvara-4242-".
    const std::string killedPrefix = ".target.shelvara-" + std::to_string(killed) + "-";
    const std::set<std::string> left = NamesIn(fat.Path());
    // Only the temporary file: the child never committed, so there is no "target" yet.
    ASSERT_EQ(left.size(), 1u);
    const std::string killedCopy = *left.begin();
    ASSERT_EQ(killedCopy.rfind(killedPrefix, 0), 0u);
    // A copy of this process under way; one of a process elsewhere that holds its lock;
    // files that are not the target's temporaries, one of them named as they are but for
    // our mark.
    const FileCopy live(temp / "source", target);
    ASSERT_EQ(live.Error(), 0);
    // Carries the number of the process that has ended, yet must stay because its lock is held.
    // The process number alone therefore cannot decide what is removed.
    const std::string elsewhere = killedPrefix + "999999.tmp";
    // After the locked file, each name misses one part of the pattern: numbers after the mark, the
    // leading dot, this target's name, or the mark itself.
    for (const std::string& name :
         {elsewhere, std::string(".target.shelvara-notes.tmp"), std::string("target.shelvara-1-1.tmp"),
          ".other.shelvara-" + std::to_string(killed) + "-0.tmp", ".target." + std::to_string(killed) + "-7.tmp"})
        temp.WriteFile("fat/" + name, "x");
    const FileDescriptor locked(open((fat.Path() + "/" + elsewhere).c_str(), O_RDONLY));
    ASSERT_EQ(flock(locked.Get(), LOCK_EX), 0);
    // Listed while the live copy and the decoys exist, so their names are expected to stay.
    // Erasing does nothing if the killed copy's file went when the live copy was staged.
    std::set<std::string> kept = NamesIn(fat.Path());
    kept.erase(killedCopy);
    kept.insert("target");

    EXPECT_EQ(FileCopy::Replace(temp / "source", target), 0);

    EXPECT_EQ(NamesIn(fat.Path()), kept);
    EXPECT_EQ(TestFolder::ReadFile(target), "new");
}

TEST(FileCopy, TargetThatIsASymbolicLink_IsReplacedThroughTheLink)
{
    TestFolder temp;
    temp.WriteFile("source", "new");
    temp.WriteFile("real/target", "old");
    // Renaming onto the link's own path would put a regular file where the link was and leave
    // "real/target" old, so the link has to be resolved first.
    fs::create_symlink(temp / "real/target", temp / "link");

    EXPECT_EQ(FileCopy::Replace(temp / "source", temp / "link"), 0);

    EXPECT_TRUE(fs::is_symlink(temp / "link"));
    EXPECT_EQ(TestFolder::ReadFile(temp / "real/target"), "new");
}

TEST(Volumes, DeviceLength_IsTheLengthOfTheBlockDeviceBehindAMountPoint)
{
    // Starts at 1 so that the check for 0 shows the failed call resets it.
    std::uint64_t length = 1;
    EXPECT_EQ(Volumes::GetDeviceLength("/no/such/mount", length), ENOENT);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(Volumes::GetDeviceLength("/proc", length), ENODEV);  // no block device behind it

    // A mounted block device, if the machine has one, with its size as sysfs gives it.
    std::ifstream mounts("/proc/self/mounts");
    std::string device, mountPoint, rest;
    // Reads the first two fields of a line and lets getline drop the rest. The loop ends at the
    // first device that qualifies.
    while (mounts >> device >> mountPoint && std::getline(mounts, rest))
    {
        const std::string name = fs::path(device).filename();
        std::ifstream sectors("/sys/class/block/" + name + "/size");
        std::uint64_t count = 0;
        // Skips entries that are not under /dev or have no size in sysfs. The mount table writes
        // spaces and similar characters as octal escapes such as \040, so a mount point with a
        // backslash is not usable as a path as it stands.
        if (device.rfind("/dev/", 0) != 0 || !(sectors >> count) || mountPoint.find('\\') != std::string::npos)
            continue;
        EXPECT_EQ(Volumes::GetDeviceLength(mountPoint, length), 0) << mountPoint;
        // sysfs counts in units of 512 bytes whatever the device's own sector size: 2048 units are
        // 1 MiB.
        EXPECT_EQ(length, count * 512) << mountPoint;
        return;
    }
    GTEST_SKIP() << "no mounted block device";
}
}
