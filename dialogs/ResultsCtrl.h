#pragma once

#include "CatalogueRecords.h"
#include "dialogs/ContextListCtrl.h"

/// The rows of a search: a virtual report list of the columns "Name", "Category", "Type"
/// and "Size", row i showing element i of the rows. Sorting by a column flips the one
/// direction that every results list of the run shares when the column is the one
/// sorted last.
class CResultsCtrl final : public CContextListCtrl
{
public:
    enum Column
    {
        NameColumn = 0,
        CategoryColumn = 1,
        TypeColumn = 2,
        SizeColumn = 3,
    };

    explicit CResultsCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);

    /// Replaces the rows; the caller sets the item count after it.
    void SetRows(const UnitRowList& rows) { Rows = rows; }
    const UnitRowList& GetRows() const { return Rows; }

    /// Sorts the rows by the column's key; the selection stays at its index.
    void SortByColumn(int column);

    /// The UnitID of the selected row; -1 when no row is selected.
    int GetSelectedItemId() const override;

    /// The Type column's text of a unit type; the same in every language.
    static wxString UnitTypeText(int type);

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    UnitRowList Rows;
    int SortColumn = -1;
    /// Shared by every results list of the run and never reset.
    static bool SortAscending;
};
