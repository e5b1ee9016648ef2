#pragma once

#include "CatalogueRecords.h"
#include "shell/UnitDragger.h"

#include <vector>
#include <wx/menu.h>
#include <wx/treectrl.h>

class CShelvaraDoc;
class ImageListsHolder;

/// The main window's left pane: the catalogue's storages with their discs and folders
/// below them (files are never items), read from the document as items expand. Its
/// selection is the document's selection, which the details list shows. It renames and
/// deletes items, shows the tree's context menus and takes the units dropped on it.
///
/// Storages are the top-level items, their data the StorageID; every other item's data
/// is its UnitID. An item whose unit has subfolders holds one placeholder child (data 0)
/// until it expands. The toolkit's root item stays hidden and stands for "no item".
class CNavigationView : public wxTreeCtrl
{
public:
    CNavigationView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& images);

    /// Reloads from the document: the whole tree when nothing is selected (a catalogue
    /// was loaded), else the children of the selected item.
    void OnUpdate();

    // Items.

    /// The selected item; invalid when none.
    wxTreeItemId GetSelectedItem() const;
    /// The data of the selected item; 0 when nothing is selected.
    int GetSelectedItemData() const;
    /// The StorageID of a storage item, the UnitID of any other; 0 for a placeholder.
    int GetItemId(const wxTreeItemId& item) const;
    bool IsStorageItem(const wxTreeItemId& item) const;
    bool IsStorageSelected() const;
    /// The item itself when it is a storage item, else the storage item above it.
    wxTreeItemId GetStorageItemOf(const wxTreeItemId& item) const;
    /// The storage item of the selection; invalid when nothing is selected.
    wxTreeItemId GetSelectedStorageItem() const;
    wxTreeItemId FindStorageItem(int storageId) const;
    /// The first child of the parent with the id; invalid when none.
    wxTreeItemId FindChildItem(const wxTreeItemId& parent, int id) const;
    /// The item that shows the unit, at whatever depth the tree has read it.
    wxTreeItemId FindUnitItem(int unitId) const;
    /// The item shows its children.
    bool IsItemExpanded(const wxTreeItemId& item) const;
    /// The names of the storage items, first to last.
    std::vector<wxString> GetStorageNames() const;
    void SetStorageItemText(int storageId, const wxString& text);
    /// The text of the item that shows the unit, when the tree shows it.
    void SetUnitItemText(int unitId, const wxString& text);

    /// Deletes the item's children and reads them again (every storage for the root).
    void FillItem(const wxTreeItemId& item);
    /// Inserts a new storage's item among the storages where the catalogue lists it.
    void InsertStorageItem(const UnitRow& row);
    /// Appends the row's item under the parent; a file is skipped.
    void InsertUnitItem(const UnitRow& row, const wxTreeItemId& parent);

    /// Expands the storage (the path's first id), then each unit of the path in turn, and
    /// selects the last item found. A missing storage changes nothing.
    void ExpandPath(const UnitIdList& path);
    /// Expands the selected item and selects its child with the unit's id.
    void ExpandSelectedAndSelectChild(int unitId);
    /// False, with the message "You should create storage first", when there is no storage.
    bool CheckStoragesExist();
    /// After an add: the document's last added unit under the storage it went into.
    void ShowAddedUnit();

    // Dropping a dragged unit.

    /// Highlights the storage of the item as the drop target; an invalid item clears it.
    void HighlightDropTarget(const wxTreeItemId& item);
    /// The StorageID shown as the drop target; 0 for none.
    int GetDropHighlightStorage() const { return DropHighlightStorage; }
    /// Moves the unit to the storage of the item it was dropped on.
    void MoveUnitToStorage(const wxTreeItemId& dropItem, int unitId);

    // Commands.

    /// Starts editing the selected item's label.
    void OnRename();
    /// Deletes in the label being edited, else deletes the selected item after asking.
    void OnDelete();
    /// Ends the label being edited, keeping the typed text.
    void OnEnterKey();
    /// Asks for a new storage and adds it, with its item neither selected nor expanded.
    void OnAddStorage();
    /// Adds a disc, folder or file (a UnitType) through the add dialog, with the storage
    /// of the selection preselected, and shows the new unit.
    void AddLocationOfType(int kind);
    /// Opens the properties of the selected storage or unit.
    void OnProperties();
    /// Opens the search; a result chosen there is then shown in the views.
    void OnSearch();
    /// Asks, then compacts the catalogue.
    void OnCompressDatabase();
    /// Opens the options dialog.
    void OnOptions();
    /// Opens the user guide.
    void OnHelp();
    /// Opens the product web page.
    void OnCheckForUpdates();

private:
    void BindEvents();
    void OnSelChanged(wxTreeEvent& event);
    void OnItemExpandingOrCollapsing(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    /// Checks the new text and renames; the item is looked up again by its id.
    void ApplyLabel(bool isStorage, int id, const wxString& text);
    void OnBeginDrag(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void ShowContextMenu(const wxTreeItemId& item, const wxPoint& point);

    /// Selects the item (the root: nothing) and scrolls it into view.
    void SelectAndShow(const wxTreeItemId& item);
    /// Deletes the item; when the selection lay in it, a neighbour is selected.
    void DeleteTreeItem(const wxTreeItemId& item);
    /// The selection lies in the item's subtree, not on the item itself.
    bool IsSelectionBelow(const wxTreeItemId& item) const;
    wxTreeItemId FindUnitItemBelow(const wxTreeItemId& parent, int unitId) const;

    CShelvaraDoc& Document;
    UnitDragger Dragger;
    int DropHighlightStorage = 0;
};
