#pragma once

#include <cstdint>
#include <wx/panel.h>

class wxTextCtrl;

/// The properties page of a disc: its name and description, which the user may edit, its
/// volume label and serial number, counts, size, date added and the icon of its category.
/// The setters store the texts before the page's window exists; Create builds the
/// controls from them.
class CDiscInfoTab final : public wxPanel
{
public:
    enum ControlId
    {
        NameId = 1007,
        NotesId = 1033,
        FoldersId = 1034,
        FilesId = 1035,
        DateAddedId = 1037,
        LabelId = 1041,
        SerialNumberId = 1042,
        IconId = 1046,
        SizeId = 1051,
    };

    CDiscInfoTab() = default;
    bool Create(wxWindow* parent);

    void SetUnitName(const wxString& name) { Name = name; }
    void SetNotes(const wxString& notes) { Notes = notes; }
    void SetDiscLabel(const wxString& label) { Label = label; }
    void SetSerialNumber(const wxString& serialNumber) { SerialNumber = serialNumber; }
    void SetFolders(std::int64_t folders);
    void SetFiles(std::int64_t files);
    void SetUnitSize(std::int64_t bytes);
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }
    /// The category's name, which chooses the icon.
    void SetCategory(const wxString& categoryName) { CategoryName = categoryName; }

    /// Reads the edited name and description back.
    bool TransferDataFromWindow() override;
    wxString GetUnitName() const { return Name; }
    wxString GetNotes() const { return Notes; }

private:
    wxString Notes;
    wxString Name;
    wxString Label;
    wxString SerialNumber;
    wxString Folders;
    wxString Files;
    wxString Size;
    wxString DateAdded;
    wxString CategoryName;
    wxTextCtrl* NameEdit = nullptr;
    wxTextCtrl* NotesEdit = nullptr;
};
