#pragma once

#include "platform/gui/FileTypeIconProvider.h"

#include <memory>
#include <wx/imaglist.h>

/// The large (48 by 48) and small (24 by 24) image lists of unit icons that the views
/// share: the fixed icons at the indexes of UnitIcons, then file-type icons in the order they
/// are added. Both lists always hold the same picture at the same index.
class ImageListsHolder
{
public:
    static constexpr int LargeSize = 48;
    static constexpr int SmallSize = 24;

    /// File-type icons come from the desktop's icon theme.
    ImageListsHolder();
    explicit ImageListsHolder(std::unique_ptr<FileTypeIconProvider> fileTypeIcons);
    ImageListsHolder(const ImageListsHolder&) = delete;
    ImageListsHolder& operator=(const ImageListsHolder&) = delete;

    wxImageList& Large() { return LargeIcons; }
    wxImageList& Small() { return SmallIcons; }

    /// Appends the icon of files with this extension (lower case, without the point) to
    /// both lists and gives its index; -1, with nothing added, when there is none.
    int AddFileTypeIcon(const wxString& extension);

private:
    std::unique_ptr<FileTypeIconProvider> FileTypeIcons;
    wxImageList LargeIcons;
    wxImageList SmallIcons;
};
