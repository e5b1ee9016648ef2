/*
 * Asks for a new storage's name and description. Pressing OK copies both fields and then checks
 * the name against the names given at construction; a refusal shows its message and leaves the
 * dialog open, so it ends with OK only for an accepted name.
 */
#include "dialogs/AddStorageDlg.h"

#include "dialogs/DialogLayout.h"
#include "platform/gui/MessageBox.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
const wxSize DescriptionSize(320, 110);
}

bool CheckStorageName(const wxString& name, const std::vector<wxString>& existingNames, wxWindow* parent)
{
    if (name.empty())
    {
        ShowMessageBox(_("Please set storage name."), MessageButtons::Ok, MessageIcon::Exclamation, parent);
        return false;
    }
    // The comparison is exact, so "Films" is accepted beside "films". The first equal name ends
    // the search with one message.
    for (const wxString& existing : existingNames)
    {
        if (existing == name)
        {
            ShowMessageBox(
                wxString::Format(_("Storage with name \"%s\" is already exists. Please choose another name."), name),
                MessageButtons::Ok, MessageIcon::Exclamation, parent);
            return false;
        }
    }
    return true;
}

CAddStorageDlg::CAddStorageDlg(const std::vector<wxString>& existingNames, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Add New Storage")),
      ExistingNames(existingNames)
{
    NameEdit = new wxTextCtrl(this, NameId);
    DescriptionEdit = new wxTextCtrl(this, DescriptionId, wxString(), wxDefaultPosition, DescriptionSize,
                                     wxTE_MULTILINE | wxTE_WORDWRAP);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, _("Storage Name:")), wxSizerFlags().Border(wxBOTTOM, 4));
    content->Add(NameEdit, wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    content->Add(new wxStaticText(this, wxID_ANY, _("Description:")), wxSizerFlags().Border(wxBOTTOM, 4));
    content->Add(DescriptionEdit, wxSizerFlags(1).Expand());
    // Makes the OK and Cancel buttons whose events are bound below.
    LayOutOkCancelDialog(*this, content);
    NameEdit->SetFocus();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    // The close box ends the modal loop with the same result as Cancel.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

void CAddStorageDlg::OnOk()
{
    // Both texts are stored before the check. After a refusal they hold the rejected input until
    // the next OK overwrites them, so they count only once ShowModal gave wxID_OK.
    StorageName = NameEdit->GetValue();
    StorageNotes = DescriptionEdit->GetValue();
    if (ValidateName(StorageName))
        EndModal(wxID_OK);
}
