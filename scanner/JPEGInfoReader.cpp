/*
 * Goes through the file once, forwards: Read keeps the APP0 segment and the start of the frame
 * header, and GetInfo decodes the two.
 */
#include "scanner/JPEGInfoReader.h"

#include "scanner/InputFile.h"

#include <cstdint>
#include <cstring>

namespace
{
// The SOF0 marker followed by the segment length 17 of a three-component frame.
constexpr std::uint32_t BaselineFrameHeader = 0xFFC00011;
constexpr int DotsPerCentimetre = 2;
constexpr double CentimetresPerInch = 2.54;

int BigEndian16(const unsigned char* bytes)
{
    return (bytes[0] << 8) | bytes[1];
}

// A density of 28 per centimetre is 71.12 per inch and gives 71; other units pass unchanged.
int DotsPerInch(int density, int units)
{
    return units == DotsPerCentimetre ? static_cast<int>(density * CentimetresPerInch) : density;
}
}

bool JPEGInfoReader::Read(InputFile& file)
{
    unsigned char start[2] = {};
    file.Read(start, sizeof start);
    if (start[0] != 0xFF || start[1] != 0xD8)
        return false;

    App0.fill(0);
    file.Read(App0.data(), App0.size());
    if (App0[0] != 0xFF || App0[1] != 0xE0 || std::memcmp(App0.data() + 4, "JFIF", 5) != 0)
        return false;

    // Holds the last four bytes read, the oldest shifted out, so the header is found at any
    // offset; the end of the file stops the search.
    std::uint32_t window = 0;
    while (window != BaselineFrameHeader)
    {
        unsigned char byte = 0;
        if (file.Read(&byte, 1) != 1)
            return false;
        window = (window << 8) | byte;
    }

    // Marker and length are already consumed, so byte 0 is the precision.
    Sof0.fill(0);
    file.Read(Sof0.data(), Sof0.size());
    return true;
}

UnitInfoPtr JPEGInfoReader::GetInfo()
{
    // Marker, length, "JFIF" with its zero and the version fill bytes 0 to 10.
    const int units = App0[11];
    return std::make_shared<PictureInfo>(BigEndian16(&Sof0[3]), BigEndian16(&Sof0[1]),
                                         DotsPerInch(BigEndian16(&App0[12]), units),
                                         DotsPerInch(BigEndian16(&App0[14]), units), Sof0[0] * 3);
}
