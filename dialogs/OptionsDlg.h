#pragma once

#include <wx/dialog.h>

class CBackupOptionsTab;
class CCategoriesOptionsTab;
class CDuplicatesOptionsTab;
class CGeneralOptionsTab;
class CShelvaraDoc;
class wxNotebook;

/// The program's options on four pages: "General", "Categories", "Duplicates" and
/// "Backup". OK hands the General, Duplicates and Backup pages to the document in one
/// call, which stores and applies them; Cancel, Escape and the close box drop them. The
/// Categories page writes each change to the catalogue at once, which Cancel keeps.
class COptionsDlg final : public wxDialog
{
public:
    enum ControlId
    {
        NotebookId = 1024,
    };

    COptionsDlg(CShelvaraDoc& document, wxWindow* parent);

    /// What OK does before the dialog ends: hands the three pages to the document.
    void ApplyOptions();

    wxNotebook& GetNotebook() { return *Notebook; }

private:
    void FitTabs();
    /// The backup folder can be kept in the settings file; otherwise says so on its page.
    bool CheckBackupPath();

    CShelvaraDoc& Document;
    wxNotebook* Notebook;
    CGeneralOptionsTab* GeneralPage;
    CCategoriesOptionsTab* CategoriesPage;
    CDuplicatesOptionsTab* DuplicatesPage;
    CBackupOptionsTab* BackupPage;
};
