#include "shell/NavigationView.h"

CNavigationView::CNavigationView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& imageLists)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE),
      document(document),
      imageLists(imageLists)
{
}

void CNavigationView::OnUpdate()
{
}

void CNavigationView::SetStorageItemText(int, const wxString&)
{
}

void CNavigationView::SetUnitItemText(int, const wxString&)
{
}

int CNavigationView::GetSelectedItemData() const
{
    return 0;
}

void CNavigationView::ExpandPath(const UnitIdList&)
{
}
