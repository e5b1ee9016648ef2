#include "foundation/WindowHelpers.h"

#include "dialogs/HyperLink.h"
#include "resources/ProductInfo.h"

#include <algorithm>
#include <climits>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace
{
bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

int ParseLeadingInt(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && IsBlank(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    long long value = 0;
    for (; it != text.end() && IsDigit(*it); ++it)
    {
        value = value * 10 + (static_cast<int>((*it).GetValue()) - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}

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
    if (end < edit.GetLastPosition())
    {
        edit.Remove(end, end + 1);
        edit.SetSelection(start, end);
    }
}

int GetWindowInt(const wxWindow& window)
{
    const auto* entry = dynamic_cast<const wxTextEntry*>(&window);
    return ParseLeadingInt(entry != nullptr ? entry->GetValue() : window.GetLabel());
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
    for (long item = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = list.GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        last = item;
    return last;
}

void AttachHyperLink(wxWindow* dialog, CHyperLink& link, int id)
{
    link.AttachToDlgItem(dialog, id, ProductInfo::LinkAddress(id));
}
