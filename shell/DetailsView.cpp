#include "shell/DetailsView.h"

CDetailsView::CDetailsView(wxWindow* parent, CShelvaraDoc& document, ImageListsHolder& imageLists)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_SINGLE_SEL | wxLC_AUTOARRANGE),
      document(document),
      imageLists(imageLists)
{
}

void CDetailsView::OnUpdate()
{
}

void CDetailsView::SelectUnit(int)
{
}
