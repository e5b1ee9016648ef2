/*
 * Keeps the folder in two places, the Path member and the PathEdit text, which the two transfer
 * methods copy between. wxDialog calls them itself: to the window when the dialog opens, from it
 * when OK is pressed.
 */
#include "shell/PathDlg.h"

#include "dialogs/DialogLayout.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int PathEditWidth = 360;
constexpr int BrowseButtonWidth = 40;
}

CPathDlg::CPathDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Backup Path"))
{
    PathEdit = new wxTextCtrl(this, PathId, wxString(), wxDefaultPosition, wxSize(PathEditWidth, -1));
    auto* browse = new wxButton(this, BrowseId, "...", wxDefaultPosition, wxSize(BrowseButtonWidth, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Enter path for backup: ")), wxSizerFlags().CentreVertical());
    row->Add(PathEdit, wxSizerFlags(1).CentreVertical().Border(wxLEFT, 6));
    row->Add(browse, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));

    LayOutOkCancelDialog(*this, row);

    browse->Bind(wxEVT_BUTTON, &CPathDlg::OnBrowse, this);
    PathEdit->SetFocus();
}

bool CPathDlg::TransferDataToWindow()
{
    // ChangeValue, unlike SetValue, sends no text event.
    PathEdit->ChangeValue(Path);
    return true;
}

bool CPathDlg::TransferDataFromWindow()
{
    Path = PathEdit->GetValue();
    return true;
}

void CPathDlg::OnBrowse(wxCommandEvent&)
{
    // The browser starts at the text typed so far; cancelling it leaves both that text and Path as
    // they were.
    wxDirDialog browser(this, _("Backup Path"), PathEdit->GetValue());
    if (browser.ShowModal() != wxID_OK)
        return;
    Path = browser.GetPath();
    TransferDataToWindow();
}
