#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A mounted optical or removable volume.
struct Drive
{
    std::string MountPoint;  ///< UTF-8: what the user sees and picks
    std::string Device;      ///< the block device (or image file) behind it
};

/// What could be read of a mounted volume; a property that could not be read is empty.
struct VolumeInformation
{
    std::optional<std::string> Label;           ///< UTF-8; "" for a volume without one
    std::optional<std::uint32_t> SerialNumber;  ///< in the form Windows shows

    bool operator==(const VolumeInformation&) const = default;
};

/// Holds a drive's tray shut for as long as it lives.
class TrayLock
{
public:
    virtual ~TrayLock() = default;
};

/// The machine's drives, behind a seam that tests replace with a fake.
class DriveLayer
{
public:
    virtual ~DriveLayer() = default;

    /// The drives, in mount order.
    virtual std::vector<Drive> ListDrives() const = 0;
    /// A disc is in the drive mounted at mountPoint and can be read.
    virtual bool IsReady(const std::string& mountPoint) const = 0;
    /// What can be read of the volume mounted at mountPoint; nothing when no volume is
    /// mounted there.
    virtual std::optional<VolumeInformation> ReadVolume(const std::string& mountPoint) const = 0;
    /// Locks the tray of the drive mounted at mountPoint until the result is destroyed;
    /// never null.
    virtual std::unique_ptr<TrayLock> LockTray(const std::string& mountPoint) = 0;
    /// Unmounts mountPoint and ejects its disc; called with the tray unlocked.
    virtual void Eject(const std::string& mountPoint) = 0;
    /// Shows the contents of mountPoint with the desktop's default application.
    virtual void Explore(const std::string& mountPoint) = 0;
};

/// This machine's drive layer.
DriveLayer& SystemDriveLayer();

/// The drive layer in use: the system's unless a test has put another in its place.
DriveLayer& CurrentDriveLayer();

/// Puts layer in place of the system's; nullptr puts the system's back. For tests.
void UseDriveLayer(DriveLayer* layer);
