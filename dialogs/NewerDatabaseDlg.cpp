/*
 * Builds a two-button message with a link to the web page. No button handlers are bound: wxDialog
 * itself ends the modal loop for wxID_OK and wxID_CANCEL, and those ids are the answer the caller
 * receives. Link is a member because it must live as long as the dialog to handle clicks.
 */
#include "dialogs/NewerDatabaseDlg.h"

#include "dialogs/DialogLayout.h"
#include "foundation/WindowHelpers.h"
#include "resources/ProductInfo.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CNewerDatabaseDlg::CNewerDatabaseDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("You need newer version of Shelvara"), wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    wxHyperlinkCtrlBase* address =
        CHyperLink::CreateControl(this, ProductInfo::WebPageLinkId, ProductInfo::WebPageAddress);
    auto* openAnother = new wxButton(this, wxID_OK, _("Open another database"));
    auto* exit = new wxButton(this, wxID_CANCEL, _("Exit"));
    openAnother->SetDefault();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, _("Selected database was created with newer version of Shelvara.")),
                 wxSizerFlags().Border(wxBOTTOM, 12));
    content->Add(new wxStaticText(this, wxID_ANY, _("You are welcome to download latest version of Shelvara here:")),
                 wxSizerFlags().Border(wxBOTTOM, 6));
    content->Add(address);
    LayOutDialog(*this, content, {openAnother, exit});

    // The control is named by its id rather than by pointer, so it must already be a child of the
    // dialog.
    AttachHyperLink(this, Link, ProductInfo::WebPageLinkId);
    // Enter presses the default button: the link would take the first focus and open the
    // page instead.
    openAnother->SetFocus();
}
