/*
 * Nests a content-over-buttons column inside a second sizer that adds the outer margin, then sizes
 * and places the dialog.
 */
#include "dialogs/DialogLayout.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace
{
constexpr int Margin = 12;
constexpr int ButtonsGap = 18;
}

void LayOutDialog(wxDialog& dialog, wxSizer* content, std::initializer_list<wxButton*> buttons)
{
    auto* buttonRow = new wxStdDialogButtonSizer;
    // AddButton recognises a button by its standard id, such as wxID_OK or wxID_CANCEL.
    for (wxButton* button : buttons)
        buttonRow->AddButton(button);
    // Realize arranges the buttons added so far, so it follows the loop.
    buttonRow->Realize();

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(content, wxSizerFlags(1).Expand());
    page->Add(buttonRow, wxSizerFlags().Expand().Border(wxTOP, ButtonsGap));

    auto* margins = new wxBoxSizer(wxVERTICAL);
    margins->Add(page, wxSizerFlags(1).Expand().Border(wxALL, Margin));
    dialog.SetSizerAndFit(margins);
    // Centring uses the dialog's size, so it comes after the fit.
    dialog.CentreOnParent();
}

wxButton* LayOutOkCancelDialog(wxDialog& dialog, wxSizer* content)
{
    auto* ok = new wxButton(&dialog, wxID_OK, _("OK"));
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, _("Cancel"));
    ok->SetDefault();
    LayOutDialog(dialog, content, {ok, cancel});
    return ok;
}
