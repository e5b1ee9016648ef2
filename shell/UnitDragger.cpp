/*
 * Carries one unit at a time from a source view to the navigation tree. Start creates the picture
 * and captures the mouse, so that motion and button events keep coming to the source even outside
 * it. Each motion moves the picture and the highlight, and releasing the button or losing the
 * capture ends the drag through Stop. Whether Image is null is the only record of a drag under
 * way, and the handlers test it first because they stay bound for the dragger's whole life.
 */
#include "shell/UnitDragger.h"

#include "shell/NavigationView.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

namespace
{
constexpr int Margin = 2;
constexpr int Gap = 4;

/// The picture of a dragged unit: its icon and name in a small borderless window. The
/// toolkit's own drag image draws on the screen, which composited desktops do not show.
class DragImageWindow final : public wxPopupWindow
{
public:
    DragImageWindow(wxWindow* parent, const wxBitmap& icon, const wxString& name)
        : wxPopupWindow(parent, wxBORDER_SIMPLE),
          Icon(icon),
          Name(name)
    {
        // wxAutoBufferedPaintDC requires this style, and it must be set before the first paint.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        const wxSize text = GetTextExtent(name);
        const wxSize picture = icon.IsOk() ? icon.GetLogicalSize() : wxSize(0, 0);
        // The gap is counted only when there is an icon. A 16 by 16 icon with a text of 60 by 14
        // gives a width of 2 + 16 + 4 + 60 + 2 = 84 and a height of 2 + 16 + 2 = 20.
        SetClientSize(Margin + picture.x + (picture.x > 0 ? Gap : 0) + text.x + Margin,
                      Margin + std::max(picture.y, text.y) + Margin);
        Bind(wxEVT_PAINT, &DragImageWindow::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        dc.Clear();
        const int height = GetClientSize().y;
        int x = Margin;
        if (Icon.IsOk())
        {
            // Centred by height: in a window 20 high, a 16 high icon starts at 2.
            dc.DrawBitmap(Icon, x, (height - Icon.GetLogicalHeight()) / 2, true);
            x += Icon.GetLogicalWidth() + Gap;
        }
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        dc.DrawText(Name, x, (height - dc.GetCharHeight()) / 2);
    }

    wxBitmap Icon;
    wxString Name;
};
}

UnitDragger::UnitDragger(wxWindow& source, CNavigationView& tree)
    : Source(source),
      Tree(tree)
{
    source.Bind(wxEVT_MOTION, &UnitDragger::OnMotion, this);
    source.Bind(wxEVT_LEFT_UP, &UnitDragger::OnLeftUp, this);
    source.Bind(wxEVT_MOUSE_CAPTURE_LOST, &UnitDragger::OnCaptureLost, this);
}

UnitDragger::~UnitDragger()
{
    // The views go together, so the tree is not touched here.
    if (IsDragging())
    {
        // wxWidgets windows are ended with Destroy, not with delete, as events may still be
        // waiting for them.
        Image->Destroy();
        if (Source.HasCapture())
            Source.ReleaseMouse();
    }
    Source.Unbind(wxEVT_MOTION, &UnitDragger::OnMotion, this);
    Source.Unbind(wxEVT_LEFT_UP, &UnitDragger::OnLeftUp, this);
    Source.Unbind(wxEVT_MOUSE_CAPTURE_LOST, &UnitDragger::OnCaptureLost, this);
}

void UnitDragger::Start(int unit, const wxBitmap& icon, const wxString& name, const wxPoint& point, const wxPoint& spot)
{
    if (IsDragging())
        Stop();
    UnitId = unit;
    HotSpot = spot;
    Image = new DragImageWindow(&Source, icon, name);
    // Placed before it is shown, so that the picture does not flash up elsewhere.
    Follow(Source.ClientToScreen(point));
    Image->Show();
    if (!Source.HasCapture())
        Source.CaptureMouse();
}

void UnitDragger::OnMotion(wxMouseEvent& event)
{
    if (IsDragging())
        Follow(Source.ClientToScreen(event.GetPosition()));
    event.Skip();
}

void UnitDragger::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (!IsDragging())
        return;
    const wxPoint point = Source.ClientToScreen(event.GetPosition());
    // The drag is over before the tree acts, so the mouse is free if the move opens a dialog.
    // UnitId outlives Stop and is still valid below.
    Stop();
    if (IsOverTree(point))
        Tree.MoveUnitToStorage(TreeItemAt(point), UnitId);
}

// wxWidgets demands a handler for this event from a window that captures the mouse.
void UnitDragger::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (IsDragging())
        Stop();
}

void UnitDragger::Follow(const wxPoint& screenPoint)
{
    // With the cursor at (500, 300) and a hot spot of (8, 8), the corner goes to (492, 292).
    Image->Move(screenPoint - HotSpot);
    Tree.HighlightDropTarget(TreeItemAt(screenPoint));
}

bool UnitDragger::IsOverTree(const wxPoint& screenPoint) const
{
    return Tree.IsShownOnScreen() && Tree.GetScreenRect().Contains(screenPoint);
}

wxTreeItemId UnitDragger::TreeItemAt(const wxPoint& screenPoint) const
{
    // The invalid item given here also clears the highlight when the cursor leaves the tree.
    if (!IsOverTree(screenPoint))
        return {};
    int flags = 0;
    return Tree.HitTest(Tree.ScreenToClient(screenPoint), flags);
}

// Callers check IsDragging first, since Image is used without a test.
void UnitDragger::Stop()
{
    Image->Destroy();
    Image = nullptr;
    Tree.HighlightDropTarget({});
    if (Source.HasCapture())
        Source.ReleaseMouse();
}
