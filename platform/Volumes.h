#pragma once

#include <cstdint>
#include <string>

/// The mounted volumes behind paths.
namespace Volumes
{
/// The length in bytes of the block device that holds the file system of path (a
/// disc's mount point): 0, or the errno value of the step that failed. A path on a
/// file system without a block device (tmpfs, a network share) gives ENODEV.
int GetDeviceLength(const std::string& path, std::uint64_t& length);
}
