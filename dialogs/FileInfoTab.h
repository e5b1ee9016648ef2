#pragma once

#include <cstdint>
#include <wx/panel.h>

class wxTextCtrl;

/// The properties page of a file: its name, read-only with the whole name as tooltip,
/// its description, which the user may edit, its size, dates and the icon of its
/// category. The setters store the texts before the page's window exists; Create builds
/// the controls from them.
class CFileInfoTab final : public wxPanel
{
public:
    enum ControlId
    {
        NotesId = 1033,
        DateAddedId = 1037,
        NameId = 1039,
        DateCreatedId = 1043,
        DateModifiedId = 1044,
        IconId = 1046,
        SizeId = 1052,
    };

    CFileInfoTab() = default;
    bool Create(wxWindow* parent);

    void SetUnitName(const wxString& name) { Name = name; }
    void SetNotes(const wxString& notes) { Notes = notes; }
    void SetUnitSize(std::int64_t bytes);
    void SetDateCreated(const wxString& dateCreated) { DateCreated = dateCreated; }
    void SetDateModified(const wxString& dateModified) { DateModified = dateModified; }
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }
    /// The category's name, which chooses the icon.
    void SetCategory(const wxString& categoryName) { CategoryName = categoryName; }

    /// Reads the edited description back.
    bool TransferDataFromWindow() override;
    wxString GetNotes() const { return Notes; }

private:
    wxString Notes;
    wxString Name;
    wxString Size;
    wxString DateCreated;
    wxString DateModified;
    wxString DateAdded;
    wxString CategoryName;
    wxTextCtrl* NotesEdit = nullptr;
};
