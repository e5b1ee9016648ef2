#pragma once

#include <optional>
#include <string>

/// What udev recorded of the block devices in its database folder (/run/udev/data),
/// which every user may read, also one who may not open the devices themselves.
namespace UdevDatabase
{
/// The label of the file system on the block device major:minor as udev recorded it
/// from libblkid: "" for a file system without one; nothing when udev recorded no file
/// system there.
std::optional<std::string> FileSystemLabel(const std::string& folder, unsigned major, unsigned minor);
}
