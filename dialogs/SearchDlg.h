#pragma once

#include "CatalogueRecords.h"

#include <wx/dialog.h>

class CAdvancedSearchTab;
class CBasicSearchTab;
class CResultsCtrl;
class CShelvaraDoc;
class wxButton;
class wxNotebook;

/// The search of the catalogue: the "Basic" and "Advanced" pages of criteria over the
/// list of the units found. Search reads both pages, whichever is showing; Enter in a
/// field or on the list searches too and never closes the dialog. A double click on a
/// result or "Browse to..." ends the dialog with wxID_OK and names the unit to browse
/// to; the caller shows it once the dialog has gone. "Properties" opens the properties
/// of a result over this dialog.
class CSearchDlg final : public wxDialog
{
public:
    enum ControlId
    {
        SearchId = 1008,
        NotebookId = 1009,
        ResultsId = 1013,
    };

    CSearchDlg(CShelvaraDoc& document, wxWindow* parent);

    /// Searches with the criteria of both pages and shows the rows found.
    void RunSearch();
    /// The criteria of both pages, as the next search would use them.
    SearchCriteria GetCriteria() const;

    /// The UnitID chosen with a double click or "Browse to..."; -1 when none was.
    int GetBrowseToId() const { return BrowseToId; }

    CBasicSearchTab& GetBasicPage() { return *BasicPage; }
    CAdvancedSearchTab& GetAdvancedPage() { return *AdvancedPage; }
    CResultsCtrl& GetResults() { return *Results; }

private:
    void BindEvents();
    /// The tab control over the upper half, the results below, the buttons at the bottom.
    void LayOutChildren(const wxSize& client);
    /// Ends the dialog to browse to the selected result; nothing without one.
    void BrowseToSelected();

    CShelvaraDoc& Document;
    wxNotebook* Notebook = nullptr;
    CBasicSearchTab* BasicPage = nullptr;
    CAdvancedSearchTab* AdvancedPage = nullptr;
    CResultsCtrl* Results = nullptr;
    wxButton* SearchButton = nullptr;
    wxButton* CancelButton = nullptr;
    int BrowseToId = -1;
};
