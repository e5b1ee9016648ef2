/*
 * Identifies the volume on a device or image with libblkid, giving its label and a serial number.
 * The probe and the sector reads share one open descriptor. ISO 9660 and UDF volumes take their
 * serial from their own descriptors, while other types, and optical ones where that fails, take it
 * from the UUID. On failure the label stays empty and the serial 0.
 */
#include "platform/VolumeId.h"

#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"
#include "platform/VolumeSerial.h"

#include <blkid/blkid.h>
#include <fcntl.h>
#include <memory>
#include <type_traits>

namespace
{
// blkid_probe is itself a pointer type, hence the remove_pointer in Probe.
struct ProbeDeleter
{
    void operator()(blkid_probe probe) const { blkid_free_probe(probe); }
};
using Probe = std::unique_ptr<std::remove_pointer_t<blkid_probe>, ProbeDeleter>;

std::string Value(const Probe& probe, const char* name)
{
    const char* value = nullptr;
    std::size_t length = 0;
    // A value the probe did not find reads as an empty string.
    if (blkid_probe_lookup_value(probe.get(), name, &value, &length) != 0 || value == nullptr)
        return {};
    // The length counts the terminating NUL.
    return std::string(value, length > 0 ? length - 1 : 0);
}

// The serial of the UDF or ISO 9660 volume on the probed device; false when its
// descriptors cannot be read.
bool ReadOpticalSerial(int device, const Probe& probe, std::uint32_t& serialNumber)
{
    // Succeeds only when the seek lands exactly on the offset and the whole block is read.
    const auto read = [device](std::uint64_t offset, VolumeSerial::Block& bytes) {
        const auto at = static_cast<std::int64_t>(offset);
        return FileAccess::Seek(device, at, FileAccess::SeekOrigin::Begin) == at &&
               FileAccess::ReadAll(device, bytes.data(), bytes.size());
    };
    const blkid_loff_t size = blkid_probe_get_size(probe.get());
    // Counts whole sectors only; an unknown size gives 0.
    const std::uint64_t sectors = size > 0 ? static_cast<std::uint64_t>(size) / VolumeSerial::SectorSize : 0;
    return VolumeSerial::FromOpticalDisc(read, sectors, serialNumber);
}
}

namespace VolumeId
{
bool Read(const std::string& path, std::string& label, std::uint32_t& serialNumber)
{
    label.clear();
    serialNumber = 0;
    const FileDescriptor device(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!device.IsOpen())
        return false;
    // Freed before the descriptor is closed.
    const Probe probe(blkid_new_probe());
    if (!probe || blkid_probe_set_device(probe.get(), device.Get(), 0, 0) != 0)
        return false;
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID | BLKID_SUBLKS_TYPE);
    // Gives 0 only for a single clear result; nothing found, conflicting signatures and errors all
    // end here.
    if (blkid_do_safeprobe(probe.get()) != 0)
        return false;
    const std::string type = Value(probe, "TYPE");
    label = Value(probe, "LABEL");
    // The optical read runs only for the two disc types, and whatever a failed one left in
    // serialNumber is overwritten.
    if ((type != "iso9660" && type != "udf") || !ReadOpticalSerial(device.Get(), probe, serialNumber))
        serialNumber = VolumeSerial::FromUuid(type, Value(probe, "UUID"));
    return true;
}
}
