#pragma once

#include "CatalogueRecords.h"

#include <wx/treectrl.h>

class CShelvaraDoc;
class ImageListsHolder;

/// The main window's left pane: the tree of the catalogue's storages with their discs
/// and folders. The document's first view.
class CNavigationView : public wxTreeCtrl
{
public:
    CNavigationView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& imageLists);

    /// Reloads the tree from the document.
    void OnUpdate();
    /// The text of the storage's item.
    void SetStorageItemText(int storageId, const wxString& text);
    /// The text of the unit's item, when the tree shows it.
    void SetUnitItemText(int unitId, const wxString& text);
    /// The id of the selected item; 0 when nothing is selected.
    int GetSelectedItemData() const;
    /// Expands the tree from the storage (the path's first id) down through the units that
    /// follow and selects the last item found.
    void ExpandPath(const UnitIdList& path);

private:
    CShelvaraDoc& document;
    ImageListsHolder& imageLists;
};
