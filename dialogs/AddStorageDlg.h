#pragma once

#include <vector>
#include <wx/dialog.h>

class wxTextCtrl;

/// Refuses a storage name that is empty or equal (exactly, letter case included, nothing
/// trimmed) to one of the names given, with its message over parent; true otherwise.
bool CheckStorageName(const wxString& name, const std::vector<wxString>& existingNames, wxWindow* parent);

/// Asks for the name and the description of a new storage. ShowModal gives wxID_OK once
/// OK was pressed with a usable name, and wxID_CANCEL for Cancel, Escape and the close
/// box; the dialog reads and writes no catalogue.
class CAddStorageDlg final : public wxDialog
{
public:
    enum ControlId
    {
        NameId = 1000,
        DescriptionId = 1001,
    };

    /// The name must differ from every one of existingNames.
    CAddStorageDlg(const std::vector<wxString>& existingNames, wxWindow* parent);

    /// The name as typed, once the dialog ended with OK.
    const wxString& GetStorageName() const { return StorageName; }
    /// The description as typed, line breaks included.
    const wxString& GetStorageNotes() const { return StorageNotes; }
    /// Shows the refusal's message and gives false for an unusable name.
    bool ValidateName(const wxString& name) { return CheckStorageName(name, ExistingNames, this); }

private:
    void OnOk();

    const std::vector<wxString> ExistingNames;
    wxString StorageName;
    wxString StorageNotes;
    wxTextCtrl* NameEdit;
    wxTextCtrl* DescriptionEdit;
};
