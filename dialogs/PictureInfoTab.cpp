/*
 * Turns the numbers of a picture into texts with their units and shows them in three boxes. The
 * setters only fill strings; CreateControls, which the base class runs from Create, reads them
 * once. A setter therefore has to be called before Create, as a later call would leave the
 * controls unchanged.
 */
#include "dialogs/PictureInfoTab.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CPictureInfoTab::SetWidth(std::int64_t pixels)
{
    // wxString::Format checks each argument against its specifier, and std::int64_t is plain long
    // on some platforms, so the cast makes it match %lld.
    Width = wxString::Format(_("%lld px"), static_cast<long long>(pixels));
}

void CPictureInfoTab::SetHeight(std::int64_t pixels)
{
    Height = wxString::Format(_("%lld px"), static_cast<long long>(pixels));
}

void CPictureInfoTab::SetHorizontalResolution(std::int64_t dpi)
{
    HorizontalResolution = wxString::Format(_("%lld DPI"), static_cast<long long>(dpi));
}

void CPictureInfoTab::SetVerticalResolution(std::int64_t dpi)
{
    VerticalResolution = wxString::Format(_("%lld DPI"), static_cast<long long>(dpi));
}

void CPictureInfoTab::SetColorDepth(std::int64_t bitsPerPixel)
{
    ColorDepth = wxString::Format(_("%lld bit"), static_cast<long long>(bitsPerPixel));
}

void CPictureInfoTab::CreateControls()
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(CreateValueBox(this, _("Size:"), {{WidthId, _("Width:"), Width}, {HeightId, _("Height:"), Height}}),
                 wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    content->Add(CreateValueBox(this, _("Resolution:"),
                                {{HorizontalResolutionId, _("Horizontal:"), HorizontalResolution},
                                 {VerticalResolutionId, _("Vertical:"), VerticalResolution}}),
                 wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    // The only row has no caption, so CreateValueRows gives this box a single column.
    content->Add(CreateValueBox(this, _("Color depth:"), {{ColorDepthId, wxString(), ColorDepth}}),
                 wxSizerFlags().Expand());
    SetPageContent(this, content);
}
