/*
 * Reads the label and serial number of a file system by probing it with libblkid. The probe and
 * the direct read of the ISO descriptor share one file descriptor, which stays open until both are
 * done. The type found then decides the source of the serial: the primary volume descriptor for
 * ISO 9660, the UUID for other types or when that descriptor cannot be read.
 */
#include "platform/VolumeId.h"

#include "platform/VolumeSerial.h"

#include <blkid/blkid.h>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <type_traits>
#include <unistd.h>

namespace
{
// An ISO 9660 volume begins with 16 sectors of system area, so its first descriptor lies at 16 *
// 2048 = 32768.
constexpr off_t PrimaryDescriptorOffset = 16 * static_cast<off_t>(VolumeSerial::DescriptorSize);

struct ProbeDeleter
{
    void operator()(blkid_probe probe) const { blkid_free_probe(probe); }
};
using Probe = std::unique_ptr<std::remove_pointer_t<blkid_probe>, ProbeDeleter>;

// The text is copied because libblkid's value belongs to the probe and goes with it; a missing
// value gives "".
std::string Value(const Probe& probe, const char* name)
{
    const char* value = nullptr;
    std::size_t length = 0;
    if (blkid_probe_lookup_value(probe.get(), name, &value, &length) != 0 || value == nullptr)
        return {};
    // The length counts the terminating NUL.
    return std::string(value, length > 0 ? length - 1 : 0);
}

// The serial of the ISO 9660 volume on device; false when its primary volume descriptor
// cannot be read.
bool ReadIsoSerial(int device, std::uint32_t& serialNumber)
{
    unsigned char descriptor[VolumeSerial::DescriptorSize];
    // pread takes its own offset and leaves the shared file position alone. A short read counts as
    // failure; type 1 and "CD001" mark a primary volume descriptor.
    if (pread(device, descriptor, sizeof descriptor, PrimaryDescriptorOffset) !=
            static_cast<ssize_t>(sizeof descriptor) ||
        descriptor[0] != 1 || std::memcmp(descriptor + 1, "CD001", 5) != 0)
        return false;
    serialNumber = VolumeSerial::FromIsoDescriptor(descriptor);
    return true;
}
}

namespace VolumeId
{
bool Read(const std::string& path, std::string& label, std::uint32_t& serialNumber)
{
    label.clear();
    serialNumber = 0;
    const int device = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0)
        return false;
    Probe probe(blkid_new_probe());
    if (!probe || blkid_probe_set_device(probe.get(), device, 0, 0) != 0)
    {
        close(device);
        return false;
    }
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    // 0 means one clear match; nothing found, conflicting signatures and errors give other values
    // and count as not found.
    const bool found = blkid_do_safeprobe(probe.get()) == 0;
    if (found)
    {
        const std::string type = Value(probe, "TYPE");
        label = Value(probe, "LABEL");
        if (type != "iso9660" || !ReadIsoSerial(device, serialNumber))
            serialNumber = VolumeSerial::FromUuid(type, Value(probe, "UUID"));
    }
    // The probe uses the descriptor without owning it, so it is freed before the descriptor is
    // closed.
    probe.reset();
    close(device);
    return found;
}
}
