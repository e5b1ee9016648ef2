/*
 * Builds the About box from top to bottom in its constructor: the controls, the sizer that stacks
 * them, then the link's behaviour and the starting focus.
 */
#include "dialogs/AboutDlg.h"

#include "dialogs/DialogLayout.h"
#include "foundation/WindowHelpers.h"
#include "resources/ProductInfo.h"
#include "resources/ShelvaraArtProvider.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(const wxString& versionText, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("About Shelvara"))
{
    auto* picture = new wxStaticBitmap(this, PictureId, wxArtProvider::GetBitmapBundle(ShelvaraArt::About));
    auto* version = new wxStaticText(this, VersionTextId, wxString());
    // SetLabelText shows the text literally, so an ampersand in it is not taken as a mnemonic
    // mark.
    version->SetLabelText(wxString::Format(_("Shelvara version %s"), versionText));
    wxHyperlinkCtrlBase* address =
        CHyperLink::CreateControl(this, ProductInfo::WebPageLinkId, ProductInfo::WebPageAddress);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(picture, wxSizerFlags().Border(wxBOTTOM, 12));
    content->Add(version, wxSizerFlags().Border(wxBOTTOM, 6));
    content->Add(address);
    LayOutDialog(*this, content, {ok});

    // The link control is found by its id, so it is created above with the same WebPageLinkId.
    AttachHyperLink(this, Link, ProductInfo::WebPageLinkId);
    // Enter presses OK: the link would take the first focus and open the page instead.
    ok->SetFocus();
}
