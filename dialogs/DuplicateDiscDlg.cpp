/*
 * Builds the list and buttons, fills one row per disc id and turns each way out into a modal
 * result. The list's menu commands arrive here because this dialog is its top-level parent.
 * Browsing stores the chosen id before the dialog ends, so the caller can read it after ShowModal
 * returns.
 */
#include "dialogs/DuplicateDiscDlg.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/DuplicateListCtrl.h"
#include "foundation/FormatSize.h"
#include "shell/CommandIds.h"
#include "shell/ShelvaraDoc.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int ColumnWidth = 150;
// Three columns of 150 and 30 to spare make the list 480 wide.
const wxSize ListSize(3 * ColumnWidth + 30, 160);
}

CDuplicateDiscDlg::CDuplicateDiscDlg(CShelvaraDoc& document, const UnitIdList& discIds, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Duplicate disc"))
{
    auto* text = new wxStaticText(this, TextId, _("Disc probably already exists in the collection:"), wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    List = new CDuplicateListCtrl(this, ListId);
    // Without the document, ShowSelectedProperties would return without opening anything.
    List->SetDocument(&document);
    List->SetMinSize(ListSize);
    auto* addAnyway = new wxButton(this, wxID_OK, _("Add Anyway"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    addAnyway->SetDefault();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(text, wxSizerFlags().Expand().Border(wxBOTTOM, 6));
    content->Add(List, wxSizerFlags(1).Expand());
    LayOutDialog(*this, content, {addAnyway, cancel});

    FillRows(document, discIds);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { List->ShowSelectedProperties(); }, ID_RESULTS_PROPERTIES);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnBrowseTo(); }, ID_RESULTS_BROWSETO);
}

void CDuplicateDiscDlg::FillRows(CShelvaraDoc& document, const UnitIdList& discIds)
{
    List->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, ColumnWidth);
    List->InsertColumn(1, _("Label"), wxLIST_FORMAT_LEFT, ColumnWidth);
    List->InsertColumn(2, _("Size"), wxLIST_FORMAT_LEFT, ColumnWidth);
    // Each disc goes in at the top, so the last one found comes first.
    for (int discId : discIds)
    {
        const DiscProperties disc = document.GetDiscProperties(discId);
        // With ids 4, 7 and 9 the rows end up as 9, 7, 4, and the row just inserted is 0 for the
        // calls below.
        List->InsertItem(0, disc.UnitName);
        List->SetItem(0, 1, disc.Label);
        List->SetItem(0, 2, FormatSize(disc.Size));
        // GetSelectedItemId reads the id back from here.
        List->SetItemData(0, discId);
    }
}

void CDuplicateDiscDlg::OnBrowseTo()
{
    BrowseTo = true;
    // The menu item is enabled only with a row selected, so a choice from the menu finds an id
    // here, not -1.
    SelectedDiscId = List->GetSelectedItemId();
    // Ends as a cancel, so only BrowseTo tells this apart from the Cancel button.
    EndModal(wxID_CANCEL);
}
