#pragma once

#include <cstdint>
#include <wx/panel.h>

class wxTextCtrl;

/// The properties page of a folder: its name, read-only with the whole name as tooltip,
/// its description, which the user may edit, its counts, size, date added and the icon of
/// its category. The setters store the texts before the page's window exists; Create
/// builds the controls from them.
class CFolderInfoTab final : public wxPanel
{
public:
    enum ControlId
    {
        NotesId = 1033,
        FoldersId = 1034,
        FilesId = 1035,
        DateAddedId = 1037,
        NameId = 1039,
        IconId = 1046,
        SizeId = 1053,
    };

    CFolderInfoTab() = default;
    bool Create(wxWindow* parent);

    void SetUnitName(const wxString& name) { Name = name; }
    void SetNotes(const wxString& notes) { Notes = notes; }
    void SetFolders(std::int64_t folders);
    void SetFiles(std::int64_t files);
    void SetUnitSize(std::int64_t bytes);
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }
    /// The category's name, which chooses the icon.
    void SetCategory(const wxString& categoryName) { CategoryName = categoryName; }

    /// Reads the edited description back.
    bool TransferDataFromWindow() override;
    wxString GetNotes() const { return Notes; }

private:
    wxString Name;
    wxString Notes;
    wxString Folders;
    wxString Files;
    wxString Size;
    wxString DateAdded;
    wxString CategoryName;
    wxTextCtrl* NotesEdit = nullptr;
};
