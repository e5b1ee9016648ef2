/*
 * Computes 32-bit volume serials, either by summing an ISO 9660 descriptor or from a UUID. The
 * file-system type picks the way for a UUID: those of FAT, exFAT and NTFS are read as hexadecimal
 * numbers, while others, and those that do not parse, are hashed.
 */
#include "platform/VolumeSerial.h"

namespace
{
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
std::uint32_t FromIsoDescriptor(const unsigned char (&descriptor)[DescriptorSize])
{
    unsigned char sum[4] = {0, 0, 0, 0};
    // Bytes 0 to 3 go to sum[3] down to sum[0]: a descriptor of 1, 2, 3, 4 and then zeros gives
    // 0x01020304.
    for (std::size_t i = 0; i < DescriptorSize; ++i)
        sum[3 - i % 4] = static_cast<unsigned char>(sum[3 - i % 4] + descriptor[i]);
    return static_cast<std::uint32_t>(sum[0]) | static_cast<std::uint32_t>(sum[1]) << 8 |
           static_cast<std::uint32_t>(sum[2]) << 16 | static_cast<std::uint32_t>(sum[3]) << 24;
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
