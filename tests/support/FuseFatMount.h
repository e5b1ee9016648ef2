#pragma once

#include <string>

/// A FAT file system in an image file, mounted through FUSE (fusefat) while the object
/// lives: one without O_TMPFILE, modes or owners. Where FUSE cannot mount (fusefat
/// missing, no access to /dev/fuse) nothing is mounted.
class FuseFatMount
{
public:
    /// Makes the image and the mount point in the folder.
    explicit FuseFatMount(const std::string& folder);
    /// Unmounts, which ends fusefat.
    ~FuseFatMount();
    FuseFatMount(const FuseFatMount&) = delete;
    FuseFatMount& operator=(const FuseFatMount&) = delete;

    bool IsMounted() const { return Mounted; }
    /// The mount point, without a trailing '/'.
    const std::string& Path() const { return MountPoint; }

private:
    std::string MountPoint;
    bool Mounted = false;
};
