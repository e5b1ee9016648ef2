#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// The 32-bit serial numbers by which volumes are recognised, in the forms Windows shows
/// them, so a volume catalogued there is recognised here.
namespace VolumeSerial
{
/// The size of a sector of an optical disc, and of the block whose bytes make a serial.
constexpr std::size_t SectorSize = 2048;
using Block = std::array<unsigned char, SectorSize>;

/// Reads the SectorSize bytes at a byte offset of a disc; false when they cannot be read.
using DiscReader = std::function<bool(std::uint64_t offset, Block& bytes)>;

/// The serial of an optical disc of sectorCount sectors, read through read. A disc with a
/// UDF volume (a "BEA01" descriptor in sectors 16 to 31) has the UDF serial of its File
/// Set Descriptor, or of sector 257 when that cannot be found; any other the ISO 9660
/// serial of the first descriptor of the highest type in sectors 16 to 19 before the set
/// terminator, so a Joliet descriptor wins over the primary one. False when the disc
/// has neither.
bool FromOpticalDisc(const DiscReader& read, std::uint64_t sectorCount, std::uint32_t& serialNumber);

/// The ISO 9660 serial of a volume descriptor: its bytes summed in four lanes (lane k:
/// bytes k, k + 4, ..., each lane modulo 256), lane 0 in the highest byte.
std::uint32_t FromIsoDescriptor(const Block& descriptor);

/// The UDF serial of a block: the same four lanes, lane 3 in the highest byte.
std::uint32_t FromUdfBlock(const Block& block);

/// The serial of a volume from its file-system type and UUID as libblkid gives them:
/// FAT and exFAT "ABCD-1234" is 0xABCD1234, NTFS the low 32 bits of its 64-bit number,
/// any other a hash of the UUID that is never 0; 0 without a UUID.
std::uint32_t FromUuid(const std::string& fileSystemType, const std::string& uuid);
}
