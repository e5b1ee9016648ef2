#pragma once

#include <wx/image.h>
#include <wx/string.h>

/// Where the icon of a file type comes from: the desktop's icon theme in the program, a
/// fake in tests.
class FileTypeIconProvider
{
public:
    virtual ~FileTypeIconProvider() = default;

    /// The icon of files with this extension (lower case, without the point), at any
    /// size; an invalid image when there is none.
    virtual wxImage GetFileTypeIcon(const wxString& extension) = 0;
};
