#pragma once

#include <wx/listbase.h>
#include <wx/string.h>
#include <wx/window.h>

class wxDC;
class wxImageList;
class wxTextCtrl;

/// A view of many items, each a picture and a name, that holds nothing per item: it knows
/// only how many there are and asks for the text and image of each cell it draws, so its
/// cost follows the cells on screen, not the items. Three layouts:
///   Icons       large images with the name centred below (two lines at most), flowing
///               left to right then down, scrolled vertically;
///   SmallIcons  small images with the name beside them, flowing the same way;
///   List        small images with the name beside them, in columns top to bottom,
///               scrolled horizontally.
/// Single selection, moved with the mouse and the keyboard (arrows, Home/End, Page keys,
/// a letter for the next item starting with it). It sends the list control's events:
/// wxEVT_LIST_ITEM_ACTIVATED (a double click, Enter), wxEVT_LIST_BEGIN_DRAG (the left
/// button dragged from an item) and wxEVT_LIST_END_LABEL_EDIT (an in-place edit ended,
/// cancelled or not, once).
class VirtualItemView : public wxWindow
{
public:
    enum class Layout
    {
        Icons,
        SmallIcons,
        List,
    };

    /// The parts of an item's cell.
    enum class ItemPart
    {
        Bounds,
        Icon,
        Label,
    };

    VirtualItemView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~VirtualItemView() override;

    /// The images of the Icons layout and of the other two; the view does not own them.
    void SetImageLists(wxImageList* large, wxImageList* small);
    Layout GetLayout() const { return ItemLayout; }
    /// Lays the items out afresh; the selection stays and is scrolled into view.
    void SetLayout(Layout layout);

    long GetItemCount() const { return ItemCount; }
    /// Sets the number of items, ends an edit, clears the selection and scrolls to the top.
    void SetItemCount(long count);
    /// The item's text as the view draws it.
    wxString GetItemText(long item) const { return OnGetItemText(item); }
    /// The item's index in the image lists as the view draws it; -1 for none.
    int GetItemImage(long item) const { return OnGetItemImage(item); }
    /// Removes the item, the ones after it moving up; the view stays where it was.
    void DeleteItem(long item);

    /// The selected item; -1 when none.
    long GetSelection() const { return Selected; }
    /// Selects the item; -1, or no such item, selects none.
    void SelectItem(long item);
    /// Scrolls the least that shows the whole cell of the item.
    void EnsureVisible(long item);

    /// The item at the point of the client area; -1 over no item.
    long HitTest(const wxPoint& point) const;
    /// The part of the item's cell in client coordinates; false for no such item.
    bool GetItemRect(long item, wxRect& rect, ItemPart part = ItemPart::Bounds) const;

    /// Starts editing the item's label in place with its text; Enter or focus loss keeps
    /// the typed text, Esc cancels.
    void EditLabel(long item);
    /// The edit of the label; null when no label is being edited.
    wxTextCtrl* GetEditControl() const { return Edit; }
    /// Ends the edit under way, if any, sending its end once.
    void EndEditLabel(bool cancel);

protected:
    virtual wxString OnGetItemText(long item) const = 0;
    /// The index in the image lists; -1 for none.
    virtual int OnGetItemImage(long item) const = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);

    void DrawItem(wxDC& dc, long item, bool focused) const;
    /// The cell's size in the current layout, from the font and the images.
    wxSize CellSize() const;
    wxImageList* Images() const;
    wxSize ImageSize() const;
    /// Cells across a line of the flow (Icons, SmallIcons) or down a column (List).
    long CellsPerLine() const;
    long LineCount() const;
    /// The extent of the content along the scrolling direction, in pixels.
    int ContentExtent() const;
    int ClientExtent() const;
    int ScrollOrientation() const;
    /// Scrolls to the offset, kept within the content.
    void ScrollTo(int offset);
    void UpdateScrollbars();
    /// The item the key moves the selection to from the selected one.
    long KeyTarget(int keyCode) const;
    void SendListEvent(wxEventType type, long item, const wxPoint& point = wxDefaultPosition);
    /// Where the edit of the edited item's label goes, for the text it holds.
    wxRect EditRect(const wxString& text) const;
    void FinishEdit(bool cancel);

    Layout ItemLayout = Layout::Icons;
    wxImageList* LargeImages = nullptr;
    wxImageList* SmallImages = nullptr;
    long ItemCount = 0;
    long Selected = -1;
    int Offset = 0;         ///< pixels scrolled along the scrolling direction
    long PressedItem = -1;  ///< the item under a left press that may become a drag
    wxPoint PressPoint;
    wxTextCtrl* Edit = nullptr;
    long EditedItem = -1;
};
