#pragma once

#include <wx/listctrl.h>

class CShelvaraDoc;
class ImageListsHolder;

/// The main window's right pane: the contents of the level selected in the tree. The
/// document's second view.
class CDetailsView : public wxListCtrl
{
public:
    CDetailsView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& imageLists);

    /// Reloads the list from the document's selection.
    void OnUpdate();
    /// Selects the unit's row and scrolls it into view.
    void SelectUnit(int unitId);

private:
    CShelvaraDoc& document;
    ImageListsHolder& imageLists;
};
