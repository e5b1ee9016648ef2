#include "platform/VolumeSerial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

using VolumeSerial::Block;

TEST(VolumeSerial, LaneSumsAddEachByteIntoItsLaneWithoutCarry_IsoWithLane0Highest_UdfWithLane3Highest)
{
    struct Case
    {
        std::vector<std::pair<std::size_t, unsigned char>> Bytes;
        std::uint32_t Iso;
        std::uint32_t Udf;
    };
    const Case cases[] = {
        {{}, 0, 0},
        // Byte i goes into lane i mod 4.
        {{{0, 0x01}, {1, 0x02}, {2, 0x03}, {3, 0x04}}, 0x01020304, 0x04030201},
        {{{2044, 0x10}, {2045, 0x20}, {2046, 0x30}, {2047, 0x40}}, 0x10203040, 0x40302010},
        // The start of a primary volume descriptor: 01 "CD001" 01.
        {{{0, 0x01}, {1, 'C'}, {2, 'D'}, {3, '0'}, {4, '0'}, {5, '1'}, {6, 0x01}}, 0x31744530, 0x30457431},
        // 0x80 + 0x80 wraps to 0 in lane 3 and carries nothing into lane 2.
        {{{3, 0x80}, {7, 0x80}, {2, 0x01}}, 0x00000100, 0x00010000},
        {{{0, 0xFF}, {4, 0x02}}, 0x01000000, 0x00000001},
    };
    for (const Case& c : cases)
    {
        Block block{};
        for (const auto& [at, value] : c.Bytes)
            block[at] = value;
        EXPECT_EQ(VolumeSerial::FromIsoDescriptor(block), c.Iso) << std::hex << c.Iso;
        EXPECT_EQ(VolumeSerial::FromUdfBlock(block), c.Udf) << std::hex << c.Udf;
    }
}

namespace
{
constexpr std::size_t SectorSize = VolumeSerial::SectorSize;

// A disc of Sectors sectors, zeros but for the ones written; a read past its end fails.
struct FakeDisc
{
    std::uint64_t Sectors = 1000;
    std::map<std::uint64_t, Block> Written;

    // A sector told apart from every other by its number at bytes 100 to 103.
    Block& At(std::uint64_t sector)
    {
        Block& bytes = Written[sector];
        PutLittleEndian(bytes, 100, 4, sector);
        return bytes;
    }
    static void PutLittleEndian(Block& bytes, std::size_t at, std::size_t size, std::uint64_t value)
    {
        for (std::size_t i = 0; i < size; ++i)
            bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
    void Put32(std::uint64_t sector, std::size_t at, std::uint32_t value) { PutLittleEndian(At(sector), at, 4, value); }
    // A UDF descriptor: its tag identifier, and its own location at byte 12.
    void Udf(std::uint64_t sector, std::uint16_t tag, std::uint32_t location)
    {
        PutLittleEndian(At(sector), 0, 2, tag);
        Put32(sector, 12, location);
    }
    void Udf(std::uint64_t sector, std::uint16_t tag) { Udf(sector, tag, static_cast<std::uint32_t>(sector)); }
    // An ISO 9660 volume descriptor of the type, at a byte offset into its sector.
    void Iso(std::uint64_t sector, unsigned char type, std::size_t offset = 0)
    {
        At(sector)[offset] = type;
        std::memcpy(At(sector).data() + offset + 1, offset == 0 ? "CD001" : "CDROM", 5);
    }
    void Anchor(std::uint64_t sector, std::uint32_t mainSequence, std::uint32_t sequenceSectors)
    {
        Udf(sector, 2);
        Put32(sector, 16, sequenceSectors * static_cast<std::uint32_t>(SectorSize));
        Put32(sector, 20, mainSequence);
    }
    void Partition(std::uint64_t sector, std::uint32_t start, std::uint32_t length)
    {
        Udf(sector, 5);
        Put32(sector, 188, start);
        Put32(sector, 192, length);
    }

    bool Read(std::uint64_t offset, Block& bytes) const
    {
        if (offset + SectorSize > Sectors * SectorSize)
            return false;
        for (std::size_t i = 0; i < SectorSize; ++i)
        {
            const auto sector = Written.find((offset + i) / SectorSize);
            bytes[i] = sector != Written.end() ? sector->second[(offset + i) % SectorSize] : 0;
        }
        return true;
    }
    bool Serial(std::uint32_t& serial) const
    {
        return VolumeSerial::FromOpticalDisc([this](std::uint64_t offset, Block& bytes) { return Read(offset, bytes); },
                                             Sectors, serial);
    }
    Block BlockAt(std::uint64_t offset) const
    {
        Block bytes{};
        Read(offset, bytes);
        return bytes;
    }
};

// A UDF bridge disc: a primary ISO 9660 descriptor, "BEA01" in sector 18, the anchor at
// 256, the main sequence at 32 (16 sectors), its partition at 300 (10 sectors), and the
// File Set Descriptor in the partition's third sector.
FakeDisc UdfDisc()
{
    FakeDisc disc;
    disc.Iso(16, 1);
    disc.Iso(17, 255);
    std::memcpy(disc.At(18).data() + 1, "BEA01", 5);
    disc.Anchor(256, 32, 16);
    disc.Udf(32, 1);
    disc.Udf(33, 4);
    disc.Partition(34, 300, 10);
    disc.Udf(35, 8);
    disc.Udf(302, 0x0100);
    disc.At(257);
    return disc;
}
}

TEST(VolumeSerial, AnOpticalDiscHasTheUdfSerialOfItsFileSetElseSector257_ElseTheIsoSerialOfItsBestDescriptor)
{
    struct Case
    {
        const char* What;
        std::function<void(FakeDisc&)> Change;
        std::uint64_t Sector;  ///< whose bytes make the serial, UDF unless Iso
        bool Iso = false;
        std::size_t Offset = 0;  ///< into that sector
    };
    // The UDF disc with its anchor moved from 256 to sector.
    const auto anchorAt = [](std::uint64_t sector) {
        return [=](FakeDisc& disc) {
            disc.Written.erase(256);
            disc.Anchor(sector, 32, 16);
        };
    };
    // A disc without UDF whose sectors from 16 on hold descriptors of these types.
    const auto iso = [](std::vector<unsigned char> types, std::size_t offset = 0) {
        return [=](FakeDisc& disc) {
            disc = FakeDisc();
            for (std::size_t i = 0; i < types.size(); ++i)
                disc.Iso(16 + i, types[i], offset);
        };
    };
    const Case cases[] = {
        {"the file set", [](FakeDisc&) {}, 302},
        {"the file set first in the partition", [](FakeDisc& disc) { disc.Udf(300, 0x0100); }, 300},
        {"a tag 0x0100 read byte by byte", [](FakeDisc& disc) { disc.At(301)[0] = 1; }, 302},
        {"the anchor in the last sector", anchorAt(999), 302},
        {"the anchor 256 before the last", anchorAt(743), 302},
        {"the anchor at 512", anchorAt(512), 302},
        {"the search from the primary descriptor's own location",
         [](FakeDisc& disc) {
             disc.Udf(32, 1, 40);
             disc.Partition(41, 500, 1);
             disc.Udf(500, 0x0100);
         },
         500},
        {"no anchor", [](FakeDisc& disc) { disc.Written.erase(256); }, 257},
        {"no primary descriptor at the main sequence", [](FakeDisc& disc) { disc.Udf(32, 3); }, 257},
        {"the terminator before the partition", [](FakeDisc& disc) { disc.Udf(33, 8); }, 257},
        {"the partition past the sequence's extent", [](FakeDisc& disc) { disc.Anchor(256, 32, 2); }, 257},
        {"no file set in the partition", [](FakeDisc& disc) { disc.Partition(34, 300, 2); }, 257},
        {"a partition past the disc's end", [](FakeDisc& disc) { disc.Partition(34, 990, 20); }, 257},
        {"plain ISO 9660", iso({1, 255}), 16, true},
        {"Joliet's supplementary descriptor over the primary", iso({1, 2, 255}), 17, true},
        {"the first of the highest type", iso({1, 2, 2, 1}), 17, true},
        {"nothing after the terminator", iso({1, 255, 2}), 16, true},
        {"a sector without a descriptor taken as one of type 0",
         [&](FakeDisc& disc) {
             iso({1})(disc);
             disc.Iso(18, 2);
         },
         18, true},
        {"no more than four descriptors", iso({1, 1, 1, 1, 2}), 16, true},
        {"a High Sierra descriptor 8 bytes into its sector", iso({1, 255}, 8), 16, true, 8},
        {"a primary descriptor whose system identifier reads CD-ROM taken 8 bytes later",
         [&](FakeDisc& disc) {
             iso({1, 255})(disc);
             std::memcpy(disc.At(16).data() + 8, "CD-ROM", 6);
         },
         16, true, 8},
    };
    for (const Case& c : cases)
    {
        FakeDisc disc = UdfDisc();
        c.Change(disc);
        const Block bytes = disc.BlockAt(c.Sector * SectorSize + c.Offset);
        const std::uint32_t expected =
            c.Iso ? VolumeSerial::FromIsoDescriptor(bytes) : VolumeSerial::FromUdfBlock(bytes);
        std::uint32_t serial = 0;
        EXPECT_TRUE(disc.Serial(serial)) << c.What;
        EXPECT_EQ(serial, expected) << c.What;
    }

    // No descriptor sectors on the disc; UDF with neither its file set nor sector 257.
    FakeDisc blank;
    blank.Sectors = 16;
    FakeDisc shortUdf = UdfDisc();
    shortUdf.Sectors = 200;
    for (const FakeDisc* disc : {&blank, &shortUdf})
    {
        std::uint32_t serial = 7;
        EXPECT_FALSE(disc->Serial(serial));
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
