#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The media page of a picture: its size, resolution and colour depth, display only. The
/// properties dialog calls a setter for each value that is known; a value never set shows
/// empty.
class CPictureInfoTab final : public CPropertyPage
{
public:
    enum ControlId
    {
        WidthId = 1079,
        HeightId = 1080,
        HorizontalResolutionId = 1081,
        VerticalResolutionId = 1082,
        ColorDepthId = 1083,
    };

    CPictureInfoTab() = default;

    void SetWidth(std::int64_t pixels);
    void SetHeight(std::int64_t pixels);
    void SetHorizontalResolution(std::int64_t dpi);
    void SetVerticalResolution(std::int64_t dpi);
    void SetColorDepth(std::int64_t bitsPerPixel);

private:
    void CreateControls() override;

    wxString Width;
    wxString Height;
    wxString HorizontalResolution;
    wxString VerticalResolution;
    wxString ColorDepth;
};
