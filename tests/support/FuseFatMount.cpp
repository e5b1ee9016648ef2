/*
 * Builds a FAT image, mounts it through fusefat and takes it down again, counting it as mounted
 * only when every step succeeded.
 */
#include "support/FuseFatMount.h"

#include "platform/ChildProcess.h"

#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>

namespace
{
// A mounted file system has its own device number; equal numbers mean the folder is still a plain
// directory. A failed stat gives false.
bool OnDevicesOfTheirOwn(const std::string& first, const std::string& second)
{
    struct stat one{};
    struct stat other{};
    return stat(first.c_str(), &one) == 0 && stat(second.c_str(), &other) == 0 && one.st_dev != other.st_dev;
}
}

FuseFatMount::FuseFatMount(const std::string& folder)
    : MountPoint(folder + "/fat")
{
    const std::string image = folder + "/fat.img";
    std::filesystem::create_directory(MountPoint);
    // fusefat returns once the file system is mounted, and serves it from the background.
    Mounted = ChildProcess::Run({"mkfs.vfat", "-C", image, "8192"}) == 0 &&
              ChildProcess::Run({"fusefat", "-o", "rw+", image, MountPoint}) == 0 &&
              OnDevicesOfTheirOwn(MountPoint, folder);
}

// A mount still in use refuses the plain unmount, so it is then detached lazily.
FuseFatMount::~FuseFatMount()
{
    if (Mounted && umount2(MountPoint.c_str(), 0) != 0)
        umount2(MountPoint.c_str(), MNT_DETACH);
}
