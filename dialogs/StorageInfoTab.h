#pragma once

#include <cstdint>
#include <wx/panel.h>

class wxTextCtrl;

/// The properties page of a storage: its name and description, which the user may edit,
/// and its counts, size and date added. The setters store the texts before the page's
/// window exists; Create builds the controls from them.
class CStorageInfoTab final : public wxPanel
{
public:
    enum ControlId
    {
        NameId = 1007,
        NotesId = 1033,
        FoldersId = 1034,
        FilesId = 1035,
        DateAddedId = 1037,
        DiscsId = 1038,
        SizeId = 1054,
    };

    CStorageInfoTab() = default;
    bool Create(wxWindow* parent);

    void SetStorageName(const wxString& name) { Name = name; }
    void SetNotes(const wxString& notes) { Notes = notes; }
    void SetDiscs(std::int64_t discs);
    void SetFolders(std::int64_t folders);
    void SetFiles(std::int64_t files);
    void SetStorageSize(std::int64_t bytes);
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }

    /// Reads the edited name and description back.
    bool TransferDataFromWindow() override;
    wxString GetStorageName() const { return Name; }
    wxString GetNotes() const { return Notes; }

private:
    wxString Name;
    wxString Notes;
    wxString Discs;
    wxString Folders;
    wxString Files;
    wxString Size;
    wxString DateAdded;
    wxTextCtrl* NameEdit = nullptr;
    wxTextCtrl* NotesEdit = nullptr;
};
