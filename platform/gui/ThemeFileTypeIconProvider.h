#pragma once

#include "platform/gui/FileTypeIconProvider.h"

/// File-type icons from the desktop's icon theme, found through wxMimeTypesManager; a
/// type without an icon of its own gets the theme's icon of any file.
class ThemeFileTypeIconProvider final : public FileTypeIconProvider
{
public:
    ThemeFileTypeIconProvider();

    wxImage GetFileTypeIcon(const wxString& extension) override;
};
