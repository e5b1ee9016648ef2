#include "platform/VolumeSerial.h"

#include <gtest/gtest.h>

TEST(VolumeSerial, IsoDescriptorSumAddsEachByteIntoItsOwnAccumulatorByteWithoutCarry)
{
    struct Case
    {
        std::vector<std::pair<std::size_t, unsigned char>> Bytes;
        std::uint32_t Serial;
    };
    const Case cases[] = {
        {{}, 0},
        // Byte i goes into byte 3 - (i mod 4) of the little-endian sum.
        {{{0, 0x01}, {1, 0x02}, {2, 0x03}, {3, 0x04}}, 0x01020304},
        {{{2044, 0x10}, {2045, 0x20}, {2046, 0x30}, {2047, 0x40}}, 0x10203040},
        // The start of a primary volume descriptor: 01 "CD001" 01.
        {{{0, 0x01}, {1, 'C'}, {2, 'D'}, {3, '0'}, {4, '0'}, {5, '1'}, {6, 0x01}}, 0x31744530},
        // 0x80 + 0x80 wraps to 0 in the lowest byte and carries nothing into the next.
        {{{3, 0x80}, {7, 0x80}, {2, 0x01}}, 0x00000100},
        {{{0, 0xFF}, {4, 0x02}}, 0x01000000},
    };
    for (const Case& c : cases)
    {
        unsigned char descriptor[VolumeSerial::DescriptorSize] = {};
        for (const auto& [at, value] : c.Bytes)
            descriptor[at] = value;
        EXPECT_EQ(VolumeSerial::FromIsoDescriptor(descriptor), c.Serial) << std::hex << c.Serial;
    }
}

TEST(VolumeSerial, FromUuidGivesTheWindowsFormsAndAHashThatIsNeverZero)
{
    struct Case
    {
        const char* Type;
        const char* Uuid;
        std::uint32_t Serial;
    };
    const Case cases[] = {
        {"vfat", "ABCD-1234", 0xABCD1234},
        {"vfat", "abcd-1234", 0xABCD1234},
        {"exfat", "1A2B-3C4D", 0x1A2B3C4D},
        {"ntfs", "0123456789ABCDEF", 0x89ABCDEF},
        {"ext4", "", 0},
        {"vfat", "", 0},
        // 32-bit FNV-1a of the text.
        {"ext4", "a", 0xE40C292C},
        // A text whose hash is 0.
        {"ext4", "29e02ed80", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VolumeSerial::FromUuid(c.Type, c.Uuid), c.Serial) << c.Type << " " << c.Uuid;
    // A UUID that is not in the Windows form of its type is hashed.
    EXPECT_EQ(VolumeSerial::FromUuid("vfat", "not-hex"), VolumeSerial::FromUuid("ext4", "not-hex"));
    EXPECT_NE(VolumeSerial::FromUuid("ext4", "0b3e3c4a-1d2f-4e5a-9b6c-7d8e9f0a1b2c"),
              VolumeSerial::FromUuid("ext4", "0b3e3c4a-1d2f-4e5a-9b6c-7d8e9f0a1b2d"));
}
