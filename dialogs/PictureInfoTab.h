#pragma once

#include "dialogs/PropertyPage.h"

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

    void SetWidth(int pixels);
    void SetHeight(int pixels);
    void SetHorizontalResolution(int dpi);
    void SetVerticalResolution(int dpi);
    void SetColorDepth(int bitsPerPixel);

private:
    void CreateControls() override;

    wxString Width;
    wxString Height;
    wxString HorizontalResolution;
    wxString VerticalResolution;
    wxString ColorDepth;
};
