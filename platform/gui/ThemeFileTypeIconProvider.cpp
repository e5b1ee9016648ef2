#include "platform/gui/ThemeFileTypeIconProvider.h"

#include <memory>
#include <wx/artprov.h>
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
const wxSize ScalableIconSize(48, 48);
// The icon theme's name of the picture of a file of no particular type.
constexpr char GenericFileIcon[] = "application-x-generic";

wxImage ScalableIcon(const wxBitmapBundle& drawing)
{
    return drawing.IsOk() ? drawing.GetBitmap(ScalableIconSize).ConvertToImage() : wxImage();
}

// The icon the theme gives the type; an invalid image when it has none.
wxImage TypeIcon(const wxString& extension)
{
    const std::unique_ptr<wxFileType> fileType(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    wxIconLocation location;
    if (!fileType || !fileType->GetIcon(&location) || location.GetFileName().empty())
        return {};

    const wxString& file = location.GetFileName();
    if (wxFileName(file).GetExt().Lower() == "svg")
        return ScalableIcon(wxBitmapBundle::FromSVGFile(file, ScalableIconSize));
    const wxLogNull noErrorBoxes;  // a theme file that cannot be read just gives no icon
    wxImage image;
    image.LoadFile(file);
    return image;
}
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
    // As a file manager shows them, files of a type the desktop does not know, or of one
    // without an icon of its own, get the theme's icon of any file.
    const wxImage icon = TypeIcon(extension);
    return icon.IsOk() ? icon
                       : ScalableIcon(wxArtProvider::GetBitmapBundle(GenericFileIcon, wxART_OTHER, ScalableIconSize));
}
