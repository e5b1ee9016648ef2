#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The media page of a film: the properties of its video, display only. The properties
/// dialog calls a setter for each value that is known; a value never set shows empty.
class CFilmInfoTab final : public CPropertyPage
{
public:
    enum ControlId
    {
        DurationId = 1090,
        BitrateId = 1091,
        WidthId = 1094,
        HeightId = 1095,
        CodecId = 1096,
    };

    CFilmInfoTab() = default;

    void SetDuration(std::int64_t seconds);
    void SetWidth(std::int64_t pixels);
    void SetHeight(std::int64_t pixels);
    void SetBitrate(std::int64_t kbitPerSecond);
    void SetCodec(const wxString& codec) { Codec = codec; }

private:
    void CreateControls() override;

    wxString Duration;
    wxString Width;
    wxString Height;
    wxString Bitrate;
    wxString Codec;
};
