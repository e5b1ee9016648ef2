#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// The 32-bit serial numbers by which volumes are recognised, in the forms Windows shows
/// them, so a volume catalogued there is recognised here.
namespace VolumeSerial
{
/// The size of an ISO 9660 volume descriptor.
constexpr std::size_t DescriptorSize = 2048;

/// The serial of an ISO 9660 volume: the bytes of its primary volume descriptor summed
/// into a 32-bit little-endian accumulator, byte i into byte 3 - (i mod 4), each byte
/// wrapping on its own.
std::uint32_t FromIsoDescriptor(const unsigned char (&descriptor)[DescriptorSize]);

/// The serial of a volume from its file-system type and UUID as libblkid gives them:
/// FAT and exFAT "ABCD-1234" is 0xABCD1234, NTFS the low 32 bits of its 64-bit number,
/// any other a hash of the UUID that is never 0; 0 without a UUID.
std::uint32_t FromUuid(const std::string& fileSystemType, const std::string& uuid);
}
