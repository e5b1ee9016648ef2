#pragma once

#include <string>
#include <vector>

/// File-system images made at test time.
namespace VolumeImages
{
/// Writes an ISO 9660 image that the kernel can mount: a primary volume descriptor named
/// volumeName, a terminator and an empty root folder. The descriptor's bytes are
/// returned through descriptor (2048 bytes).
void WriteIso(const std::string& path, const std::string& volumeName, std::string& descriptor);
/// Makes an ext4 image of 4 MiB with mkfs.ext4 holding the files of folder; false
/// when mkfs.ext4 failed.
bool MakeExt4(const std::string& path, const std::string& label, const std::string& uuid, const std::string& folder);
/// A disc image that genisoimage makes: the options of its kind, its label, and the file
/// system that a mount of it has.
struct DiscSample
{
    std::vector<std::string> Options;
    std::string Label;
    std::string FileSystemType;
};
/// ISO 9660 alone, with Joliet, with Joliet and Rock Ridge and a label beyond ASCII, and
/// a UDF bridge.
const std::vector<DiscSample>& SampleDiscs();
/// Makes the sample's image from the files of folder with genisoimage; false when
/// genisoimage failed.
bool MakeDisc(const std::string& path, const DiscSample& sample, const std::string& folder);
/// Moves this thread into a mount namespace of its own, so that what it mounts is seen by
/// no other process; false when that cannot be done (it needs root).
bool EnterPrivateMountNamespace();
/// A line of a mount table as the kernel writes it: source, the device numbered device
/// ("7:0"), mounted at mountPoint with the file system type.
std::string MountLine(const std::string& device, const std::string& mountPoint, const std::string& type,
                      const std::string& source);
/// Makes a FAT image of 2 MiB with mkfs.vfat; false when mkfs.vfat is missing or failed.
bool MakeFat(const std::string& path, const std::string& label, const std::string& volumeId);
}
