#pragma once

#include <wx/artprov.h>
#include <wx/iconbndl.h>

/// The ids of the program's own pictures, for wxArtProvider.
namespace ShelvaraArt
{
// The toolbar's seven buttons, 32 by 32.
inline constexpr char Open[] = "shelvara-open";
inline constexpr char Save[] = "shelvara-save";
inline constexpr char AddStorage[] = "shelvara-add-storage";
inline constexpr char AddDisc[] = "shelvara-add-disc";
inline constexpr char AddFolder[] = "shelvara-add-folder";
inline constexpr char AddFile[] = "shelvara-add-file";
inline constexpr char Search[] = "shelvara-search";
// The units and the file categories, drawn for 48 and 24 pixels.
inline constexpr char Storage[] = "shelvara-storage";
inline constexpr char Disc[] = "shelvara-disc";
inline constexpr char Folder[] = "shelvara-folder";
inline constexpr char File[] = "shelvara-file";
inline constexpr char DataCategory[] = "shelvara-category-data";
inline constexpr char FilmCategory[] = "shelvara-category-film";
inline constexpr char MusicCategory[] = "shelvara-category-music";
inline constexpr char PictureCategory[] = "shelvara-category-picture";
// The program's icon, 48 by 48, and the about dialog's picture, 240 by 80.
inline constexpr char Program[] = "shelvara-program";
inline constexpr char About[] = "shelvara-about";
}

/// Gives the program's own pictures to wxArtProvider: SVG drawings in the installed data
/// folder's icons/ folder, drawn at the size asked for (each picture's own size when none
/// is). Every window asks for its pictures through wxArtProvider; none loads files itself.
class ShelvaraArtProvider final : public wxArtProvider
{
public:
    /// Puts the provider in front of wxArtProvider's list; later calls do nothing.
    static void Install();

    /// The picture drawn square at exactly size pixels; invalid for an unknown id or a
    /// missing file.
    static wxImage GetImage(const wxArtID& id, int size);

    /// The program's icon in the sizes a title bar and a task bar ask for.
    static wxIconBundle ProgramIcons();

protected:
    wxBitmapBundle CreateBitmapBundle(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
