#include "dialogs/HyperLink.h"

#include <wx/hyperlink.h>
#include <wx/utils.h>

namespace
{
bool IsWebAddress(const wxString& address)
{
    const wxString lower = address.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}
}

CHyperLink::~CHyperLink()
{
    Detach();
}

bool CHyperLink::Attach(wxHyperlinkCtrl* linkControl, const wxString& address)
{
    if (linkControl == nullptr)
        return false;
    Detach();
    url = address;
    control = linkControl;
    control->SetURL(url);
    control->SetVisited(visited);
    control->Bind(wxEVT_HYPERLINK, &CHyperLink::OnActivated, this);
    control->Bind(wxEVT_DESTROY, &CHyperLink::OnControlDestroyed, this);
    return true;
}

bool CHyperLink::AttachToDlgItem(wxWindow* dialog, int id, const wxString& address)
{
    return dialog != nullptr && Attach(wxDynamicCast(dialog->FindWindow(id), wxHyperlinkCtrl), address);
}

void CHyperLink::OpenUrl()
{
    if (!IsWebAddress(url))
        return;
    wxLaunchDefaultBrowser(url);
    visited = true;
    if (control != nullptr)
        control->SetVisited(true);
}

void CHyperLink::Detach()
{
    if (control == nullptr)
        return;
    control->Unbind(wxEVT_HYPERLINK, &CHyperLink::OnActivated, this);
    control->Unbind(wxEVT_DESTROY, &CHyperLink::OnControlDestroyed, this);
    control = nullptr;
}

void CHyperLink::OnActivated(wxHyperlinkEvent&)
{
    // Handled here, so the control never opens an address itself; it may have marked
    // itself visited already.
    OpenUrl();
    if (control != nullptr)
        control->SetVisited(visited);
}

void CHyperLink::OnControlDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == control)
        Detach();
    event.Skip();
}
