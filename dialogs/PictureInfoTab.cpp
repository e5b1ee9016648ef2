#include "dialogs/PictureInfoTab.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CPictureInfoTab::SetWidth(int pixels)
{
    Width = wxString::Format(_("%d px"), pixels);
}

void CPictureInfoTab::SetHeight(int pixels)
{
    Height = wxString::Format(_("%d px"), pixels);
}

void CPictureInfoTab::SetHorizontalResolution(int dpi)
{
    HorizontalResolution = wxString::Format(_("%d DPI"), dpi);
}

void CPictureInfoTab::SetVerticalResolution(int dpi)
{
    VerticalResolution = wxString::Format(_("%d DPI"), dpi);
}

void CPictureInfoTab::SetColorDepth(int bitsPerPixel)
{
    ColorDepth = wxString::Format(_("%d bit"), bitsPerPixel);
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
    content->Add(CreateValueBox(this, _("Color depth:"), {{ColorDepthId, wxString(), ColorDepth}}),
                 wxSizerFlags().Expand());
    SetPageContent(this, content);
}
