/*
 * Keeps the found units in Rows and serves them to a virtual list, which asks OnGetItemText for
 * the text of a cell when it needs it. Sorting therefore just reorders Rows and repaints. The
 * list's item count is separate state, which has to be set to match whenever Rows is replaced.
 * Category names come from the document, so it must be set for them to appear.
 */
#include "dialogs/ResultsCtrl.h"

#include "foundation/FormatSize.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <functional>
#include <wx/intl.h>

bool CResultsCtrl::SortAscending = true;

namespace
{
constexpr int ColumnWidth = 150;

using Less = std::function<bool(const UnitRow&, const UnitRow&)>;

// Categories are ordered by id, not by the name shown, and sizes by number, not by their formatted
// text. An unknown column gives an empty function, on which SortByColumn returns without changing
// anything.
Less KeyLess(int column)
{
    switch (column)
    {
    case CResultsCtrl::NameColumn:
        return [](const UnitRow& a, const UnitRow& b) { return a.Name.CmpNoCase(b.Name) < 0; };
    case CResultsCtrl::CategoryColumn:
        return [](const UnitRow& a, const UnitRow& b) { return a.CategoryId < b.CategoryId; };
    case CResultsCtrl::TypeColumn:
        return [](const UnitRow& a, const UnitRow& b) { return a.Type < b.Type; };
    case CResultsCtrl::SizeColumn:
        return [](const UnitRow& a, const UnitRow& b) { return a.Size < b.Size; };
    default:
        return {};
    }
}
}

CResultsCtrl::CResultsCtrl(wxWindow* parent, wxWindowID id)
    : CContextListCtrl(parent, id, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxBORDER_THEME)
{
    InsertColumn(NameColumn, _("Name"), wxLIST_FORMAT_LEFT, ColumnWidth);
    InsertColumn(CategoryColumn, _("Category"), wxLIST_FORMAT_LEFT, ColumnWidth);
    InsertColumn(TypeColumn, _("Type"), wxLIST_FORMAT_LEFT, ColumnWidth);
    InsertColumn(SizeColumn, _("Size"), wxLIST_FORMAT_LEFT, ColumnWidth);
    SetItemCount(0);
}

void CResultsCtrl::SortByColumn(int column)
{
    const Less less = KeyLess(column);
    if (!less)
        return;
    // From the start, a click on Name sorts ascending and a second one descending; a click on Size
    // after that also sorts descending, because the direction carries over.
    if (column == SortColumn)
        SortAscending = !SortAscending;
    // Descending order swaps the arguments instead of negating the result: equal rows must compare
    // as not less both ways, as std::sort requires. Rows with equal keys may change places.
    if (SortAscending)
        std::sort(Rows.begin(), Rows.end(), less);
    else
        std::sort(Rows.begin(), Rows.end(), [&less](const UnitRow& a, const UnitRow& b) { return less(b, a); });
    SortColumn = column;
    Refresh();
}

int CResultsCtrl::GetSelectedItemId() const
{
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 || row >= static_cast<long>(Rows.size()) ? -1 : Rows[row].Id;
}

wxString CResultsCtrl::UnitTypeText(int type)
{
    switch (type)
    {
    case UnitType::Storage:
        return "Storage";
    case UnitType::Disc:
        return "Disc";
    case UnitType::Folder:
        return "Folder";
    case UnitType::File:
        return "File";
    default:
        return "Error";
    }
}

wxString CResultsCtrl::OnGetItemText(long item, long column) const
{
    // Gives blank text, not an access outside Rows, if the item count is ahead of the rows.
    if (item < 0 || item >= static_cast<long>(Rows.size()))
        return wxString();
    const UnitRow& row = Rows[item];
    switch (column)
    {
    case NameColumn:
        return row.Name;
    case CategoryColumn:
        return GetDocument() == nullptr ? wxString() : GetDocument()->GetCategoryName(row.CategoryId);
    case TypeColumn:
        return UnitTypeText(row.Type);
    case SizeColumn:
        return FormatSize(row.Size);
    default:
        return wxString();
    }
}
