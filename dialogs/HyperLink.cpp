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
    Url = address;
    Control = linkControl;
    Control->SetURL(Url);
    Control->SetVisited(Visited);
    Control->Bind(wxEVT_HYPERLINK, &CHyperLink::OnActivated, this);
    Control->Bind(wxEVT_DESTROY, &CHyperLink::OnControlDestroyed, this);
    return true;
}

bool CHyperLink::AttachToDlgItem(wxWindow* dialog, int id, const wxString& address)
{
    return dialog != nullptr && Attach(wxDynamicCast(dialog->FindWindow(id), wxHyperlinkCtrl), address);
}

void CHyperLink::OpenUrl()
{
    if (!IsWebAddress(Url))
        return;
    wxLaunchDefaultBrowser(Url);
    Visited = true;
    if (Control != nullptr)
        Control->SetVisited(true);
}

void CHyperLink::Detach()
{
    if (Control == nullptr)
        return;
    Control->Unbind(wxEVT_HYPERLINK, &CHyperLink::OnActivated, this);
    Control->Unbind(wxEVT_DESTROY, &CHyperLink::OnControlDestroyed, this);
    Control = nullptr;
}

void CHyperLink::OnActivated(wxHyperlinkEvent&)
{
    // Handled here, so the control never opens an address itself; it may have marked
    // itself visited already.
    OpenUrl();
    if (Control != nullptr)
        Control->SetVisited(Visited);
}

void CHyperLink::OnControlDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == Control)
        Detach();
    event.Skip();
}
