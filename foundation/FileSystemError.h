#pragma once

#include <wx/string.h>

/// A file-system error met during a scan: the path that could not be read and the
/// system's text for the error.
struct FileSystemError
{
    FileSystemError(const wxString& path, const wxString& message)
        : Path(path),
          Message(message)
    {
    }

    wxString Path;
    wxString Message;
};
