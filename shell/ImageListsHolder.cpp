/*
 * Fills two image lists of different picture sizes in step, so that one index stands for the same
 * picture in both. The constructor adds the fixed pictures first, and later calls append file-type
 * icons behind them. Every picture passes through SquareBitmap, which gives it the exact size of
 * its list.
 */
#include "shell/ImageListsHolder.h"

#include "platform/gui/ThemeFileTypeIconProvider.h"
#include "resources/ShelvaraArtProvider.h"
#include "shell/UnitIcons.h"

#include <algorithm>
#include <iterator>
#include <wx/artprov.h>

namespace
{
constexpr int InitialCount = 4;

// The picture scaled to fit a square of that size, centred on a transparent ground.
wxBitmap SquareBitmap(wxImage image, int size)
{
    wxImage square(size, size);
    square.InitAlpha();
    std::fill_n(square.GetAlpha(), size * size, wxIMAGE_ALPHA_TRANSPARENT);
    if (image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0)
    {
        // Paste carries the picture's alpha into the square, whose own pixels are all transparent;
        // without alpha the picture would stay invisible.
        if (!image.HasAlpha())
            image.InitAlpha();
        // The smaller ratio keeps the proportions: in a square of 48, a picture of 96 by 32 is
        // scaled by 0.5 to 48 by 16 and pasted 16 pixels down.
        const double scale =
            std::min(static_cast<double>(size) / image.GetWidth(), static_cast<double>(size) / image.GetHeight());
        const int width = std::max(1, static_cast<int>(image.GetWidth() * scale + 0.5));
        const int height = std::max(1, static_cast<int>(image.GetHeight() * scale + 0.5));
        if (width != image.GetWidth() || height != image.GetHeight())
            image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
        square.Paste(image, (size - width) / 2, (size - height) / 2);
    }
    return wxBitmap(square);
}
}

ImageListsHolder::ImageListsHolder()
    : ImageListsHolder(std::make_unique<ThemeFileTypeIconProvider>())
{
}

ImageListsHolder::ImageListsHolder(std::unique_ptr<FileTypeIconProvider> fileTypeIcons)
    : FileTypeIcons(std::move(fileTypeIcons)),
      LargeIcons(LargeSize, LargeSize, true, InitialCount),
      SmallIcons(SmallSize, SmallSize, true, InitialCount)
{
    // At the indexes of UnitIcons.
    const char* const pictures[] = {ShelvaraArt::Storage,       ShelvaraArt::Disc,           ShelvaraArt::Folder,
                                    ShelvaraArt::File,          ShelvaraArt::DataCategory,   ShelvaraArt::FilmCategory,
                                    ShelvaraArt::MusicCategory, ShelvaraArt::PictureCategory};
    // A picture added without moving FirstFileType stops the build, since the file-type icons
    // would start at the wrong index.
    static_assert(std::size(pictures) == UnitIcons::FirstFileType);
    for (const char* picture : pictures)
    {
        LargeIcons.Add(SquareBitmap(ShelvaraArtProvider::GetImage(picture, LargeSize), LargeSize));
        SmallIcons.Add(SquareBitmap(ShelvaraArtProvider::GetImage(picture, SmallSize), SmallSize));
    }
}

int ImageListsHolder::AddFileTypeIcon(const wxString& extension)
{
    const wxImage icon = FileTypeIcons->GetFileTypeIcon(extension);
    if (!icon.IsOk())
        return -1;
    // The index of the large list serves for both, as each picture is added to both.
    const int index = LargeIcons.Add(SquareBitmap(icon, LargeSize));
    SmallIcons.Add(SquareBitmap(icon, SmallSize));
    return index;
}
