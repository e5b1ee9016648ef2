#include "platform/gui/ThemeFileTypeIconProvider.h"

#include <memory>
#include <wx/bmpbndl.h>
#include <wx/filename.h>
#include <wx/iconloc.h>
#include <wx/imagpng.h>
#include <wx/imagxpm.h>
#include <wx/log.h>
#include <wx/mimetype.h>

namespace
{
// Scalable theme icons are drawn at this size; the image lists scale down from it.
constexpr int ScalableIconSize = 48;
}

ThemeFileTypeIconProvider::ThemeFileTypeIconProvider()
{
    // Icon themes hold PNG pictures, and XPM in old ones.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_XPM) == nullptr)
        wxImage::AddHandler(new wxXPMHandler);
}

wxImage ThemeFileTypeIconProvider::GetFileTypeIcon(const wxString& extension)
{
    const std::unique_ptr<wxFileType> fileType(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    wxIconLocation location;
    if (!fileType || !fileType->GetIcon(&location) || location.GetFileName().empty())
        return {};

    const wxString& file = location.GetFileName();
    if (wxFileName(file).GetExt().Lower() == "svg")
    {
        const wxSize size(ScalableIconSize, ScalableIconSize);
        const wxBitmapBundle drawing = wxBitmapBundle::FromSVGFile(file, size);
        return drawing.IsOk() ? drawing.GetBitmap(size).ConvertToImage() : wxImage();
    }
    const wxLogNull noErrorBoxes; // a theme file that cannot be read just gives no icon
    wxImage image;
    image.LoadFile(file);
    return image;
}
