#pragma once

#include "CatalogueRecords.h"

#include <wx/dialog.h>

class CAudioInfoTab;
class CDiscInfoTab;
class CFileInfoTab;
class CFilmInfoTab;
class CFolderInfoTab;
class CPictureInfoTab;
class CShelvaraDoc;
class CStorageInfoTab;
class wxNotebook;

/// The properties of one storage or unit: a page for its kind and, for a unit of the
/// category named exactly "Film", "Picture" or "Music", a page of its media information.
/// The names of storages and discs and the description of every item can be edited; OK
/// checks and saves what changed through the document, Cancel saves nothing. The pages
/// are built with the dialog and are the notebook's.
class CPropertiesDlg final : public wxDialog
{
public:
    enum ControlId
    {
        NotebookId = 1026,
    };

    /// id is a StorageID when isStorage, else a UnitID.
    CPropertiesDlg(int id, bool isStorage, CShelvaraDoc& document, wxWindow* parent);

    /// What OK does before the dialog ends: checks the edited texts and saves what
    /// changed. False, after its message, when a name is refused; nothing is saved then.
    bool SaveChanges();

    wxNotebook& GetNotebook() { return *Notebook; }

private:
    void AddStoragePage();
    void AddUnitPage(const UnitRow& unit, const wxString& categoryName);
    void AddMediaPage(const wxString& categoryName);
    bool SaveStorage();
    bool SaveUnit();

    CShelvaraDoc& Document;
    const int ItemId;
    const bool IsStorage;
    /// The kind of the unit as the dialog opened; its page is the one made.
    int UnitKind = UnitType::Storage;
    /// The values read when the dialog opened: OK compares the edited texts with them.
    StorageProperties Storage;
    DiscProperties Disc;
    FolderProperties Folder;
    FileProperties File;
    wxNotebook* Notebook;
    CStorageInfoTab* StoragePage = nullptr;
    CDiscInfoTab* DiscPage = nullptr;
    CFolderInfoTab* FolderPage = nullptr;
    CFileInfoTab* FilePage = nullptr;
};
