#pragma once

#include <string>
#include <vector>

/// One line of a mount table in the kernel's mountinfo form.
struct MountEntry
{
    unsigned Major = 0;  ///< device number of the mounted file system
    unsigned Minor = 0;
    std::string MountPoint;      ///< unescaped bytes
    std::string FileSystemType;  ///< "iso9660", "ext4", ...
    std::string Source;          ///< the device or image behind the mount, unescaped
};

/// The mount tables of /proc/<pid>/mountinfo.
namespace MountInfo
{
/// The entries of a mountinfo text, in its order; malformed lines are passed over.
std::vector<MountEntry> Parse(const std::string& text);
/// The entries of the mountinfo file at path; empty when it cannot be read.
std::vector<MountEntry> Read(const std::string& path);
/// The entry that is visible at mountPoint (the last one mounted there), or nullptr.
const MountEntry* Find(const std::vector<MountEntry>& entries, const std::string& mountPoint);
}
