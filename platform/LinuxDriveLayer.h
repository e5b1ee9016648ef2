#pragma once

#include "platform/DriveLayer.h"
#include "platform/MountInfo.h"

#include <optional>
#include <string>
#include <vector>

/// The drive layer of Linux: the drives are the mounted iso9660 and udf file systems and
/// the mounts of optical devices, read from a mountinfo file; the device is driven with
/// the cdrom ioctls.
class LinuxDriveLayer : public DriveLayer
{
public:
    /// sysfsRoot is where the kernel's sysfs is mounted ("/sys"), udevDataFolder the
    /// folder of udev's database ("/run/udev/data").
    LinuxDriveLayer(std::string mountInfoPath, std::string sysfsRoot, std::string udevDataFolder);

    std::vector<Drive> ListDrives() const override;
    /// Mounted at mountPoint, and either the drive says a disc is in, or the drive
    /// cannot say (a device the user may not open, a device without the cdrom ioctls)
    /// and the mount point can be read.
    bool IsReady(const std::string& mountPoint) const override;
    /// Probes the device mounted there. Of a device that cannot be probed (one the user
    /// may not open) only the label is known, from udev's database.
    std::optional<VolumeInformation> ReadVolume(const std::string& mountPoint) const override;
    /// Locks the door with CDROM_LOCKDOOR; holds nothing when that fails.
    std::unique_ptr<TrayLock> LockTray(const std::string& mountPoint) override;
    /// An ordinary unmount by the umount program, then CDROMEJECT when it succeeded.
    void Eject(const std::string& mountPoint) override;
    /// Opens mountPoint with xdg-open.
    void Explore(const std::string& mountPoint) override;

private:
    bool IsOptical(const MountEntry& entry) const;
    /// The mount visible at mountPoint, if any.
    std::optional<MountEntry> MountAt(const std::string& mountPoint) const;
    /// The device mounted at mountPoint, or "".
    std::string DeviceAt(const std::string& mountPoint) const;

    std::string MountInfoPath;
    std::string SysfsRoot;
    std::string UdevDataFolder;
};
