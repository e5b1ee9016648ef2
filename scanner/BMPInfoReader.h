#pragma once

#include "scanner/UnitInfoReader.h"

#include <array>

/// Reads the picture record of a BMP file from its 40-byte BITMAPINFOHEADER.
class BMPInfoReader : public UnitInfoReader
{
public:
    bool Read(InputFile& file) override;
    UnitInfoPtr GetInfo() override;

private:
    std::array<unsigned char, 40> Header{};  ///< read as 40 bytes whatever its size field says
};
