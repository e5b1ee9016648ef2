/*
 * Turns an art id into an SVG drawing: the prefix is stripped and the rest names a file in the
 * icons folder. CreateBitmapBundle and GetImage both load through LoadPicture, but GetImage calls
 * it directly, while ProgramIcons goes through wxArtProvider and so finds the picture only after
 * Install has run.
 */
#include "resources/ShelvaraArtProvider.h"

#include "platform/DataFolders.h"

#include <wx/bmpbndl.h>
#include <wx/filename.h>

namespace
{
constexpr char IdPrefix[] = "shelvara-";

// Each picture's own size, used when no size is asked for.
wxSize NaturalSize(const wxString& name)
{
    if (name == "about")
        return {240, 80};
    if (name == "open" || name == "save" || name == "search" || name.StartsWith("add-"))
        return {32, 32};
    return {48, 48};
}

// "shelvara-add-disc" leaves the name "add-disc", so icons/add-disc.svg is loaded, at 32 by 32
// when either dimension of the size is left unset. The empty bundle for a foreign id lets
// wxArtProvider go on to its other providers.
wxBitmapBundle LoadPicture(const wxArtID& id, const wxSize& size)
{
    wxString name;
    if (!id.StartsWith(IdPrefix, &name))
        return {};
    const wxString file = wxString::FromUTF8(DataFolders::InstalledDataFolder() + "icons/") + name + ".svg";
    if (!wxFileName::FileExists(file))
        return {};
    return wxBitmapBundle::FromSVGFile(file, size.IsFullySpecified() ? size : NaturalSize(name));
}
}

void ShelvaraArtProvider::Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // wxArtProvider owns the pushed provider and deletes it.
    wxArtProvider::Push(new ShelvaraArtProvider);
}

wxImage ShelvaraArtProvider::GetImage(const wxArtID& id, int size)
{
    // The bitmap of a bundle made for this very size has no scale factor of its own.
    const wxSize pixels(size, size);
    const wxBitmapBundle drawing = LoadPicture(id, pixels);
    return drawing.IsOk() ? drawing.GetBitmap(pixels).ConvertToImage() : wxImage();
}

wxBitmapBundle ShelvaraArtProvider::CreateBitmapBundle(const wxArtID& id, const wxArtClient&, const wxSize& size)
{
    return LoadPicture(id, size);
}

wxIconBundle ShelvaraArtProvider::ProgramIcons()
{
    const wxBitmapBundle picture = wxArtProvider::GetBitmapBundle(ShelvaraArt::Program, wxART_FRAME_ICON);
    wxIconBundle icons;
    for (int size : {16, 24, 32, 48})
        icons.AddIcon(picture.GetIcon(wxSize(size, size)));
    return icons;
}
