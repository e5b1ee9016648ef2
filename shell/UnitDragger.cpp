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
        : wxPopupWindow(parent, wxBORDER_SIMPLE), icon(icon), name(name)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        const wxSize text = GetTextExtent(name);
        const wxSize picture = icon.IsOk() ? icon.GetLogicalSize() : wxSize(0, 0);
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
        if (icon.IsOk())
        {
            dc.DrawBitmap(icon, x, (height - icon.GetLogicalHeight()) / 2, true);
            x += icon.GetLogicalWidth() + Gap;
        }
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        dc.DrawText(name, x, (height - dc.GetCharHeight()) / 2);
    }

    wxBitmap icon;
    wxString name;
};
}

UnitDragger::UnitDragger(wxWindow& source, CNavigationView& tree) : source(source), tree(tree)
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
        image->Destroy();
        if (source.HasCapture())
            source.ReleaseMouse();
    }
    source.Unbind(wxEVT_MOTION, &UnitDragger::OnMotion, this);
    source.Unbind(wxEVT_LEFT_UP, &UnitDragger::OnLeftUp, this);
    source.Unbind(wxEVT_MOUSE_CAPTURE_LOST, &UnitDragger::OnCaptureLost, this);
}

void UnitDragger::Start(int unit, const wxBitmap& icon, const wxString& name, const wxPoint& point,
                        const wxPoint& spot)
{
    if (IsDragging())
        Stop();
    unitId = unit;
    hotSpot = spot;
    image = new DragImageWindow(&source, icon, name);
    Follow(source.ClientToScreen(point));
    image->Show();
    if (!source.HasCapture())
        source.CaptureMouse();
}

void UnitDragger::OnMotion(wxMouseEvent& event)
{
    if (IsDragging())
        Follow(source.ClientToScreen(event.GetPosition()));
    event.Skip();
}

void UnitDragger::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (!IsDragging())
        return;
    const wxPoint point = source.ClientToScreen(event.GetPosition());
    Stop();
    if (IsOverTree(point))
        tree.MoveUnitToStorage(TreeItemAt(point), unitId);
}

void UnitDragger::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (IsDragging())
        Stop();
}

void UnitDragger::Follow(const wxPoint& screenPoint)
{
    image->Move(screenPoint - hotSpot);
    tree.HighlightDropTarget(TreeItemAt(screenPoint));
}

bool UnitDragger::IsOverTree(const wxPoint& screenPoint) const
{
    return tree.IsShownOnScreen() && tree.GetScreenRect().Contains(screenPoint);
}

wxTreeItemId UnitDragger::TreeItemAt(const wxPoint& screenPoint) const
{
    if (!IsOverTree(screenPoint))
        return {};
    int flags = 0;
    return tree.HitTest(tree.ScreenToClient(screenPoint), flags);
}

void UnitDragger::Stop()
{
    image->Destroy();
    image = nullptr;
    tree.HighlightDropTarget({});
    if (source.HasCapture())
        source.ReleaseMouse();
}
