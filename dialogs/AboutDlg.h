#pragma once

#include "dialogs/HyperLink.h"

#include <wx/dialog.h>

/// Help > About: the program's picture, its version and a link to the product web page.
class CAboutDlg final : public wxDialog
{
public:
    enum ControlId
    {
        PictureId = 1010,
        VersionTextId = 1025,
    };

    /// versionText is the program's version, as GetProgramVersionText gives it.
    explicit CAboutDlg(const wxString& versionText, wxWindow* parent = nullptr);

private:
    CHyperLink Link;
};
