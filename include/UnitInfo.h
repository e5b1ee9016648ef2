#pragma once

#include "Nullable.h"

#include <cstdint>
#include <memory>

/// The abstract base of the media-information records. Records travel between the
/// scan stages as shared pointers to the base and are told apart by dynamic_cast.
class UnitInfo
{
public:
    virtual ~UnitInfo() = 0;

protected:
    UnitInfo() = default;
    UnitInfo(const UnitInfo&) = default;
    UnitInfo& operator=(const UnitInfo&) = default;
};

inline UnitInfo::~UnitInfo() = default;

using UnitInfoPtr = std::shared_ptr<UnitInfo>;

// The numbers are 64-bit wide, as a catalogue may hold them; the readers make none above
// 32 bits.

/// One row of MusicInfo: tags and audio properties.
class MusicInfo : public UnitInfo
{
public:
    int MusicInfoID = 0;               ///< set only when read from the table
    CNullable<std::int64_t> Duration;  ///< seconds
    CNullable<std::int64_t> Bitrate;   ///< kbit/s
    CNullable<std::int64_t> ChannelsNumber;
    CNullable<std::int64_t> SamplingRate;  ///< Hz
    CNullable<wxString> Artist;
    CNullable<wxString> Title;
    CNullable<wxString> Album;
    CNullable<std::int64_t> Year;
    CNullable<std::int64_t> TrackNumber;
    CNullable<wxString> Genre;
    CNullable<wxString> Comments;
};

/// One row of FilmInfo: the properties of the first video stream.
class FilmInfo : public UnitInfo
{
public:
    int FilmInfoID = 0;                ///< set only when read from the table
    CNullable<std::int64_t> Duration;  ///< seconds
    CNullable<std::int64_t> Width;     ///< pixels
    CNullable<std::int64_t> Height;    ///< pixels
    CNullable<std::int64_t> Bitrate;   ///< kbit/s
    CNullable<wxString> Codec;
};

/// One row of PictureInfo: dimensions, resolution and colour depth.
class PictureInfo : public UnitInfo
{
public:
    PictureInfo() = default;
    PictureInfo(int width, int height, int horizontalResolution, int verticalResolution, int colorDepth)
        : Width(width),
          Height(height),
          HorizontalResolution(horizontalResolution),
          VerticalResolution(verticalResolution),
          ColorDepth(colorDepth)
    {
    }

    CNullable<int> PictureInfoID;                  ///< null until read from the table
    CNullable<std::int64_t> Width;                 ///< pixels
    CNullable<std::int64_t> Height;                ///< pixels
    CNullable<std::int64_t> HorizontalResolution;  ///< DPI
    CNullable<std::int64_t> VerticalResolution;    ///< DPI
    CNullable<std::int64_t> ColorDepth;            ///< bits per pixel
};
