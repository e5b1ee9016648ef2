#pragma once

#include <wx/listctrl.h>

class CShelvaraDoc;

/// A report list of units with the "Properties" and "Browse to..." context menu. The
/// list does not handle the two commands (ID_RESULTS_PROPERTIES, ID_RESULTS_BROWSETO):
/// they go to the dialog that holds it, which calls ShowSelectedProperties or asks for
/// GetSelectedItemId. What a row's id is, the derived list decides.
class CContextListCtrl : public wxListCtrl
{
public:
    explicit CContextListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY,
                              long style = wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME);

    /// The document that the properties of a row are read from; not owned.
    void SetDocument(CShelvaraDoc* document) { Document = document; }

    /// The id of the selected row's unit; asked only while exactly one row is selected.
    virtual int GetSelectedItemId() const = 0;

    /// Opens the properties of the selected row's unit, over the dialog that holds the
    /// list; nothing unless exactly one row is selected.
    void ShowSelectedProperties();

protected:
    CShelvaraDoc* GetDocument() const { return Document; }

    /// Pops the menu up at the event's point, or, asked from the keyboard, 5 pixels right
    /// of and below the list's top-left corner; both items are grey while no row is
    /// selected.
    virtual void OnContextMenu(wxContextMenuEvent& event);

private:
    /// A right click selects the row under the cursor and clears the selection on empty
    /// space, so the menu never acts on a row the user did not click.
    void OnRightDown(wxMouseEvent& event);

    CShelvaraDoc* Document = nullptr;
};
