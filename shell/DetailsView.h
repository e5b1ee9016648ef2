#pragma once

#include "CatalogueRecords.h"
#include "platform/gui/VirtualItemView.h"
#include "shell/UnitDragger.h"

class CNavigationView;
class CShelvaraDoc;
class ImageListsHolder;

/// The main window's right pane: the discs, folders and files lying directly in the level
/// selected in the tree, in the document's order, as large icons, small icons or a list.
/// It opens, renames (discs only), deletes and recategorises (files) its rows, and drags
/// a unit that lies directly in a storage onto the tree. Item i of the view is element
/// i of the rows.
class CDetailsView : public VirtualItemView
{
public:
    /// How the rows are shown; icons after every start.
    using Style = VirtualItemView::Layout;

    CDetailsView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& images, CNavigationView& navigation);

    /// Reloads the rows of the document's selection.
    void OnUpdate();
    /// Selects the unit's row, scrolled into view, and takes the focus; with no such row
    /// nothing is selected.
    void SelectUnit(int unitId);

    CNavigationView& GetNavigationView() { return Navigation; }
    const UnitRowList& GetRows() const { return Rows; }
    Style GetViewStyle() const { return GetLayout(); }
    void SetViewStyle(Style style);

    /// A disc or folder row: the tree and the list go down into it; a file row: the
    /// Properties command.
    void OpenSelectedItem();

    // Commands.

    /// Starts editing the selected row's label.
    void OnRename();
    /// Deletes in the label being edited, else deletes the selected row's unit after asking.
    void OnDelete();
    /// Ends the label being edited, keeping the typed text; else opens the selected row.
    void OnEnterKey();
    /// Opens the properties of the selected row's unit.
    void OnProperties();
    /// Asks whether every file with the selected file's extension changes too, then moves
    /// the file (or them) to the category.
    void ChangeCategory(int categoryId);

protected:
    wxString OnGetItemText(long item) const override;
    int OnGetItemImage(long item) const override;

private:
    void BindEvents();
    void OnEndLabelEdit(wxListEvent& event);
    void ApplyLabel(int unitId, const wxString& text);
    void OnBeginDrag(wxListEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCategoryCommand(wxCommandEvent& event);

    /// The selected row; -1 when none.
    long GetSelectedRow() const;
    /// The row of the unit; -1 when none.
    long FindRow(int unitId) const;

    CShelvaraDoc& Document;
    ImageListsHolder& Images;
    CNavigationView& Navigation;
    UnitRowList Rows;
    UnitDragger Dragger;
};
