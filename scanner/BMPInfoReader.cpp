/*
 * Read checks the "BM" signature and keeps the raw header bytes that follow the file header;
 * GetInfo decodes them later without touching the file, so it describes a picture only after Read
 * has returned true.
 */
#include "scanner/BMPInfoReader.h"

#include "scanner/InputFile.h"

#include <cstdint>

namespace
{
constexpr size_t FileHeaderSize = 14;
constexpr double InchesPerMetre = 39.3700787;

// Offsets within the BITMAPINFOHEADER.
constexpr size_t WidthOffset = 4;
constexpr size_t HeightOffset = 8;
constexpr size_t BitCountOffset = 14;
constexpr size_t XPelsPerMeterOffset = 24;
constexpr size_t YPelsPerMeterOffset = 28;

std::int32_t LittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
}

// The fraction is cut off, not rounded: 2835 pixels per metre is 72.009 per inch and gives 72.
int DotsPerInch(std::int32_t pixelsPerMetre)
{
    return static_cast<int>(pixelsPerMetre / InchesPerMetre);
}
}

bool BMPInfoReader::Read(InputFile& file)
{
    unsigned char fileHeader[FileHeaderSize] = {};
    file.Read(fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return false;
    // Clearing first means a file that ends early leaves zeros in the fields it lacks, not bytes
    // of an earlier read.
    Header.fill(0);
    file.Read(Header.data(), Header.size());
    return true;
}

UnitInfoPtr BMPInfoReader::GetInfo()
{
    // The bit count is a 16-bit field, low byte first: bytes 24 and 0 give 24.
    const int bitCount = Header[BitCountOffset] | (Header[BitCountOffset + 1] << 8);
    return std::make_shared<PictureInfo>(LittleEndian32(&Header[WidthOffset]), LittleEndian32(&Header[HeightOffset]),
                                         DotsPerInch(LittleEndian32(&Header[XPelsPerMeterOffset])),
                                         DotsPerInch(LittleEndian32(&Header[YPelsPerMeterOffset])), bitCount);
}
