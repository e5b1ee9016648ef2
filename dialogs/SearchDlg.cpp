/*
 * Builds a modal dialog that searches the catalogue from two pages of criteria and shows the rows
 * found under them. A search gathers the fields of both pages into one SearchCriteria, passes it
 * to the document and hands the returned rows to the virtual list, which learns their number only
 * after it has them. The children are placed by hand on each size event, so the minimum size
 * computed in the constructor must agree with the arithmetic of LayOutChildren. Browsing stores
 * the chosen id before it ends the modal loop, for the caller to read afterwards.
 */
#include "dialogs/SearchDlg.h"

#include "dialogs/AdvancedSearchTab.h"
#include "dialogs/BasicSearchTab.h"
#include "dialogs/ResultsCtrl.h"
#include "resources/ShelvaraArtProvider.h"
#include "shell/CommandIds.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace
{
/// The smallest size the user can drag the dialog to, when the pages need no more.
const wxSize MinimumSize(400, 500);
/// The dialog's first client size, in dialog units, when the pages need no more.
const wxSize StartClientUnits(318, 315);
constexpr int Margin = 10;
/// Below each half: the room for the buttons under the results.
constexpr int HalfGap = 50;
}

CSearchDlg::CSearchDlg(CShelvaraDoc& document, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Search"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX),
      Document(document)
{
    SetIcons(ShelvaraArtProvider::ProgramIcons());
    Notebook = new wxNotebook(this, NotebookId);
    BasicPage = new CBasicSearchTab(Notebook, document);
    AdvancedPage = new CAdvancedSearchTab(Notebook, document);
    Notebook->AddPage(BasicPage, _("Basic"), true);
    Notebook->AddPage(AdvancedPage, _("Advanced"));
    Results = new CResultsCtrl(this, ResultsId);
    Results->SetDocument(&document);
    SearchButton = new wxButton(this, SearchId, _("Search"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    SearchButton->SetDefault();

    // The upper half holds the pages whole, at the smallest size too.
    wxSize pages;
    // The larger page decides in each direction. Both pages must already have a sizer here, so
    // they have to set it up in their constructors.
    for (const wxWindow* page : {static_cast<wxWindow*>(BasicPage), static_cast<wxWindow*>(AdvancedPage)})
        pages.IncTo(page->GetSizer()->GetMinSize());
    pages = Notebook->CalcSizeFromPage(pages);
    // The inverse of LayOutChildren: pages needing 400 x 300 give a client area of 420 x 700,
    // whose half of 350 less the gap of 50 is 300 again.
    const wxSize smallestClient(pages.x + 2 * Margin, 2 * (pages.y + HalfGap));
    wxSize smallest = ClientToWindowSize(smallestClient);
    smallest.IncTo(MinimumSize);
    SetMinSize(smallest);
    const wxSize start = ConvertDialogToPixels(StartClientUnits);
    SetClientSize(std::max(start.x, smallestClient.x), std::max(start.y, smallestClient.y));
    // The size handler is bound only in BindEvents below, so the first layout has to be made by
    // hand.
    LayOutChildren(GetClientSize());
    BindEvents();
    CentreOnParent();
    BasicPage->FindWindow(CBasicSearchTab::NameId)->SetFocus();
}

void CSearchDlg::BindEvents()
{
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayOutChildren(GetClientSize()); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunSearch(); }, SearchId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
    // Enter on a result searches, as it does in a field; only a double click browses.
    Results->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // The event is not skipped for Enter, so the list does not go on to treat the key as an
        // activation, which would browse. Other keys are passed on to keep its keyboard
        // navigation.
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
            RunSearch();
        else
            event.Skip();
    });
    Results->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { BrowseToSelected(); });
    Results->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { Results->SortByColumn(event.GetColumn()); });
    // Command events climb from a child window to its parents, so a menu opened on the list can be
    // answered by the dialog.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Results->ShowSelectedProperties(); }, ID_RESULTS_PROPERTIES);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { BrowseToSelected(); }, ID_RESULTS_BROWSETO);
}

void CSearchDlg::LayOutChildren(const wxSize& client)
{
    if (Results == nullptr || CancelButton == nullptr)
        return;  // a size event while the children are being made
    // With a client height of 700 the notebook spans 10 to 310, the results 350 to 650, and the
    // buttons start at 660. The max calls keep a very small window from giving negative sizes.
    const int width = std::max(0, client.x - 2 * Margin);
    const int half = client.y / 2;
    const int height = std::max(0, half - HalfGap);
    Notebook->SetSize(Margin, Margin, width, height);
    Results->SetSize(Margin, half, width, height);
    SearchButton->Move(client.x / 2 - 100, client.y - 40);
    CancelButton->Move(client.x / 2 + 50, client.y - 40);
}

// A value is copied even when its On flag is false, so a reader of the criteria has to check the
// flag before using it.
SearchCriteria CSearchDlg::GetCriteria() const
{
    SearchCriteria criteria;
    criteria.Name = BasicPage->GetNamePattern();
    criteria.SizeOn = BasicPage->IsSizeEnabled();
    criteria.SizeRelation = BasicPage->GetSizeRelation();
    criteria.Size = BasicPage->GetSize();
    criteria.StorageId = BasicPage->GetStorageId();
    criteria.DateOn = BasicPage->IsDateEnabled();
    criteria.DateField = BasicPage->GetDateColumn();
    criteria.DateFrom = BasicPage->GetDateFrom();
    criteria.DateTo = BasicPage->GetDateTo();
    criteria.CategoryId = AdvancedPage->GetCategoryId();
    criteria.Title = AdvancedPage->GetTitle();
    criteria.Artist = AdvancedPage->GetArtist();
    criteria.Album = AdvancedPage->GetAlbum();
    criteria.Year = AdvancedPage->GetYear();
    criteria.Genre = AdvancedPage->GetGenre();
    criteria.WidthOn = AdvancedPage->IsWidthEnabled();
    criteria.WidthRelation = AdvancedPage->GetWidthRelation();
    criteria.Width = AdvancedPage->GetWidth();
    criteria.HeightOn = AdvancedPage->IsHeightEnabled();
    criteria.HeightRelation = AdvancedPage->GetHeightRelation();
    criteria.Height = AdvancedPage->GetHeight();
    criteria.DurationOn = AdvancedPage->IsDurationEnabled();
    criteria.DurationRelation = AdvancedPage->GetDurationRelation();
    criteria.Duration = AdvancedPage->GetDuration();
    return criteria;
}

void CSearchDlg::RunSearch()
{
    // The count goes to 0 before the rows change, so the list never asks for a row
    // that is not there.
    Results->DeleteAllItems();
    SearchCriteria criteria = GetCriteria();
    Results->SetRows(Document.Search(criteria));
    Results->SetItemCount(static_cast<long>(Results->GetRows().size()));
    Results->Refresh();
}

void CSearchDlg::BrowseToSelected()
{
    const int unitId = Results->GetSelectedItemId();
    if (unitId < 0)
        return;
    BrowseToId = unitId;
    EndModal(wxID_OK);
}
