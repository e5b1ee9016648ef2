#include "platform/Volumes.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{
// The kernel counts a block device's size in 512-byte sectors, whatever its block size.
constexpr std::uint64_t SectorSize = 512;
}

namespace Volumes
{
int GetDeviceLength(const std::string& path, std::uint64_t& length)
{
    length = 0;
    struct stat status{};
    if (stat(path.c_str(), &status) != 0)
        return errno;
    // The device number of a file system on a block device is that device's number.
    const std::string sizeFile =
        "/sys/dev/block/" + std::to_string(major(status.st_dev)) + ":" + std::to_string(minor(status.st_dev)) + "/size";
    std::ifstream size(sizeFile);
    if (!size)
        return ENODEV;
    std::uint64_t sectors = 0;
    if (!(size >> sectors))
        return EIO;
    length = sectors * SectorSize;
    return 0;
}
}
