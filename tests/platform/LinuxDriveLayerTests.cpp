/*
 * Tests the drive layer against a mount table, a sysfs tree and a udev database that are plain
 * files in a temporary folder, so no optical drive is needed. The fixture writes those files and
 * builds a layer on their paths; regular files play the devices. Programs the layer starts are
 * replaced by recording scripts placed first on PATH, and unreadable devices are tried under
 * restricted file access. The last test mounts a real image and goes through listing, reading,
 * locking and ejecting.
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
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>

namespace
{
namespace fs = std::filesystem;

using VolumeImages::MountLine;

// Stand-ins for programs the layer runs, first on PATH while the object lives. Each
// records its arguments, one a line, in a file named after it.
class ProgramsOnPath
{
public:
    // SavedPath is filled before PATH changes, so the destructor can put the old value back. The
    // old path stays behind the folder, which keeps other programs reachable.
    ProgramsOnPath()
        : SavedPath(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin")
    {
        setenv("PATH", (Folder.Path() + ":" + SavedPath).c_str(), 1);
    }
    ~ProgramsOnPath() { setenv("PATH", SavedPath.c_str(), 1); }

    // The quoted "$@" keeps an argument with spaces on one line: "-l" and "/a b" give two lines.
    // Output is appended, so repeated runs add up. The redirection belongs to the whole loop, so a
    // run without arguments still creates the file that Ran looks for.
    void Add(const std::string& name, int exitStatus)
    {
        Folder.WriteFile(name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + Folder / name +
                                   ".args'\nexit " + std::to_string(exitStatus) + "\n");
        fs::permissions(Folder / name, fs::perms::owner_all);
    }
    std::string Arguments(const std::string& name) const { return TestFolder::ReadFile(Folder / name + ".args"); }
    bool Ran(const std::string& name) const { return fs::exists(Folder / name + ".args"); }

private:
    TestFolder Folder;
    std::string SavedPath;
};

// Lets the unprivileged user, whose group is still root's, into folder.
void OpenToEveryone(const std::string& folder)
{
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

// Everything the layer reads lives in Folder: "mountinfo", "sys" and "udev". A test fills in what
// it needs; files it does not write are simply absent, as for a device sysfs or udev knows nothing
// about.
class LinuxDriveLayerTest : public testing::Test
{
protected:
    LinuxDriveLayerTest() { OpenToEveryone(Folder.Path()); }

    // Writes the mount table and makes every mount point named in it.
    void WriteMountTable(const std::string& lines)
    {
        // A proc mount always comes first, so the table holds at least one entry that is no drive.
        // Mount points outside Folder, such as /media/anna/DVD, are not created.
        Folder.WriteFile("mountinfo", "22 28 0:21 / /proc rw,relatime - proc proc rw\n" + lines);
        for (const MountEntry& entry : MountInfo::Parse(lines))
            if (entry.MountPoint.starts_with(Folder.Path()))
                fs::create_directories(entry.MountPoint);
    }

    std::string Device(const std::string& name)
    {
        // Zeros only, so that no file system is recognised in it.
        Folder.WriteFile(name, std::string(4096, '\0'));
        return Folder / name;
    }

    LinuxDriveLayer Layer() const { return LinuxDriveLayer(Folder / "mountinfo", Folder / "sys", Folder / "udev"); }

    TestFolder Folder;
};

// Includes the descriptor of the iterator itself, which is the same in each count and drops out of
// comparisons.
int OpenDescriptorCount()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}
}

TEST_F(LinuxDriveLayerTest, DrivesAreIsoAndUdfMountsAndMountsOfOpticalDevicesInMountOrder)
{
    // Type 5 makes the ext2 mount at 11:2 a drive in spite of its file system, while type 0 leaves
    // the stick at 8:16 out. The vfat disc at 11:1 has no type file and is still expected, and
    // /dev/loop0 and /dev/sdd count through iso9660 and udf alone.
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
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/media/anna/My Disc", "/dev/loop0"},
        {"/media/anna/DVD", "/dev/sdd"},
        {"/media/anna/Backup", "/dev/sr1"},
        {"/mnt/cd", "/dev/cdrom"},
    };
    EXPECT_EQ(drives, expected);
    // A mount table that cannot be read gives no drives, not an error.
    EXPECT_TRUE(LinuxDriveLayer(Folder / "missing", Folder / "sys", Folder / "udev").ListDrives().empty());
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
    fs::create_directories(Folder / "not mounted");
    fs::permissions(Folder / "closed", fs::perms::none);

    // Created after all files and modes are set up. Root ignores modes, so without this the locked
    // device and closed folder would be readable and their rows would prove nothing.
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
    // The image is a regular file that the table names as the device, so it can be probed without
    // being mounted.
    ASSERT_TRUE(VolumeImages::MakeExt4(Folder / "disc.img", "Photos 2020", uuid, Folder / "content"));
    WriteMountTable(MountLine("7:0", Folder / "disc", "ext4", Folder / "disc.img") +
                    MountLine("7:1", Folder / "empty", "iso9660", Device("empty.img")));

    EXPECT_EQ(Layer().ReadVolume(Folder / "disc"),
              (VolumeInformation{"Photos 2020", VolumeSerial::FromUuid("ext4", uuid)}));
    // Mounted, but of no file system libblkid knows: nothing could be read of it.
    EXPECT_EQ(Layer().ReadVolume(Folder / "empty"), VolumeInformation{});
    // "content" is a real folder that is absent from the mount table. Not mounted gives nullopt,
    // while mounted but unreadable gives an empty VolumeInformation; callers can tell the two
    // apart.
    for (const std::string& mountPoint : {Folder / "content", std::string()})
        EXPECT_EQ(Layer().ReadVolume(mountPoint), std::nullopt) << mountPoint;
}

TEST_F(LinuxDriveLayerTest, OfADeviceThatCannotBeOpened_OnlyTheLabelUdevRecordedIsRead)
{
    const struct
    {
        const char* Udev;  ///< the device's file in udev's database; nullptr for none
        // An empty string means udev probed the disc and found no label; nullopt means nothing is
        // known. The encoded label wins over the plain one and is decoded once: \x5cx41 becomes a
        // backslash followed by "x41", not "A", and the incomplete \x2 at the end stays as it is.
        std::optional<std::string> Label;
    } cases[] = {
        {"S:disk/by-label/My\\x20Disc\nE:ID_FS_TYPE=iso9660\nE:ID_FS_LABEL=My_Disc\n"
         "E:ID_FS_LABEL_ENC=My\\x20Disc\\x5cx41\\x2\n",
         "My Disc\\x41\\x2"},
        {"E:ID_FS_TYPE=udf\nE:ID_FS_LABEL_ENC=Фото\\x202020\nE:ID_FS_UUID=4a3b\n", "Фото 2020"},
        {"E:ID_FS_TYPE=iso9660\nE:ID_FS_LABEL=DVD\n", "DVD"},
        {"E:ID_FS_TYPE=iso9660\nE:ID_FS_UUID=2020-01-01-00-00-00-00\n", ""},
        // udev has not probed the disc.
        {"E:ID_CDROM=1\nE:ID_FS_LABEL=OLD\n", std::nullopt},
        {nullptr, std::nullopt},
    };
    std::string table;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // The index ties the parts of a case together: case 2 is device number 11:2, file "sr2",
        // mount point "disc2" and udev file "b11:2".
        const std::string number = "11:" + std::to_string(i);
        const std::string device = Device("sr" + std::to_string(i));
        fs::permissions(device, fs::perms::none);
        table += MountLine(number, Folder / ("disc" + std::to_string(i)), "iso9660", device);
        if (cases[i].Udev != nullptr)
            Folder.WriteFile("udev/b" + number, cases[i].Udev);
    }
    WriteMountTable(table);

    UnprivilegedFileAccess unprivileged;
    ASSERT_TRUE(unprivileged.Works());
    const LinuxDriveLayer layer = Layer();
    // The serial is expected to be missing in every case, even where udev recorded a UUID.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(layer.ReadVolume(Folder / ("disc" + std::to_string(i))), (VolumeInformation{cases[i].Label, {}}))
            << i;
}

TEST_F(LinuxDriveLayerTest, TrayLockIsNeverNullAndAFailedLockHoldsNoDevice)
{
    WriteMountTable(MountLine("7:0", Folder / "disc", "iso9660", Device("disc.img")));
    LinuxDriveLayer layer = Layer();
    // Counted after the layer exists and again while the lock object is still alive, so the device
    // must be closed by the failed attempt itself and not by the lock's destructor.
    const int before = OpenDescriptorCount();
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

    layer.Eject(Folder / "not mounted");
    EXPECT_FALSE(programs.Ran("umount"));
    // The arguments are read straight after the call, so Eject has to wait until umount has
    // finished.
    layer.Eject(mountPoint);
    // One argument, the mount point: never -f (forced) or -l (lazy).
    EXPECT_EQ(programs.Arguments("umount"), mountPoint + "\n");
}

TEST_F(LinuxDriveLayerTest, ExploreOpensTheMountPointWithTheDefaultApplicationAsOneArgument)
{
    // Holds a space, quotes and shell syntax. Passed through a shell, it would run touch and
    // create "pwned" in the current directory, which the last check looks for.
    const std::string mountPoint = Folder / "a b;$(touch pwned)'\"";
    ProgramsOnPath programs;
    programs.Add("xdg-open", 0);
    Layer().Explore(mountPoint);
    // Explore may return before the program has written its arguments, so this polls for up to 100
    // * 50 ms = 5 seconds.
    for (int i = 0; i < 100 && programs.Arguments("xdg-open").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(programs.Arguments("xdg-open"), mountPoint + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(LinuxDriveLayer, LoopMountedExt4ImageIsReadLockedAndEjected)
{
    // The mount made below stays in this namespace and is not seen by the rest of the system.
    if (!VolumeImages::EnterPrivateMountNamespace())
        GTEST_SKIP() << "mounting an image needs root and a mount namespace of this process's own";

    TestFolder folder;
    OpenToEveryone(folder.Path());
    folder.WriteFile("content/photos/a.jpg", "jpeg");
    const std::string uuid = "0b3e3c4a-1d2f-4e5a-9b6c-7d8e9f0a1b2c";
    ASSERT_TRUE(VolumeImages::MakeExt4(folder / "disc.img", "Summer", uuid, folder / "content"));
    const std::string mountPoint = folder / "My Disc";
    fs::create_directories(mountPoint);
    ASSERT_EQ(ChildProcess::Run({"mount", "-o", "loop,ro", folder / "disc.img", mountPoint}), 0);

    // The loop device stands in for an optical drive, which udev has probed.
    struct stat status{};
    // The st_dev of a mounted folder is the number of the device behind it, here the loop device
    // the kernel picked, for example 7:3. The type and udev files have to carry that number.
    ASSERT_EQ(stat(mountPoint.c_str(), &status), 0);
    const std::string number = std::to_string(major(status.st_dev)) + ":" + std::to_string(minor(status.st_dev));
    folder.WriteFile("sys/dev/block/" + number + "/device/type", "5\n");
    folder.WriteFile("udev/b" + number, "E:ID_FS_TYPE=ext4\nE:ID_FS_LABEL=Summer\nE:ID_FS_LABEL_ENC=Summer\n");
    // The mount table is the kernel's own this time; only sysfs and udev are replaced.
    LinuxDriveLayer layer("/proc/self/mountinfo", folder / "sys", folder / "udev");

    std::vector<std::string> mountPoints;
    for (const Drive& drive : layer.ListDrives())
        mountPoints.push_back(drive.MountPoint);
    EXPECT_EQ(mountPoints, std::vector<std::string>{mountPoint});
    // Without the stand-in, a loop-mounted ext4 image is no drive.
    for (const Drive& drive : SystemDriveLayer().ListDrives())
        EXPECT_NE(drive.MountPoint, mountPoint);
    EXPECT_TRUE(layer.IsReady(mountPoint));
    EXPECT_EQ(layer.ReadVolume(mountPoint), (VolumeInformation{"Summer", VolumeSerial::FromUuid("ext4", uuid)}));
    std::uint64_t length = 0;
    EXPECT_EQ(Volumes::GetDeviceLength(mountPoint, length), 0);
    // 4 * 1024 * 1024 = 4194304 bytes, the size of the image.
    EXPECT_EQ(length, 4u * 1024 * 1024);
    {
        // A user who may not read the device: the label from udev, the length from
        // sysfs, and no serial.
        UnprivilegedFileAccess unprivileged;
        ASSERT_TRUE(unprivileged.Works());
        EXPECT_TRUE(layer.IsReady(mountPoint));
        EXPECT_EQ(layer.ReadVolume(mountPoint), (VolumeInformation{"Summer", std::nullopt}));
        length = 0;
        EXPECT_EQ(Volumes::GetDeviceLength(mountPoint, length), 0);
        EXPECT_EQ(length, 4u * 1024 * 1024);
    }

    // Released at once, so no lock is held when Eject runs.
    layer.LockTray(mountPoint).reset();
    layer.Eject(mountPoint);
    EXPECT_FALSE(layer.IsReady(mountPoint));
    EXPECT_EQ(layer.ReadVolume(mountPoint), std::nullopt);
    // Asks the kernel's table directly, so the unmount is confirmed without relying on the layer.
    EXPECT_EQ(MountInfo::Find(MountInfo::Read("/proc/self/mountinfo"), mountPoint), nullptr);
}
