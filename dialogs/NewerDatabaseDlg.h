#pragma once

#include "dialogs/HyperLink.h"

#include <wx/dialog.h>

/// Told that the catalogue comes from a newer version of the program, the user opens
/// another catalogue or leaves the program. ShowModal gives wxID_OK for "Open another
/// database" and wxID_CANCEL for "Exit" and for Escape. The dialog has no close box.
class CNewerDatabaseDlg final : public wxDialog
{
public:
    explicit CNewerDatabaseDlg(wxWindow* parent = nullptr);

private:
    CHyperLink Link;
};
