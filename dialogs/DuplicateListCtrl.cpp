/*
 * Finds the selected row and reads its id from the item data.
 */
#include "dialogs/DuplicateListCtrl.h"

int CDuplicateListCtrl::GetSelectedItemId() const
{
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? -1 : static_cast<int>(GetItemData(row));
}
