/*
 * Finds optical media in the kernel's mount table and works their drives through the cdrom ioctls.
 * Each operation on a drive starts from its mount point, and those that need the device look it up
 * in a fresh read of the table, so no drive state is kept between calls. Device handles live for
 * one operation, except in a tray lock, which keeps its handle until it is destroyed. When the
 * device cannot be opened or probed, readiness is judged by listing the mount point and the label
 * comes from udev's records.
 */
#include "platform/LinuxDriveLayer.h"

#include "platform/ChildProcess.h"
#include "platform/FileDescriptor.h"
#include "platform/UdevDatabase.h"
#include "platform/VolumeId.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/cdrom.h>
#include <sys/ioctl.h>

namespace
{
// The SCSI peripheral type of CD and DVD drives in sysfs.
constexpr int OpticalDeviceType = 5;

// A device opened for its ioctls: read-only and non-blocking, so an empty drive opens.
class DeviceHandle
{
public:
    // An empty name, which DeviceAt gives when nothing is mounted, is not opened and reports
    // ENOENT.
    explicit DeviceHandle(const std::string& device)
        : Descriptor(device.empty() ? -1 : open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          OpenError(Descriptor.IsOpen() ? 0 : (device.empty() ? ENOENT : errno))
    {
    }

    bool IsOpen() const { return Descriptor.IsOpen(); }
    int Error() const { return OpenError; }
    int Control(unsigned long request, long argument) const { return ioctl(Descriptor.Get(), request, argument); }

private:
    // Must stay declared before OpenError: members are initialised in this order, and OpenError
    // reads the errno that this open left.
    FileDescriptor Descriptor;
    int OpenError;
};

// Holds the device open while its door is locked; holds nothing when locking failed.
class DoorLock : public TrayLock
{
public:
    explicit DoorLock(const std::string& device)
        : Device(std::make_unique<DeviceHandle>(device))
    {
        if (!Device->IsOpen() || Device->Control(CDROM_LOCKDOOR, 1) != 0)
            Device.reset();
    }
    ~DoorLock() override
    {
        // Without CAP_SYS_ADMIN the kernel may refuse to unlock while the disc is
        // mounted, but it forgets the lock, so the door opens once the disc is unmounted.
        if (Device)
            Device->Control(CDROM_LOCKDOOR, 0);
    }

private:
    // Null when the door was not locked, so the destructor unlocks only what this object locked.
    std::unique_ptr<DeviceHandle> Device;
};

bool CanList(const std::string& folder)
{
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return false;
    closedir(listing);
    return true;
}
}

LinuxDriveLayer::LinuxDriveLayer(std::string mountInfoPath, std::string sysfsRoot, std::string udevDataFolder)
    : MountInfoPath(std::move(mountInfoPath)),
      SysfsRoot(std::move(sysfsRoot)),
      UdevDataFolder(std::move(udevDataFolder))
{
}

std::vector<Drive> LinuxDriveLayer::ListDrives() const
{
    // The type is tested first, so IsOptical is asked only about other file systems, such as an
    // ext4 disc in /dev/sr0.
    std::vector<Drive> drives;
    for (const MountEntry& entry : MountInfo::Read(MountInfoPath))
        if (entry.FileSystemType == "iso9660" || entry.FileSystemType == "udf" || IsOptical(entry))
            drives.push_back({entry.MountPoint, entry.Source});
    return drives;
}

bool LinuxDriveLayer::IsReady(const std::string& mountPoint) const
{
    const std::string device = DeviceAt(mountPoint);
    if (device.empty())
        return false;
    const DeviceHandle handle(device);
    // Only a refused permission falls back to listing the folder; another failure, such as a
    // device that no longer exists, means not ready.
    if (!handle.IsOpen())
        return (handle.Error() == EACCES || handle.Error() == EPERM) && CanList(mountPoint);
    const int status = handle.Control(CDROM_DRIVE_STATUS, CDSL_CURRENT);
    // The drive's own answer decides, so CDS_NO_INFO, which is 0, counts as not ready.
    if (status >= 0)
        return status == CDS_DISC_OK;
    // A device without this ioctl, such as a loop device over an image, fails with one of these
    // two errors.
    return (errno == ENOTTY || errno == EINVAL) && CanList(mountPoint);
}

std::optional<VolumeInformation> LinuxDriveLayer::ReadVolume(const std::string& mountPoint) const
{
    const std::optional<MountEntry> mount = MountAt(mountPoint);
    if (!mount)
        return std::nullopt;
    std::string label;
    std::uint32_t serialNumber = 0;
    if (VolumeId::Read(mount->Source, label, serialNumber))
        return VolumeInformation{label, serialNumber};
    // An absent serial number means unknown, which a 0 would not tell.
    return VolumeInformation{UdevDatabase::FileSystemLabel(UdevDataFolder, mount->Major, mount->Minor), std::nullopt};
}

std::unique_ptr<TrayLock> LinuxDriveLayer::LockTray(const std::string& mountPoint)
{
    // The result is never null, even when nothing is mounted there or the door cannot be locked.
    return std::make_unique<DoorLock>(DeviceAt(mountPoint));
}

void LinuxDriveLayer::Eject(const std::string& mountPoint)
{
    // Looked up before the unmount, since afterwards the table no longer has the entry that names
    // the device.
    const std::string device = DeviceAt(mountPoint);
    // An absolute mount point cannot be taken for an option of umount.
    if (device.empty() || !mountPoint.starts_with('/') || ChildProcess::Run({"umount", mountPoint}) != 0)
        return;
    const DeviceHandle handle(device);
    if (handle.IsOpen())
        handle.Control(CDROMEJECT, 0);
}

void LinuxDriveLayer::Explore(const std::string& mountPoint)
{
    ChildProcess::Start({"xdg-open", mountPoint});
}

bool LinuxDriveLayer::IsOptical(const MountEntry& entry) const
{
    if (entry.Source.starts_with("/dev/sr"))
        return true;
    // For device 11:0 this is dev/block/11:0/device/type below SysfsRoot. A missing file or one
    // without a number fails the extraction below, so the mount is not optical.
    std::ifstream type(SysfsRoot + "/dev/block/" + std::to_string(entry.Major) + ":" + std::to_string(entry.Minor) +
                       "/device/type");
    int value = 0;
    return type >> value && value == OpticalDeviceType;
}

std::optional<MountEntry> LinuxDriveLayer::MountAt(const std::string& mountPoint) const
{
    const std::vector<MountEntry> entries = MountInfo::Read(MountInfoPath);
    const MountEntry* entry = MountInfo::Find(entries, mountPoint);
    // Copied, because entry points into the local vector.
    return entry != nullptr ? std::optional<MountEntry>(*entry) : std::nullopt;
}

std::string LinuxDriveLayer::DeviceAt(const std::string& mountPoint) const
{
    const std::optional<MountEntry> mount = MountAt(mountPoint);
    return mount ? mount->Source : std::string();
}

DriveLayer& SystemDriveLayer()
{
    // Built on the first call and shared by all callers from then on.
    static LinuxDriveLayer layer("/proc/self/mountinfo", "/sys", "/run/udev/data");
    return layer;
}
