/*
 * Draws a scrollable list whose items it does not hold: OnGetItemText and OnGetItemImage are asked
 * whenever a name or picture is needed. Items fill lines of CellsPerLine() cells; in Layout::List
 * a line is a column and the view scrolls sideways, otherwise it is a row and the view scrolls
 * down. Offset, the scroll position in pixels along that direction, is shared by painting, hit
 * testing and label editing. Changes of count, layout, images or size go through UpdateScrollbars,
 * which brings Offset back into range. Mouse and keys end in a selection, a scroll or a
 * wxListEvent.
 */
#include "platform/gui/VirtualItemView.h"

#include "platform/gui/LabelText.h"

#include <algorithm>
#include <climits>
#include <vector>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace
{
constexpr int Pad = 4;      ///< space around a cell's content
constexpr int Gap = 4;      ///< between the image and the name
constexpr int TextPad = 2;  ///< around a name inside its highlight
constexpr int WheelLines = 3;

// Callers multiply in 64 bits and narrow here, so a very long list stops at INT_MAX instead of
// overflowing to a negative position.
int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}
}

VirtualItemView::VirtualItemView(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxVSCROLL | wxHSCROLL)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style, which also leaves the whole background to
    // OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
    Bind(wxEVT_PAINT, &VirtualItemView::OnPaint, this);
    Bind(wxEVT_SIZE, &VirtualItemView::OnSize, this);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &VirtualItemView::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &VirtualItemView::OnMouseWheel, this);
    Bind(wxEVT_LEFT_DOWN, &VirtualItemView::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &VirtualItemView::OnLeftDoubleClick, this);
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        // The press is over, so later motion starts no drag.
        PressedItem = -1;
        event.Skip();
    });
    Bind(wxEVT_MOTION, &VirtualItemView::OnMotion, this);
    Bind(wxEVT_KEY_DOWN, &VirtualItemView::OnKeyDown, this);
    Bind(wxEVT_CHAR, &VirtualItemView::OnChar, this);
    // The selection is drawn in the theme's colours of a focused or an unfocused list.
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS})
        Bind(type, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
}

VirtualItemView::~VirtualItemView() = default;

void VirtualItemView::SetImageLists(wxImageList* large, wxImageList* small)
{
    // The lists are kept as plain pointers and read at each measuring and drawing, so they must
    // live until they are replaced here or the view is gone. Their image size is part of the cell
    // size, hence the new scrollbars.
    LargeImages = large;
    SmallImages = small;
    UpdateScrollbars();
    Refresh();
}

void VirtualItemView::SetLayout(Layout layout)
{
    // The edit is cancelled while the old geometry still holds, as its position belongs to the old
    // layout.
    EndEditLabel(true);
    ItemLayout = layout;
    // The old offset was measured with other cells and perhaps in the other direction, so it means
    // nothing in the new layout.
    Offset = 0;
    UpdateScrollbars();
    if (Selected >= 0)
        EnsureVisible(Selected);
    Refresh();
}

void VirtualItemView::SetItemCount(long count)
{
    // Ends the edit before the count changes, so the handler of the end event still sees the old
    // items. The selection and a pending press are dropped below because their indexes may now
    // stand for other items.
    EndEditLabel(true);
    ItemCount = std::max(0L, count);
    Selected = -1;
    PressedItem = -1;
    Offset = 0;
    UpdateScrollbars();
    Refresh();
}

void VirtualItemView::DeleteItem(long item)
{
    if (item < 0 || item >= ItemCount)
        return;
    EndEditLabel(true);
    --ItemCount;
    // Keeps the selection on the same item: with 5 selected, deleting 2 makes it 4, deleting 5
    // clears it and deleting 7 leaves it.
    if (Selected == item)
        Selected = -1;
    else if (Selected > item)
        --Selected;
    UpdateScrollbars();
    Refresh();
}

void VirtualItemView::SelectItem(long item)
{
    // An index outside the list, such as the -1 of a missed hit test, clears the selection.
    Selected = item >= 0 && item < ItemCount ? item : -1;
    Refresh();
}

void VirtualItemView::EnsureVisible(long item)
{
    if (item < 0 || item >= ItemCount)
        return;
    const wxSize cell = CellSize();
    const int extent = ItemLayout == Layout::List ? cell.x : cell.y;
    const long long start = static_cast<long long>(item / CellsPerLine()) * extent;
    if (start < Offset)
        ScrollTo(ClampToInt(start));
    else if (start + extent > static_cast<long long>(Offset) + ClientExtent())
        ScrollTo(ClampToInt(start + extent - ClientExtent()));
}

// Takes a point in client coordinates and gives the item whose cell holds it, or -1 outside the
// view, beside the cells or after the last item.
long VirtualItemView::HitTest(const wxPoint& point) const
{
    const wxSize cell = CellSize();
    const wxSize client = GetClientSize();
    if (point.x < 0 || point.y < 0 || point.x >= client.x || point.y >= client.y)
        return -1;
    const long perLine = CellsPerLine();
    long line = 0;
    long across = 0;
    if (ItemLayout == Layout::List)
    {
        // With cells of 100 by 20, ten to a column and Offset 150, the point (30, 45) gives column
        // 180 / 100 = 1 and row 2, so item 12.
        line = (static_cast<long>(point.x) + Offset) / cell.x;
        across = point.y / cell.y;
    }
    else
    {
        line = (static_cast<long>(point.y) + Offset) / cell.y;
        across = point.x / cell.x;
    }
    // The strip left over beside the last whole cell belongs to no item; without this check it
    // would hit the first item of the next line.
    if (across >= perLine)
        return -1;
    const long item = line * perLine + across;
    return item < ItemCount ? item : -1;
}

// Gives the rectangle in client coordinates, so an item scrolled out of view gets one outside the
// client area. For an index outside the list rect is left untouched.
bool VirtualItemView::GetItemRect(long item, wxRect& rect, ItemPart part) const
{
    if (item < 0 || item >= ItemCount)
        return false;
    const wxSize cell = CellSize();
    const long perLine = CellsPerLine();
    const long line = item / perLine;
    const long across = item % perLine;
    const wxRect bounds = ItemLayout == Layout::List
                              ? wxRect(ClampToInt(static_cast<long long>(line) * cell.x) - Offset,
                                       static_cast<int>(across) * cell.y, cell.x, cell.y)
                              : wxRect(static_cast<int>(across) * cell.x,
                                       ClampToInt(static_cast<long long>(line) * cell.y) - Offset, cell.x, cell.y);
    const wxSize image = ImageSize();
    switch (part)
    {
    case ItemPart::Bounds:
        rect = bounds;
        break;
    case ItemPart::Icon:
        rect = ItemLayout == Layout::Icons
                   ? wxRect(bounds.x + (cell.x - image.x) / 2, bounds.y + Pad, image.x, image.y)
                   : wxRect(bounds.x + Pad, bounds.y + (cell.y - image.y) / 2, image.x, image.y);
        break;
    case ItemPart::Label:
        // Under an icon the label has room for two text lines, the most that WrapLabel returns; in
        // the other layouts it takes the rest of the cell beside the image.
        if (ItemLayout == Layout::Icons)
            rect = wxRect(bounds.x + Pad, bounds.y + Pad + image.y + Gap, cell.x - 2 * Pad, 2 * GetCharHeight());
        else
        {
            const int left = Pad + image.x + Gap;
            rect = wxRect(bounds.x + left, bounds.y, cell.x - left - Pad, cell.y);
        }
        break;
    }
    return true;
}

// Editing a label.

void VirtualItemView::EditLabel(long item)
{
    if (item < 0 || item >= ItemCount)
        return;
    // Accepts an edit still open on another item, whose end event is sent before the new edit
    // starts.
    EndEditLabel(false);
    // Scrolls first, since the position of the edit is worked out from the current Offset.
    EnsureVisible(item);
    // Must be set before EditRect is called, which places the edit by this item.
    EditedItem = item;
    const wxString text = OnGetItemText(item);
    Edit = new wxTextCtrl(this, wxID_ANY, text, EditRect(text).GetPosition(), EditRect(text).GetSize(),
                          wxTE_PROCESS_ENTER);
    wxTextCtrl* edit = Edit;
    edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndEditLabel(false); });
    edit->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndEditLabel(true);
        else
            event.Skip();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [this, edit](wxFocusEvent& event) {
        event.Skip();
        // FinishEdit clears Edit before it moves the focus, so an edit that is already ending, or
        // one replaced by a newer edit, does not end anything from here.
        if (Edit == edit)
            EndEditLabel(false);
    });
    edit->SetFocus();
    edit->SelectAll();
}

wxRect VirtualItemView::EditRect(const wxString& text) const
{
    // As wide as the whole name, within the view: over the name's cell, centred under an
    // icon.
    wxRect label;
    GetItemRect(EditedItem, label, ItemPart::Label);
    const int clientWidth = GetClientSize().x;
    // The name's width and four characters to type in, but no narrower than the label and no wider
    // than the view unless the label is.
    const int width =
        std::clamp(GetTextExtent(text).x + 4 * GetCharWidth(), label.width, std::max(label.width, clientWidth));
    // A label 88 wide at x 100 with an edit 152 wide puts the edit at 100 + (88 - 152) / 2 = 68.
    const int centred = ItemLayout == Layout::Icons ? label.x + (label.width - width) / 2 : label.x;
    // Moves the edit back inside the right border; the left border wins when both cannot be kept.
    const int x = std::max(0, std::min(centred, clientWidth - width));
    return {x, label.y, width, GetCharHeight() + 2 * Pad + 2};
}

void VirtualItemView::EndEditLabel(bool cancel)
{
    if (Edit != nullptr)
        FinishEdit(cancel);
}

void VirtualItemView::FinishEdit(bool cancel)
{
    // The edit is forgotten first, so the focus it loses here ends nothing again.
    wxTextCtrl* edit = std::exchange(Edit, nullptr);
    const long item = std::exchange(EditedItem, -1);
    // Takes the focus back before the edit is hidden, so the keys go on working in the view. An
    // edit that lost the focus to another window does not pull it back.
    if (edit->HasFocus())
        SetFocus();
    edit->Hide();
    // The view stores no names: the new text reaches the owner through this event, and the next
    // drawing asks OnGetItemText again.
    wxListEvent ended(wxEVT_LIST_END_LABEL_EDIT, GetId());
    ended.SetEventObject(this);
    ended.SetIndex(item);
    wxListItem text;
    text.SetId(item);
    text.SetText(edit->GetValue());
    ended.SetItem(text);
    ended.SetEditCanceled(cancel);
    // The edit may be inside one of its own handlers: it goes once they are over.
    CallAfter([edit] { edit->Destroy(); });
    // Sent last, when Edit and EditedItem are already cleared, so a handler may change the items
    // or start another edit.
    ProcessWindowEvent(ended);
}

// Drawing.

void VirtualItemView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    // Nothing else paints the background, so the whole area is cleared even when the list is
    // empty.
    dc.Clear();
    if (ItemCount == 0)
        return;
    dc.SetFont(GetFont());
    const wxSize cell = CellSize();
    const int extent = ItemLayout == Layout::List ? cell.x : cell.y;
    const long perLine = CellsPerLine();
    const long firstLine = Offset / extent;
    const long lastLine = (static_cast<long>(Offset) + ClientExtent() - 1) / extent;
    const long end = std::min(ItemCount, (lastLine + 1) * perLine);
    const bool focused = HasFocus();
    for (long item = firstLine * perLine; item < end; ++item)
        DrawItem(dc, item, focused);
}

void VirtualItemView::DrawItem(wxDC& dc, long item, bool focused) const
{
    wxRect icon;
    wxRect label;
    GetItemRect(item, icon, ItemPart::Icon);
    GetItemRect(item, label, ItemPart::Label);
    // A number outside the image list draws no picture, but its place stays empty so that the
    // names still line up.
    const int image = OnGetItemImage(item);
    if (wxImageList* images = Images(); images != nullptr && image >= 0 && image < images->GetImageCount())
        images->Draw(image, dc, icon.x, icon.y, wxIMAGELIST_DRAW_TRANSPARENT);

    // The edit of the label stands in for it.
    if (Edit != nullptr && item == EditedItem)
        return;
    const wxString text = OnGetItemText(item);
    const int lineHeight = dc.GetCharHeight();
    std::vector<wxString> lines;
    if (ItemLayout == Layout::Icons)
        lines = WrapLabel(dc, text, label.width - 2 * TextPad);
    else
        lines = {EllipsizeLabel(dc, text, label.width - 2 * TextPad)};
    int width = 0;
    for (const wxString& line : lines)
        width = std::max(width, dc.GetTextExtent(line).x);
    const int height = static_cast<int>(lines.size()) * lineHeight;
    // Names under icons start at the same height whether they take one line or two; beside an
    // image they are centred on it.
    const int top = ItemLayout == Layout::Icons ? label.y : label.y + (label.height - height) / 2;
    const int left = ItemLayout == Layout::Icons ? label.x + (label.width - width) / 2 - TextPad : label.x;
    // Fits the text actually drawn, not the whole label: TextPad on the left and right, half of it
    // above and below.
    const wxRect highlight(left, top - TextPad / 2, width + 2 * TextPad, height + TextPad);

    const bool selected = item == Selected;
    if (selected)
        wxRendererNative::Get().DrawItemSelectionRect(const_cast<VirtualItemView*>(this), dc, highlight,
                                                      focused ? wxCONTROL_SELECTED | wxCONTROL_FOCUSED
                                                              : int{wxCONTROL_SELECTED});
    dc.SetTextForeground(!selected ? GetForegroundColour()
                         : focused ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                   : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT));
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const int lineWidth = dc.GetTextExtent(lines[index]).x;
        const int x = ItemLayout == Layout::Icons ? label.x + (label.width - lineWidth) / 2 : label.x + TextPad;
        dc.DrawText(lines[index], x, top + static_cast<int>(index) * lineHeight);
    }
}

// Geometry.

wxImageList* VirtualItemView::Images() const
{
    return ItemLayout == Layout::Icons ? LargeImages : SmallImages;
}

wxSize VirtualItemView::ImageSize() const
{
    const wxImageList* images = Images();
    return images != nullptr ? images->GetSize() : wxSize(0, 0);
}

// Padding is part of both sides, so neither is zero and the other methods can divide by them. Both
// depend on the current font and image list, so they are worked out anew at each call.
wxSize VirtualItemView::CellSize() const
{
    const wxSize image = ImageSize();
    const int character = GetCharWidth();
    const int lineHeight = GetCharHeight();
    if (ItemLayout == Layout::Icons)
        return {std::max(image.x + 4 * Pad, 12 * character), Pad + image.y + Gap + 2 * lineHeight + Pad};
    return {Pad + image.x + Gap + 24 * character + Pad, std::max(image.y, lineHeight + 2 * TextPad) + 2 * Pad};
}

long VirtualItemView::CellsPerLine() const
{
    const wxSize cell = CellSize();
    const wxSize client = GetClientSize();
    // Counts whole cells only, and at least one, so a view smaller than a cell still shows one
    // item per line and no division by zero follows.
    return ItemLayout == Layout::List ? std::max(1, client.y / cell.y) : std::max(1, client.x / cell.x);
}

long VirtualItemView::LineCount() const
{
    const long perLine = CellsPerLine();
    // Rounds up, so a partly filled last line counts: 21 items at 10 per line make 3 lines, and no
    // items make none.
    return (ItemCount + perLine - 1) / perLine;
}

int VirtualItemView::ContentExtent() const
{
    const wxSize cell = CellSize();
    return ClampToInt(static_cast<long long>(LineCount()) * (ItemLayout == Layout::List ? cell.x : cell.y));
}

int VirtualItemView::ClientExtent() const
{
    const wxSize client = GetClientSize();
    // At least 1, even while the window has no size yet.
    return std::max(1, ItemLayout == Layout::List ? client.x : client.y);
}

int VirtualItemView::ScrollOrientation() const
{
    return ItemLayout == Layout::List ? wxHORIZONTAL : wxVERTICAL;
}

// Scrolling.

void VirtualItemView::UpdateScrollbars()
{
    const int content = ContentExtent();
    const int client = ClientExtent();
    // After deletions or a larger window the old offset can lie past the end; it is pulled back so
    // that no blank space is left behind the last line.
    Offset = std::clamp(Offset, 0, std::max(0, content - client));
    const int orientation = ScrollOrientation();
    // A range of 0 hides a bar: the one across the scroll direction, which may be left from
    // another layout, and below also the other one when the content fits.
    SetScrollbar(orientation == wxHORIZONTAL ? wxVERTICAL : wxHORIZONTAL, 0, 0, 0);
    SetScrollbar(orientation, Offset, client, content > client ? content : 0);
}

void VirtualItemView::ScrollTo(int offset)
{
    const int limit = std::max(0, ContentExtent() - ClientExtent());
    // Callers may ask for a position below 0 or beyond the end, as the line, page and wheel steps
    // do, and rely on this limit.
    const int target = std::clamp(offset, 0, limit);
    if (target == Offset)
        return;
    Offset = target;
    SetScrollPos(ScrollOrientation(), Offset);
    // The edit is a child window and does not follow the drawing, so it is moved along with its
    // item.
    if (Edit != nullptr)
        Edit->Move(EditRect(Edit->GetValue()).GetPosition());
    Refresh();
}

void VirtualItemView::OnSize(wxSizeEvent& event)
{
    // A new size can change the cells per line and so the number of lines, not only the visible
    // part.
    UpdateScrollbars();
    Refresh();
    event.Skip();
}

void VirtualItemView::OnScroll(wxScrollWinEvent& event)
{
    // Events from the bar across the scroll direction are ignored, since Offset has no meaning
    // there.
    if (event.GetOrientation() != ScrollOrientation())
        return;
    const wxSize cell = CellSize();
    const int line = ItemLayout == Layout::List ? cell.x : cell.y;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        ScrollTo(0);
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        ScrollTo(INT_MAX);
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        ScrollTo(Offset - line);
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        ScrollTo(Offset + line);
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        ScrollTo(Offset - ClientExtent());
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        ScrollTo(Offset + ClientExtent());
    else
        ScrollTo(event.GetPosition());
}

void VirtualItemView::OnMouseWheel(wxMouseEvent& event)
{
    // The wheel turns the list's columns too, which scroll sideways; a sideways wheel
    // moves nothing else.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL && ItemLayout != Layout::List)
    {
        event.Skip();
        return;
    }
    const wxSize cell = CellSize();
    const int line = ItemLayout == Layout::List ? cell.x : cell.y;
    // Falls back to 120 when the event gives no delta, which is the divisor below.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    // One notch moves one line, and turning the wheel up gives a positive rotation that lowers
    // Offset: with delta 120, rotation -120 and lines of 40 the view moves by 120 * 3 * 40 / 360 =
    // 40. Finer wheels move by the matching fraction.
    ScrollTo(Offset - event.GetWheelRotation() * WheelLines * line / (3 * delta));
}

// Mouse and keys.

void VirtualItemView::OnLeftDown(wxMouseEvent& event)
{
    // Taking the focus also ends an open label edit through its focus handler, which accepts the
    // text, before the press selects anything.
    SetFocus();
    const long item = HitTest(event.GetPosition());
    SelectItem(item);
    // Remembered with the point for OnMotion, which starts a drag from it; -1 on empty space means
    // no drag.
    PressedItem = item;
    PressPoint = event.GetPosition();
    event.Skip();
}

void VirtualItemView::OnLeftDoubleClick(wxMouseEvent& event)
{
    const long item = HitTest(event.GetPosition());
    if (item < 0)
    {
        event.Skip();
        return;
    }
    SelectItem(item);
    SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, item);
}

void VirtualItemView::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (PressedItem < 0 || !event.LeftIsDown())
        return;
    const wxPoint moved = event.GetPosition() - PressPoint;
    // Movement within the system's drag distance in both directions still counts as a click.
    if (std::abs(moved.x) <= wxSystemSettings::GetMetric(wxSYS_DRAG_X, this) &&
        std::abs(moved.y) <= wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this))
        return;
    // Clears the press as it is read, so one press starts at most one drag.
    const long item = std::exchange(PressedItem, -1);
    // The drag is of the item that was pressed, though the pointer may be over another one by now.
    SendListEvent(wxEVT_LIST_BEGIN_DRAG, item, event.GetPosition());
}

void VirtualItemView::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Enter without a selection falls through to KeyTarget, which has no target for it, and is
    // passed on.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && Selected >= 0)
    {
        SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, Selected);
        return;
    }
    const long target = event.HasAnyModifiers() ? -1 : KeyTarget(key);
    if (target < 0)
    {
        // Needed for typing too: a key that is not skipped here sends no character event, and
        // OnChar would not be called.
        event.Skip();
        return;
    }
    SelectItem(target);
    EnsureVisible(target);
}

void VirtualItemView::OnChar(wxKeyEvent& event)
{
    // A letter selects the next item whose name starts with it, round from the end.
    const wxChar typed = event.GetUnicodeKey();
    // Control characters and the space start no search, nor do keys held with Ctrl or Alt; Shift
    // is allowed, as the comparison ignores case.
    if (typed == WXK_NONE || typed <= ' ' || event.HasModifiers() || ItemCount == 0)
    {
        event.Skip();
        return;
    }
    const wxString letter = wxString(typed).Lower();
    // Starts after the selection and tries the selected item itself last: with 3 selected out of 5
    // the order is 4, 0, 1, 2, 3. Without a selection it starts at 0.
    for (long step = 1; step <= ItemCount; ++step)
    {
        const long item = (std::max(Selected, -1L) + step) % ItemCount;
        if (OnGetItemText(item).Left(1).Lower() == letter)
        {
            SelectItem(item);
            EnsureVisible(item);
            return;
        }
    }
}

// Gives the item a navigation key leads to, or -1 when the key is not one or the list is empty;
// OnKeyDown passes such keys on.
long VirtualItemView::KeyTarget(int keyCode) const
{
    if (ItemCount == 0)
        return -1;
    const long perLine = CellsPerLine();
    const wxSize cell = CellSize();
    const wxSize client = GetClientSize();
    // Across a line and along the lines, as the layout lays the items out.
    const bool columns = ItemLayout == Layout::List;
    // A page is the number of items in the whole lines in view, at least one line: three columns
    // of 10 make 30.
    const long page = perLine * std::max(1, columns ? client.x / cell.x : client.y / cell.y);
    long step = 0;
    switch (keyCode)
    {
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        return 0;
    case WXK_END:
    case WXK_NUMPAD_END:
        return ItemCount - 1;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return Selected < 0 ? 0 : std::max(0L, Selected - page);
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return std::min(ItemCount - 1, std::max(Selected, 0L) + page);
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        // In columns the previous item sideways is a whole line back; in rows it is the item just
        // before, so Left at the start of a row goes to the end of the row above.
        step = columns ? -perLine : -1;
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        step = columns ? perLine : 1;
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        step = columns ? -1 : -perLine;
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        step = columns ? 1 : perLine;
        break;
    default:
        return -1;
    }
    // The first arrow key without a selection selects the first item, whatever its direction.
    if (Selected < 0)
        return 0;
    const long target = Selected + step;
    // A step off the list keeps the selection instead of stopping at the last item: with 12 items,
    // 5 per row and 8 selected, Down would reach 13, so 8 stays. The key still counts as handled.
    return target >= 0 && target < ItemCount ? target : Selected;
}

void VirtualItemView::SendListEvent(wxEventType type, long item, const wxPoint& point)
{
    wxListEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetIndex(item);
    event.SetPoint(point);
    // The handlers run before this returns, so they may already have changed the list when the
    // caller goes on.
    ProcessWindowEvent(event);
}
