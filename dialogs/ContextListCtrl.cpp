/*
 * Turns a right click or the keyboard's menu request into a selection, a popup menu and a command
 * for the top-level window. The right-button handler settles the selection first and lets the
 * event go on, so the menu handler can grey its items from the selected count alone. The command
 * then leaves the list, and that window may call back for the properties, which need a document
 * set beforehand.
 */
#include "dialogs/ContextListCtrl.h"

#include "dialogs/PropertiesDlg.h"
#include "shell/CommandIds.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

namespace
{
/// Where the menu asked for from the keyboard opens, from the list's top-left corner.
const wxPoint KeyboardMenuOffset(5, 5);
}

CContextListCtrl::CContextListCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    Bind(wxEVT_RIGHT_DOWN, &CContextListCtrl::OnRightDown, this);
    // The lambda calls a virtual method, so an override in a derived list runs.
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { OnContextMenu(event); });
}

void CContextListCtrl::OnRightDown(wxMouseEvent& event)
{
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    if (row >= 0)
    {
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    else
    {
        // Each search resumes after the row just cleared, which also covers a list created without
        // wxLC_SINGLE_SEL.
        for (long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected >= 0;
             selected = GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    }
    event.Skip();  // the toolkit then asks for the context menu
}

void CContextListCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    // The event holds screen coordinates, while PopupMenu takes client ones.
    const wxPoint point = event.GetPosition() == wxDefaultPosition ? GetClientRect().GetTopLeft() + KeyboardMenuOffset
                                                                   : ScreenToClient(event.GetPosition());
    wxMenu menu;
    menu.Append(ID_RESULTS_PROPERTIES, _("Properties"));
    menu.Append(ID_RESULTS_BROWSETO, _("Browse to..."));
    if (GetSelectedItemCount() == 0)
    {
        menu.Enable(ID_RESULTS_PROPERTIES, false);
        menu.Enable(ID_RESULTS_BROWSETO, false);
    }
    // The choice goes to the dialog that holds the list, not to the list.
    wxWindow* owner = wxGetTopLevelParent(this);
    menu.Bind(wxEVT_MENU, [owner](wxCommandEvent& command) {
        command.SetEventObject(owner);
        owner->GetEventHandler()->ProcessEvent(command);
    });
    // Returns once the menu has closed, so the local menu outlives its handler.
    PopupMenu(&menu, point);
}

void CContextListCtrl::ShowSelectedProperties()
{
    if (GetSelectedItemCount() != 1 || Document == nullptr)
        return;
    CPropertiesDlg dialog(GetSelectedItemId(), false, *Document, wxGetTopLevelParent(this));
    dialog.ShowModal();
}
