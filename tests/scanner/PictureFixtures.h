#pragma once

#include <cstdint>
#include <string>

/// Byte images of picture files as the picture readers expect them.
namespace PictureFixtures
{
inline std::string BigEndian16(int value)
{
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

inline std::string LittleEndian32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((bits >> shift) & 0xFF);
    return bytes;
}

/// A frame header: the marker (0xC0 baseline, 0xC2 progressive), precision, height,
/// width and the components.
inline std::string Frame(int marker, int precision, int height, int width, int components)
{
    std::string frame = "\xFF" + std::string(1, static_cast<char>(marker)) + BigEndian16(8 + 3 * components);
    frame += static_cast<char>(precision);
    frame += BigEndian16(height) + BigEndian16(width);
    frame += static_cast<char>(components);
    for (int c = 1; c <= components; ++c)
        frame += std::string{static_cast<char>(c), '\x11', '\x00'};
    return frame;
}

inline std::string BaselineFrame(int height, int width)
{
    return Frame(0xC0, 8, height, width, 3);
}

/// A JFIF file: start of image, the APP0 segment, a quantisation table and the frame.
inline std::string Jfif(int units, int xDensity, int yDensity, const std::string& frame)
{
    std::string bytes("\xFF\xD8\xFF\xE0", 4);
    bytes += BigEndian16(16);
    bytes += std::string("JFIF\0\x01\x02", 7);
    bytes += static_cast<char>(units);
    bytes += BigEndian16(xDensity) + BigEndian16(yDensity);
    bytes += std::string(2, '\0');
    bytes += "\xFF\xDB" + BigEndian16(67) + std::string(65, '\x10');
    return bytes + frame + "\xFF\xD9";
}

/// A BMP file: the file header and a BITMAPINFOHEADER, then a few pixel bytes.
inline std::string Bmp(std::int32_t width, std::int32_t height, int bitCount, std::int32_t xPelsPerMeter,
                       std::int32_t yPelsPerMeter)
{
    std::string bytes = "BM" + LittleEndian32(70) + std::string(4, '\0') + LittleEndian32(54);
    bytes += LittleEndian32(40) + LittleEndian32(width) + LittleEndian32(height);
    bytes += std::string{'\x01', '\x00', static_cast<char>(bitCount & 0xFF), static_cast<char>(bitCount >> 8)};
    bytes += LittleEndian32(0) + LittleEndian32(16) + LittleEndian32(xPelsPerMeter) + LittleEndian32(yPelsPerMeter);
    bytes += LittleEndian32(0) + LittleEndian32(0);
    return bytes + std::string(16, '\x7F');
}
}
