/*
 * Checks how drives are found, probed, locked, ejected and opened, mostly against a mount table
 * and a sysfs tree made in a temporary folder. The fixture writes the table, and its Layer method
 * builds a layer that reads both instead of the system's. Scripts placed first on PATH replace
 * umount and xdg-open and record their arguments. The last test needs root: it mounts a real image
 * and follows it from listing to ejecting.
 */
#include "VolumeImages.h"
#include "platform/ChildProcess.h"
#include "platform/LinuxDriveLayer.h"
#include "platform/MountInfo.h"
#include "platform/VolumeSerial.h"
#include "platform/Volumes.h"
#include "support/TestFolder.h"
#include "support/UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// A path as the kernel writes it in mountinfo.
std::string Escaped(const std::string& path)
{
    std::string text;
    // A space becomes \040, so "My Disc" is written as "My\040Disc" and stays one field of the
    // line. Other characters pass through unchanged, including those the kernel would escape.
    for (const char c : path)
        text += c == ' ' ? std::string("\\040") : std::string(1, c);
    return text;
}

// Each line carries the same mount and parent ids, 90 and 28, so entries differ only in the values
// passed in. "shared:7" is an optional field that a parser has to skip to reach the separator.
std::string MountLine(const std::string& device, const std::string& mountPoint, const std::string& type,
                      const std::string& source)
{
    return "90 28 " + device + " / " + Escaped(mountPoint) + " ro,relatime shared:7 - " + type + " " + Escaped(source) +
           " ro\n";
}

// Stand-ins for programs the layer runs, first on PATH while the object lives. Each
// records its arguments, one a line, in a file named after it.
class ProgramsOnPath
{
public:
    ProgramsOnPath()
        : SavedPath(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin")
    {
        setenv("PATH", (Folder.Path() + ":" + SavedPath).c_str(), 1);
    }
    ~ProgramsOnPath() { setenv("PATH", SavedPath.c_str(), 1); }

    void Add(const std::string& name, int exitStatus)
    {
        // The redirection covers the whole loop, so the .args file appears even when the script
        // gets no arguments; Ran relies on that. Appending keeps the arguments of earlier runs, so
        // an unwanted second run shows up too.
        Folder.WriteFile(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + Folder / name +
                                   ".args'\nexit " + std::to_string(exitStatus) + "\n");
        // The script is written as a plain file and cannot be started until it has the execute
        // bit.
        fs::permissions(Folder / name, fs::perms::owner_all);
    }
    std::string Arguments(const std::string& name) const { return TestFolder::ReadFile(Folder / name + ".args"); }
    bool Ran(const std::string& name) const { return fs::exists(Folder / name + ".args"); }

private:
    TestFolder Folder;
    std::string SavedPath;
};

class LinuxDriveLayerTest : public testing::Test
{
protected:
    LinuxDriveLayerTest()
    {
        // Others may enter and read the folder, so once a test gives up root's file access, a path
        // is closed only by the modes that test set on it.
        fs::permissions(Folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    }

    // Writes the mount table and makes every mount point named in it.
    void WriteMountTable(const std::string& lines)
    {
        // Every table starts with a proc mount, which must never be taken for a drive.
        Folder.WriteFile("mountinfo", "22 28 0:21 / /proc rw,relatime - proc proc rw\n" + lines);
        // Parsing the lines turns \040 back into spaces, so the folders get their real names.
        // Paths outside the temporary folder, such as /media/anna, are not created.
        for (const MountEntry& entry : MountInfo::Parse(lines))
            if (entry.MountPoint.starts_with(Folder.Path()))
                fs::create_directories(entry.MountPoint);
    }

    std::string Device(const std::string& name)
    {
        // Zeros carry no file system signature, so the file can be opened and read as a device but
        // has no volume to report.
        Folder.WriteFile(name, std::string(4096, '\0'));
        return Folder / name;
    }

    LinuxDriveLayer Layer() const { return LinuxDriveLayer(Folder / "mountinfo", Folder / "sys"); }

    TestFolder Folder;
};

// Listing /proc/self/fd opens a descriptor of its own, which is counted as well. Only the
// difference between two calls means anything.
int OpenDescriptorCount()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}
}

TEST_F(LinuxDriveLayerTest, DrivesAreIsoAndUdfMountsAndMountsOfOpticalDevicesInMountOrder)
{
    // Type 5 marks a device as optical and type 0 does not: the vfat mount of 8:16 is left out,
    // while 11:2 is listed although its file system is ext2.
    Folder.WriteFile("sys/dev/block/11:2/device/type", "5\n");
    Folder.WriteFile("sys/dev/block/8:16/device/type", "0\n");
    WriteMountTable(MountLine("8:1", "/", "ext4", "/dev/sda1") +
                    MountLine("7:0", "/media/anna/My Disc", "iso9660", "/dev/loop0") +
                    MountLine("8:16", "/media/anna/STICK", "vfat", "/dev/sdb1") +
                    MountLine("8:48", "/media/anna/DVD", "udf", "/dev/sdd") +
                    MountLine("0:30", "/run/user/1000", "tmpfs", "tmpfs") +
                    MountLine("11:1", "/media/anna/Backup", "vfat", "/dev/sr1") +
                    MountLine("11:2", "/mnt/cd", "ext2", "/dev/cdrom"));
    std::vector<std::pair<std::string, std::string>> drives;
    for (const Drive& drive : Layer().ListDrives())
        drives.emplace_back(drive.MountPoint, drive.Device);
    // The first two have no sysfs entry and qualify by file system type alone. The order is that
    // of the table, not of device numbers or names.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/media/anna/My Disc", "/dev/loop0"},
        {"/media/anna/DVD", "/dev/sdd"},
        {"/media/anna/Backup", "/dev/sr1"},
        {"/mnt/cd", "/dev/cdrom"},
    };
    EXPECT_EQ(drives, expected);
    EXPECT_TRUE(LinuxDriveLayer(Folder / "missing", Folder / "sys").ListDrives().empty());
}

TEST_F(LinuxDriveLayerTest, ReadyWhenMountedAndTheMountPointCanBeReadWhereTheDriveCannotSay)
{
    // The devices are files: they answer no cdrom ioctl, like a loop device.
    const std::string locked = Device("locked.img");
    const std::string closed = Device("closed.img");
    fs::permissions(locked, fs::perms::none);
    fs::permissions(closed, fs::perms::none);
    WriteMountTable(MountLine("7:0", Folder / "ready disc", "iso9660", Device("ready.img")) +
                    MountLine("7:1", Folder / "gone", "iso9660", Folder / "gone.img") +
                    MountLine("7:2", Folder / "locked", "iso9660", locked) +
                    MountLine("7:3", Folder / "closed", "iso9660", closed));
    // This folder exists but is not in the table, so being readable is not enough to be ready.
    fs::create_directories(Folder / "not mounted");
    // Has to follow WriteMountTable, which creates the folder.
    fs::permissions(Folder / "closed", fs::perms::none);

    // Root ignores file modes, which would make the closed paths readable and the cases
    // meaningless. This comes after the setup, which needs full access.
    UnprivilegedFileAccess unprivileged;
    ASSERT_TRUE(unprivileged.Works());
    const struct
    {
        std::string MountPoint;
        bool Ready;
    } cases[] = {
        {Folder / "ready disc", true},
        {Folder / "gone", false},         // the device has gone
        {Folder / "locked", true},        // the user may not open the device
        {Folder / "closed", false},       // nor read the mount point
        {Folder / "not mounted", false},  // a folder that is no longer a mount point
        {"", false},
    };
    const LinuxDriveLayer layer = Layer();
    for (const auto& c : cases)
        EXPECT_EQ(layer.IsReady(c.MountPoint), c.Ready) << c.MountPoint;
}

TEST_F(LinuxDriveLayerTest, ReadVolumeProbesTheDeviceMountedThere)
{
    Folder.WriteFile("content/a.txt", "a");
    const std::string uuid = "5f1c1e9e-8a0b-4c8e-a3f3-2d51e3b7c0aa";
    ASSERT_TRUE(VolumeImages::MakeExt4(Folder / "disc.img", "Photos 2020", uuid, Folder / "content"));
    WriteMountTable(MountLine("7:0", Folder / "disc", "ext4", Folder / "disc.img") +
                    MountLine("7:1", Folder / "empty", "iso9660", Device("empty.img")));

    std::string label;
    std::uint32_t serial = 0;
    ASSERT_TRUE(Layer().ReadVolume(Folder / "disc", label, serial));
    EXPECT_EQ(label, "Photos 2020");
    EXPECT_EQ(serial, VolumeSerial::FromUuid("ext4", uuid));
    // The three failures are a mount without a recognisable volume, a folder that is no mount
    // point and an empty path. label and serial still hold the values of the successful read, so
    // the first pass proves that a failure clears them.
    for (const std::string& mountPoint : {Folder / "empty", Folder / "content", std::string()})
    {
        EXPECT_FALSE(Layer().ReadVolume(mountPoint, label, serial)) << mountPoint;
        EXPECT_EQ(label, "");
        EXPECT_EQ(serial, 0u);
    }
}

TEST_F(LinuxDriveLayerTest, TrayLockIsNeverNullAndAFailedLockHoldsNoDevice)
{
    WriteMountTable(MountLine("7:0", Folder / "disc", "iso9660", Device("disc.img")));
    LinuxDriveLayer layer = Layer();
    const int before = OpenDescriptorCount();
    // One path is mounted but its device is a regular file, the other is not in the table. Both
    // yield an object, and the descriptors are counted while it is still alive, so a device kept
    // open after a failed lock would be noticed.
    for (const std::string& mountPoint : {Folder / "disc", Folder / "unknown"})
    {
        std::unique_ptr<TrayLock> lock = layer.LockTray(mountPoint);
        EXPECT_NE(lock, nullptr);
        // A file has no door to lock.
        EXPECT_EQ(OpenDescriptorCount(), before) << mountPoint;
        lock.reset();
    }
}

TEST_F(LinuxDriveLayerTest, EjectUnmountsByAnOrdinaryUmountOfTheMountPointOnly)
{
    const std::string mountPoint = Folder / "My Disc";
    WriteMountTable(MountLine("7:0", mountPoint, "iso9660", Device("disc.img")));
    ProgramsOnPath programs;
    programs.Add("umount", 0);
    LinuxDriveLayer layer = Layer();

    // Tried before the real eject, because once umount has run its record stays and Ran could no
    // longer tell the two calls apart.
    layer.Eject(Folder / "not mounted");
    EXPECT_FALSE(programs.Ran("umount"));
    // The arguments are read right after this call without polling, so Eject must wait for umount
    // to finish.
    layer.Eject(mountPoint);
    // One argument, the mount point: never -f (forced) or -l (lazy).
    EXPECT_EQ(programs.Arguments("umount"), mountPoint + "\n");
}

TEST_F(LinuxDriveLayerTest, ExploreOpensTheMountPointWithTheDefaultApplicationAsOneArgument)
{
    const std::string mountPoint = Folder / "a b;$(touch pwned)'\"";
    ProgramsOnPath programs;
    programs.Add("xdg-open", 0);
    Layer().Explore(mountPoint);
    // Explore does not wait for the program, so its record is polled for up to 100 times 50 ms, or
    // 5 seconds.
    for (int i = 0; i < 100 && programs.Arguments("xdg-open").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(programs.Arguments("xdg-open"), mountPoint + "\n");
    // The relative path is the working directory, where a shell would have created the file when
    // it expanded the mount point's name.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(LinuxDriveLayer, LoopMountedExt4ImageIsReadLockedAndEjected)
{
    // Root is needed for the namespace as well as for the mount. A new namespace alone is not
    // enough: mounts that stay shared would pass the image's mount on to the rest of the system,
    // so all are made private first.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting an image needs root";
    // The mounts of this test stay in a mount namespace of this process alone.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no private mount namespace";

    TestFolder folder;
    folder.WriteFile("content/photos/a.jpg", "jpeg");
    const std::string uuid = "0b3e3c4a-1d2f-4e5a-9b6c-7d8e9f0a1b2c";
    ASSERT_TRUE(VolumeImages::MakeExt4(folder / "disc.img", "Summer", uuid, folder / "content"));
    const std::string mountPoint = folder / "My Disc";
    fs::create_directories(mountPoint);
    // The child process inherits the private namespace, so the mount it makes is visible here.
    ASSERT_EQ(ChildProcess::Run({"mount", "-o", "loop,ro", folder / "disc.img", mountPoint}), 0);

    // The loop device stands in for an optical drive.
    struct stat status{};
    // Taken after mounting, when st_dev is the loop device. Before that it would name the disk
    // that holds the folder.
    ASSERT_EQ(stat(mountPoint.c_str(), &status), 0);
    folder.WriteFile("sys/dev/block/" + std::to_string(major(status.st_dev)) + ":" +
                         std::to_string(minor(status.st_dev)) + "/device/type",
                     "5\n");
    // Combines the real mount table with the made-up sysfs tree, in which only this loop device
    // has a type.
    LinuxDriveLayer layer("/proc/self/mountinfo", folder / "sys");

    std::vector<std::string> mountPoints;
    for (const Drive& drive : layer.ListDrives())
        mountPoints.push_back(drive.MountPoint);
    EXPECT_EQ(mountPoints, std::vector<std::string>{mountPoint});
    // Without the stand-in, a loop-mounted ext4 image is no drive.
    for (const Drive& drive : SystemDriveLayer().ListDrives())
        EXPECT_NE(drive.MountPoint, mountPoint);
    EXPECT_TRUE(layer.IsReady(mountPoint));
    std::string label;
    std::uint32_t serial = 0;
    EXPECT_TRUE(layer.ReadVolume(mountPoint, label, serial));
    EXPECT_EQ(label, "Summer");
    EXPECT_EQ(serial, VolumeSerial::FromUuid("ext4", uuid));
    std::uint64_t length = 0;
    EXPECT_EQ(Volumes::GetDeviceLength(mountPoint, length), 0);
    // The loop device is as long as the image behind it, 4 MiB or 4194304 bytes.
    EXPECT_EQ(length, 4u * 1024 * 1024);

    // The lock is released at once, before the eject, as a caller would do once it has finished
    // reading.
    layer.LockTray(mountPoint).reset();
    layer.Eject(mountPoint);
    EXPECT_FALSE(layer.IsReady(mountPoint));
    EXPECT_FALSE(layer.ReadVolume(mountPoint, label, serial));
    // The real table confirms that the mount itself is gone, not just that the layer stopped
    // reporting it.
    EXPECT_EQ(MountInfo::Find(MountInfo::Read("/proc/self/mountinfo"), mountPoint), nullptr);
}
