#pragma once

#include "shell/FileTypeIconProvider.h"

/// File-type icons from the desktop's icon theme, found through wxMimeTypesManager.
class ThemeFileTypeIconProvider final : public FileTypeIconProvider
{
public:
    ThemeFileTypeIconProvider();

    wxImage GetFileTypeIcon(const wxString& extension) override;
};
