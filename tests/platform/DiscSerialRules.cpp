#include "DiscSerialRules.h"

namespace
{
constexpr std::size_t Sector = 2048;

unsigned Byte(const std::string& bytes, std::size_t at)
{
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

std::uint32_t Word(const std::string& bytes, std::size_t at)
{
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8 | Byte(bytes, at + 2) << 16 | Byte(bytes, at + 3) << 24;
}

// The sector's bytes, or "" past the end of the image.
std::string SectorOf(const std::string& image, std::uint64_t sector)
{
    return (sector + 1) * Sector <= image.size() ? image.substr(sector * Sector, Sector) : std::string();
}

int Tag(const std::string& sector)
{
    return sector.empty() ? -1 : static_cast<int>(Byte(sector, 0) | Byte(sector, 1) << 8);
}

// The four lanes of 2048 bytes, each summed modulo 256, lane 0 highest or lane 3 highest.
std::uint32_t LaneSum(const std::string& bytes, bool laneThreeHighest)
{
    unsigned lane[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < Sector; ++i)
        lane[i % 4] = (lane[i % 4] + Byte(bytes, i)) % 256;
    return laneThreeHighest ? lane[3] << 24 | lane[2] << 16 | lane[1] << 8 | lane[0]
                            : lane[0] << 24 | lane[1] << 16 | lane[2] << 8 | lane[3];
}

// The File Set Descriptor, or sector 257 when a step finds nothing.
std::string UdfSerialBlock(const std::string& image)
{
    const std::uint64_t last = image.size() / Sector - 1;
    std::string anchor;
    for (const std::uint64_t at : {std::uint64_t{256}, last, last - 256, std::uint64_t{512}})
        if (Tag(SectorOf(image, at)) == 2)
        {
            anchor = SectorOf(image, at);
            break;
        }
    const std::string primary = anchor.empty() ? std::string() : SectorOf(image, Word(anchor, 20));
    if (Tag(primary) == 1)
        for (std::uint64_t at = Word(primary, 12) + 1; Tag(SectorOf(image, at)) != -1; ++at)
        {
            const std::string descriptor = SectorOf(image, at);
            if (Tag(descriptor) == 8)
                break;
            if (Tag(descriptor) != 5)
                continue;
            for (std::uint64_t k = 0; k < Word(descriptor, 192); ++k)
            {
                const std::string fileSet = SectorOf(image, Word(descriptor, 188) + k);
                if (Byte(fileSet, 0) == 0 && Byte(fileSet, 1) == 1)
                    return fileSet;
            }
            break;
        }
    return SectorOf(image, 257);
}
}

namespace DiscSerialRules
{
std::uint32_t SerialOf(const std::string& image)
{
    for (std::uint64_t at = 16; at < 32; ++at)
        if (SectorOf(image, at).compare(1, 5, "BEA01") == 0)
            return LaneSum(UdfSerialBlock(image), true);

    std::string best;
    int bestType = -1;
    for (std::uint64_t at = 16; at < 20; ++at)
    {
        const std::size_t start = at * Sector + (image.substr(at * Sector + 11, 3) == "ROM" ? 8 : 0);
        const int type = static_cast<int>(Byte(image, start));
        if (type == 255)
            break;
        if (type > bestType)
        {
            bestType = type;
            best = image.substr(start, Sector);
        }
    }
    return LaneSum(best, false);
}
}
