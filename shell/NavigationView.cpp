/*
 * Shows the storages and, below them, their discs and folders as a tree, and turns commands, keys,
 * label edits and drags into calls on the document. Children are read late: an item with
 * subfolders starts with a blank placeholder child, and FillItem puts fresh rows in its place when
 * the item expands. Selection changes reach the document through OnSelChanged, so code that moves
 * the selection also changes the document's level. An id alone does not tell a storage from a
 * unit; the item's place directly below the hidden root does. Refills destroy items, so ids are
 * what is kept across document calls.
 */
#include "shell/NavigationView.h"

#include "dialogs/AddLocationDlg.h"
#include "dialogs/AddStorageDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PropertiesDlg.h"
#include "dialogs/SearchDlg.h"
#include "foundation/WindowHelpers.h"
#include "platform/gui/MessageBox.h"
#include "resources/ProductInfo.h"
#include "shell/CommandIds.h"
#include "shell/HelpFile.h"
#include "shell/ImageListsHolder.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <tuple>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace
{
/// The id an item stands for: a StorageID or a UnitID.
class ItemId final : public wxTreeItemData
{
public:
    // The tree owns this data and deletes it with its item. The root and the placeholders are made
    // without any.
    explicit ItemId(int id)
        : Id(id)
    {
    }
    const int Id;
};

const wxPoint DragHotSpot(10, 10);
}

CNavigationView::CNavigationView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& images)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE),
      Document(document),
      Dragger(*this, *this)
{
    // SetImageList leaves the ownership with the holder, which therefore has to outlive this view.
    SetImageList(&images.Small());
    BindEvents();
    // The hidden root has to exist before the first OnUpdate, because FillItem returns at once for
    // an invalid item.
    AddRoot(wxString());
    OnUpdate();
}

void CNavigationView::BindEvents()
{
    Bind(wxEVT_TREE_SEL_CHANGED, &CNavigationView::OnSelChanged, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CNavigationView::OnItemExpandingOrCollapsing, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSING, &CNavigationView::OnItemExpandingOrCollapsing, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &CNavigationView::OnEndLabelEdit, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CNavigationView::OnBeginDrag, this);
    Bind(wxEVT_RIGHT_DOWN, &CNavigationView::OnRightDown, this);
    Bind(wxEVT_CONTEXT_MENU, &CNavigationView::OnContextMenu, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRename(); }, ID_ITEM_RENAME);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDelete(); }, ID_ITEM_DELETE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDelete(); }, ID_KEY_DELETE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEnterKey(); }, ID_KEY_ENTER);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnProperties(); }, ID_ITEM_PROPERTIES);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddStorage(); }, ID_EDIT_ADDSTORAGE);
    // Each kind can be added from the Edit menu and from the context menu, under two ids with the
    // same effect. The handler captures its own copy of the kind, which outlives the loop.
    for (const auto& [edit, item, kind] : {std::tuple(ID_EDIT_ADDDISC, ID_ITEM_ADD_DISC, UnitType::Disc),
                                           std::tuple(ID_EDIT_ADDFOLDER, ID_ITEM_ADD_FOLDER, UnitType::Folder),
                                           std::tuple(ID_EDIT_ADDFILE, ID_ITEM_ADD_FILE, UnitType::File)})
    {
        Bind(wxEVT_MENU, [this, kind = kind](wxCommandEvent&) { AddLocationOfType(kind); }, edit);
        Bind(wxEVT_MENU, [this, kind = kind](wxCommandEvent&) { AddLocationOfType(kind); }, item);
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSearch(); }, ID_EDIT_SEARCH);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCompressDatabase(); }, ID_TOOLS_COMPRESSDATABASE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOptions(); }, ID_TOOLS_OPTIONS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnHelp(); }, ID_HELP);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCheckForUpdates(); }, ID_HELP_CHECKFORUPDATES);
}

// With no selection in the document the whole tree is rebuilt from the storages. Otherwise only
// the children of the selected item are read again, and the other branches keep their state.
void CNavigationView::OnUpdate()
{
    if (Document.IsSelectionEmpty())
        FillItem(GetRootItem());
    else
        FillItem(GetSelectedItem());
}

// Items.

wxTreeItemId CNavigationView::GetSelectedItem() const
{
    // A selected root counts as no selection: SelectAndShow selects the root to clear the
    // selection.
    const wxTreeItemId selected = GetSelection();
    return selected == GetRootItem() ? wxTreeItemId() : selected;
}

int CNavigationView::GetSelectedItemData() const
{
    return GetItemId(GetSelectedItem());
}

// Gives 0 for an invalid item, the root and a placeholder. InsertUnitItem adds no row with id 0,
// so callers can take 0 as "no unit".
int CNavigationView::GetItemId(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    const auto* data = static_cast<const ItemId*>(GetItemData(item));
    return data != nullptr ? data->Id : 0;
}

bool CNavigationView::IsStorageItem(const wxTreeItemId& item) const
{
    return item.IsOk() && item != GetRootItem() && GetItemParent(item) == GetRootItem();
}

bool CNavigationView::IsStorageSelected() const
{
    return IsStorageItem(GetSelectedItem());
}

wxTreeItemId CNavigationView::GetStorageItemOf(const wxTreeItemId& item) const
{
    if (!item.IsOk() || item == GetRootItem())
        return {};
    // The climb ends because every item below the root has a storage among itself and its parents.
    wxTreeItemId storage = item;
    while (!IsStorageItem(storage))
        storage = GetItemParent(storage);
    return storage;
}

wxTreeItemId CNavigationView::GetSelectedStorageItem() const
{
    return GetStorageItemOf(GetSelectedItem());
}

wxTreeItemId CNavigationView::FindStorageItem(int storageId) const
{
    return FindChildItem(GetRootItem(), storageId);
}

// Looks at direct children only, and only at those loaded so far. An id of 0 would match a
// placeholder, so callers need a real id.
wxTreeItemId CNavigationView::FindChildItem(const wxTreeItemId& parent, int id) const
{
    if (!parent.IsOk())
        return {};
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
    {
        if (GetItemId(child) == id)
            return child;
    }
    return {};
}

// Starts below the storages, so a storage with the same number is never taken for the unit. A unit
// under a branch that has not been expanded yet has no item and is not found.
wxTreeItemId CNavigationView::FindUnitItem(int unitId) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId storage = GetFirstChild(GetRootItem(), cookie); storage.IsOk();
         storage = GetNextChild(GetRootItem(), cookie))
    {
        if (const wxTreeItemId found = FindUnitItemBelow(storage, unitId); found.IsOk())
            return found;
    }
    return {};
}

// Depth first through the loaded items: a child is compared before its own children are searched.
wxTreeItemId CNavigationView::FindUnitItemBelow(const wxTreeItemId& parent, int unitId) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
    {
        if (GetItemId(child) == unitId)
            return child;
        if (const wxTreeItemId found = FindUnitItemBelow(child, unitId); found.IsOk())
            return found;
    }
    return {};
}

// An item without children does not count as expanded, whatever state the tree keeps for it.
bool CNavigationView::IsItemExpanded(const wxTreeItemId& item) const
{
    return item.IsOk() && GetChildrenCount(item, false) > 0 && IsExpanded(item);
}

std::vector<wxString> CNavigationView::GetStorageNames() const
{
    std::vector<wxString> names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId storage = GetFirstChild(GetRootItem(), cookie); storage.IsOk();
         storage = GetNextChild(GetRootItem(), cookie))
        names.push_back(GetItemText(storage));
    return names;
}

void CNavigationView::SetStorageItemText(int storageId, const wxString& text)
{
    if (const wxTreeItemId item = FindStorageItem(storageId); item.IsOk())
        SetItemText(item, text);
}

// A unit without an item is passed over; expanding its parent later reads the name from the
// document.
void CNavigationView::SetUnitItemText(int unitId, const wxString& text)
{
    if (const wxTreeItemId item = FindUnitItem(unitId); item.IsOk())
        SetItemText(item, text);
}

void CNavigationView::FillItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    wxTreeItemId parent = item;
    UnitRowList rows;
    if (item == GetRootItem())
    {
        // The highlighted item goes with all the others, so the remembered storage is reset before
        // the rebuild.
        DropHighlightStorage = 0;
        DeleteAllItems();
        // DeleteAllItems takes the root too; the rows need the new one as parent, not the item
        // passed in.
        parent = AddRoot(wxString());
        rows = Document.GetStorages();
    }
    else
    {
        // The selection does not vanish with the children: it moves up to the item.
        if (IsSelectionBelow(item))
            SelectAndShow(item);
        // The item's level decides which query reads its rows, since a storage and a unit are
        // looked up by different calls.
        const int id = GetItemId(item);
        const bool isStorage = IsStorageItem(item);
        DeleteChildren(item);
        rows = isStorage ? Document.GetStorageUnits(id) : Document.GetChildUnits(id);
    }
    for (const UnitRow& row : rows)
        InsertUnitItem(row, parent);
}

void CNavigationView::InsertStorageItem(const UnitRow& row)
{
    // The storage goes where the catalogue lists it, by the order of the settings.
    const UnitRowList storages = Document.GetStorages();
    // The document's list already holds the new storage, so its index there is the number of
    // storages before it. With A and C in the tree and B new, the list A, B, C gives 1, and B goes
    // in front of C. A storage missing from the list goes to the end.
    size_t position = 0;
    while (position < storages.size() && storages[position].Id != row.Id)
        ++position;
    const int icon = Document.GetUnitIconIndex(row);
    InsertItem(GetRootItem(), std::min(position, GetChildrenCount(GetRootItem(), false)), row.Name, icon, icon,
               new ItemId(row.Id));
}

void CNavigationView::InsertUnitItem(const UnitRow& row, const wxTreeItemId& parent)
{
    // Files have no place in the tree; the row of a unit that was not found, with id 0, is dropped
    // as well.
    if (row.Type == UnitType::File || row.Id == 0 || !parent.IsOk())
        return;
    const int icon = Document.GetUnitIconIndex(row);
    const wxTreeItemId item = AppendItem(parent, row.Name, icon, icon, new ItemId(row.Id));
    // Its children are read when it expands; the placeholder gives it its button.
    if (row.HasSubfolders)
        AppendItem(item, wxString());
}

void CNavigationView::ExpandPath(const UnitIdList& path)
{
    if (path.empty())
        return;
    wxTreeItemId item = FindStorageItem(path.front());
    if (!item.IsOk())
        return;
    // Expanding comes before the search for the next id, because it is what loads the children.
    // For the path 3, 10, 12 storage 3 is expanded, then 10 is found and expanded, then 12 is
    // looked for below 10. If 12 is a file it has no item, and 10 is selected instead.
    Expand(item);
    for (auto id = path.begin() + 1; id != path.end(); ++id)
    {
        const wxTreeItemId child = FindChildItem(item, *id);
        if (!child.IsOk())
            break;
        item = child;
        Expand(item);
    }
    SelectAndShow(item);
}

void CNavigationView::ExpandSelectedAndSelectChild(int unitId)
{
    const wxTreeItemId selected = GetSelectedItem();
    if (!selected.IsOk())
        return;
    // Until the item is expanded it may hold just the placeholder, and the child would not be
    // found.
    Expand(selected);
    if (const wxTreeItemId child = FindChildItem(selected, unitId); child.IsOk())
        SelectAndShow(child);
}

bool CNavigationView::CheckStoragesExist()
{
    wxTreeItemIdValue cookie;
    if (GetFirstChild(GetRootItem(), cookie).IsOk())
        return true;
    ShowMessageBox(_("You should create storage first"), MessageButtons::Ok, MessageIcon::Exclamation, this);
    return false;
}

// Brings the tree in line after the add dialog. What is needed depends on the storage: an expanded
// one gets the new item at its end, a collapsed one with children needs nothing, and a childless
// one gets its first expand button.
void CNavigationView::ShowAddedUnit()
{
    const UnitRow row = Document.GetLastAddedUnit();
    const wxTreeItemId storage = FindStorageItem(Document.GetAddStorageId());
    if (!storage.IsOk() || row.Id == 0)
        return;
    if (ItemHasChildren(storage))
    {
        // A collapsed storage reads its children again when it expands.
        if (IsItemExpanded(storage))
            InsertUnitItem(row, storage);
    }
    else if (row.Type != UnitType::File)
    {
        // Only a placeholder is added, and the storage is left collapsed, so that expanding it
        // reads the real children.
        AppendItem(storage, wxString());
        Collapse(storage);
        Refresh();
    }
}

// Dropping a dragged unit.

void CNavigationView::HighlightDropTarget(const wxTreeItemId& item)
{
    const wxTreeItemId storage = GetStorageItemOf(item);
    const int storageId = GetItemId(storage);
    if (storageId == DropHighlightStorage)
        return;
    // The earlier storage is found by its id, so a rebuilt tree does not leave a stale item here.
    if (const wxTreeItemId previous = FindStorageItem(DropHighlightStorage); previous.IsOk())
        SetItemDropHighlight(previous, false);
    DropHighlightStorage = storageId;
    if (storage.IsOk())
        SetItemDropHighlight(storage, true);
}

void CNavigationView::MoveUnitToStorage(const wxTreeItemId& dropItem, int unitId)
{
    // The mark is removed first, so it also goes when the drop misses every item or changes
    // nothing.
    HighlightDropTarget({});
    if (!dropItem.IsOk())
        return;
    const int targetId = GetItemId(GetStorageItemOf(dropItem));
    const int sourceId = Document.GetStorageOfUnit(unitId);
    if (sourceId == targetId)
        return;
    Document.MoveUnit(unitId, targetId);

    // Items are looked up again after each call: a refresh may have rebuilt them.
    if (const wxTreeItemId source = FindStorageItem(sourceId); IsItemExpanded(source))
    {
        if (const wxTreeItemId moved = FindChildItem(source, unitId); moved.IsOk())
            Delete(moved);
    }
    const UnitRow row = Document.GetUnit(unitId);
    const wxTreeItemId target = FindStorageItem(targetId);
    if (!target.IsOk())
        return;
    // Inserting comes before expanding: a target without children could not be expanded. If it was
    // collapsed, expanding refills it and replaces this item with the one read from the document;
    // if it was expanded already, this item stays. A file adds no item.
    InsertUnitItem(row, target);
    Expand(target);
    // Selecting an item that is already selected would send no change event, so the document is
    // told directly.
    if (GetSelectedItem() == target)
        Document.SelectItem(targetId, true);  // the list shows the target: it shows the unit now
    else
        SelectAndShow(target);
}

// Commands.

void CNavigationView::OnRename()
{
    if (const wxTreeItemId item = GetSelectedItem(); item.IsOk())
        EditLabel(item);
}

void CNavigationView::OnDelete()
{
    // The accelerator takes the key from the label's edit: it deletes there.
    if (wxTextCtrl* edit = GetEditControl())
    {
        DeleteInEdit(*edit);
        return;
    }
    const wxTreeItemId item = GetSelectedItem();
    if (!item.IsOk())
        return;
    const bool isStorage = IsStorageItem(item);
    const int id = GetItemId(item);
    // A false result leaves the tree as it is. After a deletion the item is looked up again by its
    // id, since the document's work may have refreshed the tree.
    if (!Document.DeleteItem(DocumentWindow::View::Navigation, GetItemText(item), id, isStorage))
        return;
    if (const wxTreeItemId deleted = isStorage ? FindStorageItem(id) : FindUnitItem(id); deleted.IsOk())
        DeleteTreeItem(deleted);
}

void CNavigationView::OnEnterKey()
{
    // Enter ends a label edit and keeps the text, which then arrives in OnEndLabelEdit. Without an
    // edit it does nothing here.
    if (GetEditControl() != nullptr)
        EndEditLabel(GetSelection(), false);
}

void CNavigationView::OnAddStorage()
{
    CAddStorageDlg dialog(GetStorageNames(), wxGetTopLevelParent(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    UnitRow storage;
    storage.Id = Document.AddStorage(dialog.GetStorageName(), dialog.GetStorageNotes());
    storage.Name = dialog.GetStorageName();
    storage.Type = UnitType::Storage;
    // An id of 0 means that no storage was added, so the tree gets no item.
    if (storage.Id != 0)
        InsertStorageItem(storage);
}

void CNavigationView::AddLocationOfType(int kind)
{
    if (!CheckStoragesExist())
        return;
    // The storage above the selected item, at whatever depth, is passed to the dialog; -1 tells it
    // that nothing is selected.
    const wxTreeItemId storage = GetSelectedStorageItem();
    CAddLocationDlg dialog(kind, storage.IsOk() ? GetItemId(storage) : -1, Document, wxGetTopLevelParent(this));
    if (dialog.ShowModal() == wxID_OK)
        ShowAddedUnit();
}

void CNavigationView::OnProperties()
{
    const wxTreeItemId item = GetSelectedItem();
    if (!item.IsOk())
        return;
    CPropertiesDlg dialog(GetItemId(item), IsStorageItem(item), Document, wxGetTopLevelParent(this));
    dialog.ShowModal();
}

void CNavigationView::OnSearch()
{
    int unitId = -1;
    {
        CSearchDlg dialog(Document, wxGetTopLevelParent(this));
        if (dialog.ShowModal() == wxID_OK)
            unitId = dialog.GetBrowseToId();
    }
    // Only now is the main window enabled again, so the list can take the focus.
    if (unitId >= 0)
        Document.BrowseTo(unitId);
}

// Events.

void CNavigationView::OnSelChanged(wxTreeEvent& event)
{
    // Selecting the hidden root reports -1 to the document, its sign for an empty selection.
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == GetRootItem())
        Document.SelectItem(-1, false);
    else
        Document.SelectItem(GetItemId(item), IsStorageItem(item));
}

// Runs before the item opens or closes, so an expanding item shows fresh rows. On collapsing, the
// refill drops the deeper levels loaded so far and moves a selection among them up to the item.
void CNavigationView::OnItemExpandingOrCollapsing(wxTreeEvent& event)
{
    FillItem(event.GetItem());
}

void CNavigationView::OnEndLabelEdit(wxTreeEvent& event)
{
    if (event.IsEditCancelled())
        return;
    // The view sets the label itself once the edit has ended and the document has
    // renamed, so no refresh can pull the item from under the edit.
    event.Veto();
    const wxTreeItemId item = event.GetItem();
    const wxString text = event.GetLabel();
    if (text == GetItemText(item))
        return;
    // The deferred call takes the id and the kind rather than the item, which may no longer exist
    // when it runs.
    CallAfter([this, isStorage = IsStorageItem(item), id = GetItemId(item), text] { ApplyLabel(isStorage, id, text); });
}

void CNavigationView::ApplyLabel(bool isStorage, int id, const wxString& text)
{
    if (isStorage)
    {
        std::vector<wxString> names;
        for (const UnitRow& storage : Document.GetStorages())
            names.push_back(storage.Name);
        // A refused name needs no undoing: the edit was vetoed, so the item still shows its old
        // text. The same holds for an empty unit name below.
        if (!CheckStorageName(text, names, this))
            return;
        Document.RenameStorage(id, text);
        SetStorageItemText(id, text);
        return;
    }
    if (text.empty())
    {
        ShowMessageBox(_("Please set disc name."), MessageButtons::Ok, MessageIcon::Exclamation, this);
        return;
    }
    Document.RenameUnit(DocumentWindow::View::Navigation, id, text);
    SetUnitItemText(id, text);
}

void CNavigationView::OnBeginDrag(wxTreeEvent& event)
{
    // Only a unit that lies directly in a storage moves to another one. The tree goes on
    // telling of drags while one is under way.
    const wxTreeItemId item = event.GetItem();
    const int id = GetItemId(item);
    // The cheap tests come first; the document is asked only for a unit item. The event is never
    // allowed, so the tree does not begin a drag of its own beside the Dragger's.
    if (Dragger.IsDragging() || id == 0 || IsStorageItem(item))
        return;
    const int icon = GetItemImage(item);
    const wxBitmap picture = icon >= 0 ? GetImageList()->GetBitmap(icon) : wxBitmap();
    const wxString name = GetItemText(item);
    if (Document.IsTopLevelUnit(id))
        Dragger.Start(id, picture, name, event.GetPoint(), DragHotSpot);
}

void CNavigationView::OnRightDown(wxMouseEvent& event)
{
    // The press itself does not reach the tree, which would select on its own. The pane
    // becomes the active one, as any click makes it, so the keys act on what was clicked.
    SetFocus();
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    const bool onItem = item.IsOk() && (flags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMSTATEICON)) != 0;
    // The menu's commands work on the selection, so the clicked item has to be selected before the
    // menu opens.
    if (onItem)
        SelectItem(item);
    ShowContextMenu(onItem ? item : wxTreeItemId(), event.GetPosition());
}

void CNavigationView::OnContextMenu(wxContextMenuEvent&)
{
    // The menu key: the selected item's menu below its label.
    const wxTreeItemId item = GetSelectedItem();
    wxRect label;
    const bool shown = item.IsOk() && GetBoundingRect(item, label, true);
    ShowContextMenu(item, shown ? label.GetBottomLeft() : wxPoint(0, 0));
}

void CNavigationView::ShowContextMenu(const wxTreeItemId& item, const wxPoint& point)
{
    // The menu can live on the stack because PopupMenu returns only after it has closed. The
    // submenu belongs to the menu once appended.
    wxMenu menu;
    if (!item.IsOk())
    {
        menu.Append(ID_EDIT_ADDSTORAGE, _("Add Storage"));
        menu.Append(ID_EDIT_ADDDISC, _("Add Disc"));
        menu.Append(ID_EDIT_ADDFOLDER, _("Add Folder"));
        menu.Append(ID_EDIT_ADDFILE, _("Add File"));
        PopupMenu(&menu, point);
        return;
    }
    menu.Append(ID_ITEM_RENAME, _("Rename"));
    menu.Append(ID_ITEM_DELETE, _("Delete"));
    menu.Append(ID_ITEM_PROPERTIES, _("Properties"));
    menu.AppendSeparator();
    auto* add = new wxMenu;
    add->Append(ID_ITEM_ADD_DISC, _("Disc"));
    add->Append(ID_ITEM_ADD_FOLDER, _("Folder"));
    add->Append(ID_ITEM_ADD_FILE, _("File"));
    menu.AppendSubMenu(add, _("Add"));
    // Units go into storages only, and a folder keeps the name it was added with.
    if (!IsStorageItem(item))
    {
        // Enable also finds items inside submenus, so the three add commands are reached through
        // the outer menu.
        for (int id : {ID_ITEM_ADD_DISC, ID_ITEM_ADD_FOLDER, ID_ITEM_ADD_FILE})
            menu.Enable(id, false);
        if (Document.GetUnit(GetItemId(item)).Type == UnitType::Folder)
            menu.Enable(ID_ITEM_RENAME, false);
    }
    PopupMenu(&menu, point);
}

// Helpers.

void CNavigationView::SelectAndShow(const wxTreeItemId& item)
{
    if (!item.IsOk() || item == GetRootItem())
    {
        SelectItem(GetRootItem());
        return;
    }
    SelectItem(item);
    EnsureVisible(item);
}

void CNavigationView::DeleteTreeItem(const wxTreeItemId& item)
{
    // As the native tree does: the next sibling, else the parent unit, else the previous
    // sibling takes the selection; with none of them nothing is selected.
    wxTreeItemId next;
    // The successor is chosen before Delete, while the item still has its neighbours. With
    // storages A, B and C, deleting C selects B; deleting a folder's last child selects the
    // folder, even when other children stand before it. A selection outside the deleted branch is
    // left alone.
    if (GetSelection() == item || IsSelectionBelow(item))
    {
        next = GetNextSibling(item);
        if (!next.IsOk() && !IsStorageItem(item))
            next = GetItemParent(item);
        if (!next.IsOk())
            next = GetPrevSibling(item);
        if (!next.IsOk())
            next = GetRootItem();
    }
    Delete(item);
    if (next.IsOk())
        SelectAndShow(next);
}

// Tests for a true ancestor: the item itself does not count as being below itself. The climb ends
// at the root, which has no parent.
bool CNavigationView::IsSelectionBelow(const wxTreeItemId& item) const
{
    const wxTreeItemId selected = GetSelection();
    if (!selected.IsOk())
        return false;
    for (wxTreeItemId parent = GetItemParent(selected); parent.IsOk(); parent = GetItemParent(parent))
    {
        if (parent == item)
            return true;
    }
    return false;
}

// Commands that leave the catalogue's data.

void CNavigationView::OnCompressDatabase()
{
    if (ShowMessageBox(_("Database compression is needed only after you delete large volumes of information from "
                         "database.\nWould you like to proceed?"),
                       MessageButtons::YesNo, MessageIcon::Question, this) == MessageAnswer::Yes)
        Document.Compress();
}

void CNavigationView::OnOptions()
{
    COptionsDlg dialog(Document, wxGetTopLevelParent(this));
    dialog.ShowModal();
}

void CNavigationView::OnHelp()
{
    HelpFile::Open();
}

void CNavigationView::OnCheckForUpdates()
{
    // Just opens the program's web page in the browser; no version is compared here.
    wxLaunchDefaultBrowser(ProductInfo::WebPageAddress);
}
