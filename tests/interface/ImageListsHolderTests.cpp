/*
 * Checks two image lists, 48 and 24 pixels square, that start with eight fixed icons and grow in
 * step as file-type icons are added. The holder gets a provider that answers from a table and
 * counts its questions, and the tests read the stored pictures back to compare sizes and pixels.
 * The last test asks the desktop's own theme instead, and skips itself when the desktop names no
 * icon for text files.
 */
#include "InterfaceTest.h"

#include "platform/gui/ThemeFileTypeIconProvider.h"
#include "shell/ImageListsHolder.h"

#include <gtest/gtest.h>
#include <map>
#include <wx/mimetype.h>

namespace
{
/// File-type icons from a table; counts the questions.
class FakeFileTypeIcons final : public FileTypeIconProvider
{
public:
    // The provider is handed over to the holder, so the count is kept in a variable of the test,
    // which has to outlive the provider.
    explicit FakeFileTypeIcons(std::map<wxString, wxImage> icons, int& questions)
        : Icons(std::move(icons)),
          Questions(questions)
    {
    }

    wxImage GetFileTypeIcon(const wxString& extension) override
    {
        ++Questions;
        const auto found = Icons.find(extension);
        // An extension missing from the table gives an invalid image, which the holder turns into
        // the index -1.
        return found != Icons.end() ? found->second : wxImage();
    }

private:
    std::map<wxString, wxImage> Icons;
    int& Questions;
};

wxImage Filled(int width, int height, unsigned char red, unsigned char green, unsigned char blue)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    return image;
}

wxImage Picture(wxImageList& list, int index)
{
    return list.GetBitmap(index).ConvertToImage();
}

// A pixel counts when its alpha is above 128. Without an alpha channel all of them count, so a 24
// by 24 picture gives 576.
int OpaquePixels(const wxImage& image)
{
    int opaque = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            opaque += !image.HasAlpha() || image.GetAlpha(x, y) > 128;
    return opaque;
}

// The size is compared first, which keeps std::equal within both buffers. Only the three colour
// bytes of each pixel are compared, so a difference in alpha alone goes unnoticed.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}
}

TEST(ImageListsHolder, HoldsTheEightFixedIconsAtTheirSizesInBothLists)
{
    int questions = 0;
    ImageListsHolder holder(std::make_unique<FakeFileTypeIcons>(std::map<wxString, wxImage>{}, questions));
    struct List
    {
        wxImageList& List;
        int Size;
    };
    for (const List& l : {List{holder.Large(), 48}, List{holder.Small(), 24}})
    {
        ASSERT_EQ(l.List.GetImageCount(), 8);
        EXPECT_EQ(l.List.GetSize(), wxSize(l.Size, l.Size));
        for (int index = 0; index < 8; ++index)
        {
            const wxImage picture = Picture(l.List, index);
            ASSERT_EQ(picture.GetSize(), wxSize(l.Size, l.Size)) << index;
            // Drawn, and drawn with a transparent margin somewhere: a real icon, not a blank.
            EXPECT_GT(OpaquePixels(picture), l.Size * l.Size / 4) << index;
            // Together with the line above, the opaque count must lie between 576 and 2304 for the
            // large icons and between 144 and 576 for the small ones, both ends excluded.
            EXPECT_LT(OpaquePixels(picture), l.Size * l.Size) << index;
            // Compares each picture with the earlier ones only, so each of the 28 pairs in a list
            // is checked once and an icon used twice is found.
            for (int other = 0; other < index; ++other)
                EXPECT_FALSE(SamePixels(picture, Picture(l.List, other))) << index << " looks like " << other;
        }
    }
    // The fixed icons must not come from the file-type provider.
    EXPECT_EQ(questions, 0);
}

TEST(ImageListsHolder, FileTypeIconsAreAppendedToBothListsAtTheSameIndex)
{
    int questions = 0;
    ImageListsHolder holder(std::make_unique<FakeFileTypeIcons>(
        std::map<wxString, wxImage>{{"txt", Filled(16, 16, 255, 0, 0)}, {"wide", Filled(256, 128, 0, 0, 255)}},
        questions));

    // New indices follow the eight fixed icons. A type without an icon takes no place in the
    // lists, so the one after it gets 9 and not 10.
    EXPECT_EQ(holder.AddFileTypeIcon("txt"), 8);
    EXPECT_EQ(holder.AddFileTypeIcon("nothing"), -1);
    EXPECT_EQ(holder.AddFileTypeIcon("wide"), 9);
    // The lookup that found nothing is counted as well.
    EXPECT_EQ(questions, 3);
    EXPECT_EQ(holder.Large().GetImageCount(), 10);
    EXPECT_EQ(holder.Small().GetImageCount(), 10);

    // Scaled to each list's size; a picture that is not square is centred.
    const wxImage largeText = Picture(holder.Large(), 8);
    const wxImage smallWide = Picture(holder.Small(), 9);
    ASSERT_EQ(largeText.GetSize(), wxSize(48, 48));
    // The 16 pixel square is enlarged to fill the whole 48 by 48, so even the last corner is red.
    EXPECT_EQ(largeText.GetRed(47, 47), 255);
    // The 256 by 128 source shrinks to 24 by 12, which leaves six transparent rows above and six
    // below: row 12 is blue, rows 0 and 23 are empty.
    ASSERT_EQ(smallWide.GetSize(), wxSize(24, 24));
    EXPECT_EQ(smallWide.GetBlue(12, 12), 255);
    ASSERT_TRUE(smallWide.HasAlpha());
    EXPECT_EQ(smallWide.GetAlpha(12, 0), wxIMAGE_ALPHA_TRANSPARENT);
    EXPECT_EQ(smallWide.GetAlpha(12, 23), wxIMAGE_ALPHA_TRANSPARENT);
}

TEST(ThemeFileTypeIconProvider, GivesTheThemesIconOfAKnownTypeAndItsIconOfAnyFileForAnUnknownOne)
{
    ThemeFileTypeIconProvider theme;

    // The MIME database is asked directly first, so that a desktop without a text icon is told
    // apart from a provider that fails. The caller owns the returned object.
    const std::unique_ptr<wxFileType> text(wxTheMimeTypesManager->GetFileTypeFromExtension("txt"));
    wxIconLocation location;
    if (!text || !text->GetIcon(&location))
        GTEST_SKIP() << "this desktop has no icon for text files";
    const wxImage icon = theme.GetFileTypeIcon("txt");
    ASSERT_TRUE(icon.IsOk()) << location.GetFileName();
    EXPECT_GT(icon.GetWidth(), 0);

    // A name without a point is looked up with the whole name, which is no known type.
    for (const wxString unknown : {"no-such-type-zq", "readme"})
    {
        const wxImage generic = theme.GetFileTypeIcon(unknown);
        ASSERT_TRUE(generic.IsOk()) << unknown;
        // Unlike the table above, the theme answers an unknown type with a usable icon of a fixed
        // size.
        EXPECT_EQ(generic.GetSize(), wxSize(48, 48)) << unknown;
    }
}
