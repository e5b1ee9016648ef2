#include "platform/VolumeSerial.h"

#include <cstring>
#include <vector>

namespace
{
using VolumeSerial::Block;
using VolumeSerial::DiscReader;
using VolumeSerial::SectorSize;

// Where the volume descriptors of ISO 9660 and the recognition sequence of UDF begin.
constexpr std::uint64_t FirstDescriptorSector = 16;
constexpr std::uint64_t LastIsoDescriptorSector = 19;
constexpr std::uint64_t LastRecognitionSector = 31;
constexpr unsigned char SetTerminatorType = 255;
// A descriptor with "ROM" at bytes 11 to 13, as in High Sierra's "CDROM" at bytes 9 to 13,
// starts 8 bytes into its sector.
constexpr std::uint64_t HighSierraOffset = 8;
// The UDF descriptor tags, and the sector whose bytes make the serial when the File Set
// Descriptor cannot be found.
constexpr std::uint16_t PrimaryVolumeTag = 1;
constexpr std::uint16_t AnchorTag = 2;
constexpr std::uint16_t PartitionTag = 5;
constexpr std::uint16_t TerminatingTag = 8;
constexpr std::uint16_t FileSetTag = 0x0100;
constexpr std::uint64_t FallbackFileSetSector = 257;

// The bytes of block summed in four lanes, lane k of bytes k, k + 4, ..., each modulo 256.
std::array<unsigned char, 4> Lanes(const Block& block)
{
    std::array<unsigned char, 4> lanes{};
    for (std::size_t i = 0; i < block.size(); ++i)
        lanes[i % 4] = static_cast<unsigned char>(lanes[i % 4] + block[i]);
    return lanes;
}

std::uint32_t Join(unsigned char high, unsigned char second, unsigned char third, unsigned char low)
{
    return static_cast<std::uint32_t>(high) << 24 | static_cast<std::uint32_t>(second) << 16 |
           static_cast<std::uint32_t>(third) << 8 | low;
}

std::uint32_t Little32(const Block& block, std::size_t at)
{
    return Join(block[at + 3], block[at + 2], block[at + 1], block[at]);
}

std::uint16_t TagOf(const Block& descriptor)
{
    return static_cast<std::uint16_t>(descriptor[0] | descriptor[1] << 8);
}

// The sectors of an optical disc, and the descriptors on them that make its serial.
class OpticalDisc
{
public:
    OpticalDisc(const DiscReader& read, std::uint64_t sectorCount)
        : Read(read),
          SectorCount(sectorCount)
    {
    }

    bool ReadSector(std::uint64_t sector, Block& bytes) const { return Read(sector * SectorSize, bytes); }

    bool HasUdfVolume() const
    {
        Block sector;
        for (std::uint64_t index = FirstDescriptorSector; index <= LastRecognitionSector; ++index)
            if (ReadSector(index, sector) && std::memcmp(sector.data() + 1, "BEA01", 5) == 0)
                return true;
        return false;
    }

    // The File Set Descriptor: the first sector with its tag in the partition that the
    // main volume descriptor sequence describes; false when a step fails.
    bool FindFileSet(Block& fileSet) const
    {
        Block partition;
        if (!FindPartition(partition))
            return false;
        const std::uint64_t start = Little32(partition, 188);
        const std::uint64_t length = Little32(partition, 192);
        for (std::uint64_t sector = start; sector < start + length; ++sector)
        {
            if (!ReadSector(sector, fileSet))
                return false;
            if (TagOf(fileSet) == FileSetTag)
                return true;
        }
        return false;
    }

    // The first volume descriptor of the highest type before the set terminator. Sectors
    // are taken as descriptors whatever they hold, as Windows takes them.
    bool FindIsoDescriptor(Block& descriptor) const
    {
        int bestType = -1;
        Block bytes;
        for (std::uint64_t sector = FirstDescriptorSector; sector <= LastIsoDescriptorSector; ++sector)
        {
            if (!ReadSector(sector, bytes))
                break;
            if (std::memcmp(bytes.data() + 11, "ROM", 3) == 0 && !Read(sector * SectorSize + HighSierraOffset, bytes))
                break;
            if (bytes[0] == SetTerminatorType)
                break;
            if (bytes[0] > bestType)
            {
                descriptor = bytes;
                bestType = bytes[0];
            }
        }
        return bestType >= 0;
    }

private:
    // The Anchor Volume Descriptor Pointer at sector 256, else the last sector, else the
    // last but 256, else sector 512.
    bool FindAnchor(Block& anchor) const
    {
        std::vector<std::uint64_t> places = {256};
        if (SectorCount > 0)
            places.push_back(SectorCount - 1);
        if (SectorCount > 257)
            places.push_back(SectorCount - 257);
        places.push_back(512);
        for (const std::uint64_t sector : places)
            if (ReadSector(sector, anchor) && TagOf(anchor) == AnchorTag)
                return true;
        return false;
    }

    // The Partition Descriptor that follows the Primary Volume Descriptor at the start of
    // the main sequence, within the sequence's extent and before its Terminating
    // Descriptor.
    bool FindPartition(Block& partition) const
    {
        Block anchor, primary;
        if (!FindAnchor(anchor) || !ReadSector(Little32(anchor, 20), primary) || TagOf(primary) != PrimaryVolumeTag)
            return false;
        const std::uint64_t sequenceLength = Little32(anchor, 16) / SectorSize;
        const std::uint64_t primarySector = Little32(primary, 12);
        for (std::uint64_t next = 1; next < sequenceLength; ++next)
        {
            if (!ReadSector(primarySector + next, partition))
                return false;
            if (TagOf(partition) == PartitionTag)
                return true;
            if (TagOf(partition) == TerminatingTag)
                return false;
        }
        return false;
    }

    const DiscReader& Read;
    std::uint64_t SectorCount;
};

// The number written by the hexadecimal digits of text, "-" passed over; false when
// anything else is found or no digit is.
bool ParseHexadecimal(const std::string& text, std::uint64_t& value)
{
    value = 0;
    int digits = 0;
    for (const char c : text)
    {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c == '-')
            continue;
        else
            return false;
        value = value << 4 | static_cast<std::uint64_t>(digit);
        ++digits;
    }
    // With more than 16 digits the first ones have been shifted out of the 64 bits, so such a text
    // is refused.
    return digits > 0 && digits <= 16;
}

// 32-bit FNV-1a.
std::uint32_t Hash(const std::string& text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
    {
        // Without the cast a byte from 0x80 up could be sign-extended and change the upper bits of
        // the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}
}

namespace VolumeSerial
{
bool FromOpticalDisc(const DiscReader& read, std::uint64_t sectorCount, std::uint32_t& serialNumber)
{
    const OpticalDisc disc(read, sectorCount);
    Block block;
    if (disc.HasUdfVolume())
    {
        if (!disc.FindFileSet(block) && !disc.ReadSector(FallbackFileSetSector, block))
            return false;
        serialNumber = FromUdfBlock(block);
        return true;
    }
    if (!disc.FindIsoDescriptor(block))
        return false;
    serialNumber = FromIsoDescriptor(block);
    return true;
}

std::uint32_t FromIsoDescriptor(const Block& descriptor)
{
    const std::array<unsigned char, 4> lanes = Lanes(descriptor);
    return Join(lanes[0], lanes[1], lanes[2], lanes[3]);
}

std::uint32_t FromUdfBlock(const Block& block)
{
    const std::array<unsigned char, 4> lanes = Lanes(block);
    return Join(lanes[3], lanes[2], lanes[1], lanes[0]);
}

std::uint32_t FromUuid(const std::string& fileSystemType, const std::string& uuid)
{
    if (uuid.empty())
        return 0;
    std::uint64_t number = 0;
    const bool windowsSerial = fileSystemType == "vfat" || fileSystemType == "exfat" || fileSystemType == "ntfs";
    // The cast keeps the low 32 bits: 1234567890ABCDEF gives 0x90ABCDEF.
    if (windowsSerial && ParseHexadecimal(uuid, number))
        return static_cast<std::uint32_t>(number);
    const std::uint32_t hash = Hash(uuid);
    return hash != 0 ? hash : 1;
}
}
