#pragma once

#include <wx/treectrl.h>

/// The main window's left pane: the tree of the catalogue's storages with their discs
/// and folders.
class CNavigationView : public wxTreeCtrl
{
public:
    explicit CNavigationView(wxWindow* parent);
};
