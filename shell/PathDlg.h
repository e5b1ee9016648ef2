#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

/// Asks for the folder of this start's backup when none is set: typed, or chosen with
/// the folder browser of the "..." button. OK takes the text as it stands.
class CPathDlg final : public wxDialog
{
public:
    enum ControlId
    {
        BrowseId = 1006,
        PathId = 1138,
    };

    explicit CPathDlg(wxWindow* parent = nullptr);

    /// The folder of the last OK (or browse); empty before.
    wxString GetPath() const { return Path; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void OnBrowse(wxCommandEvent& event);

    wxString Path;
    wxTextCtrl* PathEdit;
};
