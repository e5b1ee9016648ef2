/*
 * Checks the mount table parser on a fixed table of good and broken lines, on lines with raw
 * control characters, and on the kernel's own table. Parse turns text into entries in line order,
 * Read does the same for a file, and Find looks an entry up by its unescaped mount point. The last
 * test makes a real mount, so it first enters a private mount namespace and is skipped where that
 * fails.
 */
#include "VolumeImages.h"
#include "platform/MountInfo.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/mount.h>

namespace
{
// Three of the eight lines must be dropped: the garbage, the one whose device is x:y, and the one
// without the " - " separator. An escape takes exactly three octal digits, so \0112 is a tab
// followed by the digit 2. Two lines share that mount point on purpose.
const char* const Table =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "95 28 11:0 / /media/anna/My\\040Disc\\0112 ro,nosuid,nodev,relatime shared:40 master:2 - iso9660 "
    "/dev/sr0 ro,uid=1000\n"
    "96 28 7:3 / /mnt/back\\134slash\\012line ro,relatime - udf /home/anna/a\\040b.img ro\n"
    "garbage line\n"
    "97 28 x:y / /bad rw - ext4 /dev/sdb1 rw\n"
    "98 28 8:17 / /mnt/stick rw,relatime without-separator vfat /dev/sdb1 rw\n"
    "99 28 8:33 / /media/anna/My\\040Disc\\0112 rw,relatime - vfat /dev/sdc1 rw";
}

TEST(MountInfo, ParsesEveryWellFormedLineAndUnescapesItsPaths)
{
    const std::vector<MountEntry> entries = MountInfo::Parse(Table);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].MountPoint, "/proc");
    EXPECT_EQ(entries[1].FileSystemType, "ext4");
    EXPECT_EQ(entries[1].Source, "/dev/sda1");
    EXPECT_EQ(entries[1].Major, 8u);
    EXPECT_EQ(entries[1].Minor, 1u);
    // Optional fields, none or several, come before the separator.
    EXPECT_EQ(entries[2].MountPoint, "/media/anna/My Disc\t2");
    EXPECT_EQ(entries[2].FileSystemType, "iso9660");
    EXPECT_EQ(entries[2].Source, "/dev/sr0");
    EXPECT_EQ(entries[2].Major, 11u);
    EXPECT_EQ(entries[2].Minor, 0u);
    EXPECT_EQ(entries[3].MountPoint, "/mnt/back\\slash\nline");
    EXPECT_EQ(entries[3].Source, "/home/anna/a b.img");
    // The last line has no newline.
    EXPECT_EQ(entries[4].Source, "/dev/sdc1");
}

TEST(MountInfo, FindGivesTheMountThatIsVisibleAtAPath)
{
    const std::vector<MountEntry> entries = MountInfo::Parse(Table);
    // /dev/sr0 and /dev/sdc1 are both mounted here. The later line covers the earlier one, so the
    // last match has to win.
    const MountEntry* top = MountInfo::Find(entries, "/media/anna/My Disc\t2");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Source, "/dev/sdc1");
    EXPECT_EQ(MountInfo::Find(entries, "/media/anna/My\\040Disc\\0112"), nullptr);
    // A folder above a mount point is no match; Find wants the whole path.
    EXPECT_EQ(MountInfo::Find(entries, "/media/anna"), nullptr);
}

TEST(MountInfo, ReadsAFileAndGivesNothingForAMissingOne)
{
    TestFolder folder;
    folder.WriteFile("mountinfo", Table);
    EXPECT_EQ(MountInfo::Read(folder / "mountinfo").size(), 5u);
    EXPECT_TRUE(MountInfo::Read(folder / "missing").empty());
    EXPECT_FALSE(MountInfo::Read("/proc/self/mountinfo").empty());
}

TEST(MountInfo, ControlCharactersThatTheKernelWritesAsTheyAreStayInTheirField)
{
    // Only space, tab, newline and backslash are escaped; an empty source is an empty field.
    const std::vector<MountEntry> entries =
        MountInfo::Parse("40 28 0:50 / /media/a\rb\vc\fd\\040e rw,relatime - tmpfs x\ry\fz rw\n"
                         "41 28 0:51 / /media/end\r rw - tmpfs  rw\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].MountPoint, "/media/a\rb\vc\fd e");
    EXPECT_EQ(entries[0].FileSystemType, "tmpfs");
    EXPECT_EQ(entries[0].Source, "x\ry\fz");
    EXPECT_EQ(entries[1].MountPoint, "/media/end\r");
    // Two spaces in a row enclose an empty field, which must not be skipped, or "rw" would become
    // the source.
    EXPECT_EQ(entries[1].Source, "");
}

TEST(MountInfo, AMountPointNamedWithControlCharactersIsFoundInTheKernelsTable)
{
    if (!VolumeImages::EnterPrivateMountNamespace())
        GTEST_SKIP() << "mounting needs root and a mount namespace of this process's own";
    TestFolder folder;
    const std::string mountPoint = folder / "a\rb\vc\fd e\t\\f";
    std::filesystem::create_directories(mountPoint);
    ASSERT_EQ(mount("src\r\f", mountPoint.c_str(), "tmpfs", 0, "size=64k"), 0);
    const std::vector<MountEntry> entries = MountInfo::Read("/proc/self/mountinfo");
    const MountEntry* entry = MountInfo::Find(entries, mountPoint);
    // Unmounted before the assertions, because a failing ASSERT leaves the test at once and the
    // mount would stay inside the test folder. The entry points into the vector, so it outlives
    // the mount.
    umount(mountPoint.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FileSystemType, "tmpfs");
    EXPECT_EQ(entry->Source, "src\r\f");
}
