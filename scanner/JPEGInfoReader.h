#pragma once

#include "scanner/UnitInfoReader.h"

#include <array>

/// Reads the picture record of a JFIF file from its APP0 segment and its baseline
/// three-component frame header (SOF0).
class JPEGInfoReader : public UnitInfoReader
{
public:
    bool Read(InputFile& file) override;
    UnitInfoPtr GetInfo() override;

private:
    std::array<unsigned char, 16> App0{};  ///< the APP0 segment from its marker on
    std::array<unsigned char, 5> Sof0{};   ///< precision, height and width of the frame
};
