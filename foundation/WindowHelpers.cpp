/*
 * Small helpers that read and change the state of dialog controls.
 */
#include "foundation/WindowHelpers.h"

#include "dialogs/HyperLink.h"
#include "foundation/ValueTexts.h"
#include "resources/ProductInfo.h"

#include <wx/listctrl.h>
#include <wx/textctrl.h>

void DeleteInEdit(wxTextCtrl& edit)
{
    long start = 0;
    long end = 0;
    edit.GetSelection(&start, &end);
    if (start != end)
    {
        edit.Remove(start, end);
        return;
    }
    // With the caret at the end of the text there is nothing to delete.
    if (end < edit.GetLastPosition())
    {
        edit.Remove(end, end + 1);
        // Both ends are equal here, so this selects nothing and only puts the caret back.
        edit.SetSelection(start, end);
    }
}

int GetWindowInt(const wxWindow& window)
{
    // wxTextEntry is not derived from wxWindow, so only a run-time cast can find it in the
    // window's actual class.
    const auto* entry = dynamic_cast<const wxTextEntry*>(&window);
    return TextToInt(entry != nullptr ? entry->GetValue() : window.GetLabel());
}

char GetRelationChar(int index)
{
    switch (index)
    {
    case 1:
        return '=';
    case 2:
        return '>';
    default:
        return '<';
    }
}

long GetLastSelectedItem(const wxListCtrl& list)
{
    long last = -1;
    // Each search starts after the given row, and -1 starts before the first, so the final hit has
    // the highest index.
    for (long item = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = list.GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        last = item;
    return last;
}

void AttachHyperLink(wxWindow* dialog, CHyperLink& link, int id)
{
    link.AttachToDlgItem(dialog, id, ProductInfo::LinkAddress(id));
}
