#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/treebase.h>

class CNavigationView;
class wxWindow;

/// Drags a unit that lies directly in a storage from one of the views onto the
/// navigation tree: a picture of the unit follows the cursor, the storage under the
/// cursor is highlighted, and releasing the button over the tree drops the unit there.
/// The source view holds the mouse for the whole drag; a lost capture ends the drag and
/// moves nothing.
class UnitDragger
{
public:
    /// Takes the source view's mouse events while a drag is under way.
    UnitDragger(wxWindow& source, CNavigationView& tree);
    ~UnitDragger();
    UnitDragger(const UnitDragger&) = delete;
    UnitDragger& operator=(const UnitDragger&) = delete;

    bool IsDragging() const { return Image != nullptr; }

    /// Starts dragging the unit from the point (the source's client coordinates); the
    /// picture shows the icon and the name with its hot spot under the cursor.
    void Start(int unitId, const wxBitmap& icon, const wxString& name, const wxPoint& point, const wxPoint& hotSpot);

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    /// Moves the picture to the point and highlights the storage under it.
    void Follow(const wxPoint& screenPoint);
    bool IsOverTree(const wxPoint& screenPoint) const;
    /// The tree's item under the point; invalid over no item or outside the tree.
    wxTreeItemId TreeItemAt(const wxPoint& screenPoint) const;
    /// Removes the picture and the highlight and gives the mouse back.
    void Stop();

    wxWindow& Source;
    CNavigationView& Tree;
    int UnitId = 0;
    wxPoint HotSpot;
    wxWindow* Image = nullptr;  ///< the picture; exists exactly while a drag is under way
};
