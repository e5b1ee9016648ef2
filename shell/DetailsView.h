#pragma once

#include <wx/listctrl.h>

/// The main window's right pane: the contents of the level selected in the tree.
class CDetailsView : public wxListCtrl
{
public:
    explicit CDetailsView(wxWindow* parent);
};
