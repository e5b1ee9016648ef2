#pragma once

#include "CatalogueRecords.h"

#include <wx/dialog.h>

class CDuplicateListCtrl;
class CShelvaraDoc;

/// Tells the user that the disc being added looks like discs already catalogued and lists
/// them. ShowModal gives wxID_OK for "Add Anyway" and wxID_CANCEL for "Cancel", Escape,
/// the close box and "Browse to...", after which IsBrowseTo is true and GetSelectedDiscId
/// names the disc to show. "Properties" opens the properties of a listed disc and leaves
/// this dialog as it was.
class CDuplicateDiscDlg final : public wxDialog
{
public:
    enum ControlId
    {
        TextId = 1077,
        ListId = 1078,
    };

    /// The rows show the discs with these UnitIDs, the last one at the top.
    CDuplicateDiscDlg(CShelvaraDoc& document, const UnitIdList& discIds, wxWindow* parent = nullptr);

    bool IsBrowseTo() const { return BrowseTo; }
    /// The UnitID of the disc chosen with "Browse to..."; 0 before.
    int GetSelectedDiscId() const { return SelectedDiscId; }

private:
    void FillRows(CShelvaraDoc& document, const UnitIdList& discIds);
    void OnBrowseTo();

    bool BrowseTo = false;
    int SelectedDiscId = 0;
    CDuplicateListCtrl* List;
};
