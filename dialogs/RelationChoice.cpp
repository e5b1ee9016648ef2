/*
 * Builds the relation list, whose array order fixes the relation each selection index stands for.
 */
#include "dialogs/RelationChoice.h"

#include <wx/choice.h>

wxChoice* CreateRelationChoice(wxWindow* parent, int id)
{
    const wxString relations[] = {"<", "=", ">"};
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, 3, relations);
    choice->SetSelection(0);
    return choice;
}
