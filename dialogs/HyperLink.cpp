/*
 * Connects an address to a link control and routes each activation through OpenUrl, which filters
 * the address before the browser sees it. Attach binds two handlers and Detach removes the same
 * two; the destroy handler clears Control, so the destructor never touches a control that has
 * gone.
 */
#include "dialogs/HyperLink.h"

#include <wx/hyperlink.h>
// After hyperlink.h, which declares its base.
#include <wx/generic/hyperlink.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace
{
bool IsWebAddress(const wxString& address)
{
    const wxString lower = address.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}
}

wxHyperlinkCtrlBase* CHyperLink::CreateControl(wxWindow* parent, int id, const wxString& label)
{
    auto* link = new wxGenericHyperlinkCtrl(parent, id, label, label);
    // The theme's link colour, also under the pointer; visited links keep their own.
    const wxColour themeColour = wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT);
    link->SetNormalColour(themeColour);
    link->SetHoverColour(themeColour);
    return link;
}

CHyperLink::~CHyperLink()
{
    Detach();
}

bool CHyperLink::Attach(wxHyperlinkCtrlBase* linkControl, const wxString& address)
{
    if (linkControl == nullptr)
        return false;
    // Releases the earlier control, and keeps a second Attach of the same one from binding the
    // handlers twice.
    Detach();
    Url = address;
    Control = linkControl;
    Control->SetURL(Url);
    ShowVisited();
    Control->Bind(wxEVT_HYPERLINK, &CHyperLink::OnActivated, this);
    Control->Bind(wxEVT_DESTROY, &CHyperLink::OnControlDestroyed, this);
    return true;
}

bool CHyperLink::AttachToDlgItem(wxWindow* dialog, int id, const wxString& address)
{
    // The cast gives null both for a missing id and for a control of another kind, and Attach
    // refuses null.
    return dialog != nullptr && Attach(dynamic_cast<wxHyperlinkCtrlBase*>(dialog->FindWindow(id)), address);
}

void CHyperLink::OpenUrl()
{
    if (!IsWebAddress(Url))
        return;
    wxLaunchDefaultBrowser(Url);
    Visited = true;
    ShowVisited();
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
    // OpenUrl returns early for a refused address, so this call is what puts the unvisited colour
    // back.
    ShowVisited();
}

void CHyperLink::ShowVisited()
{
    if (Control == nullptr)
        return;
    Control->SetVisited(Visited);
    Control->SetForegroundColour(Visited ? Control->GetVisitedColour() : Control->GetNormalColour());
    Control->Refresh();
}

void CHyperLink::OnControlDestroyed(wxWindowDestroyEvent& event)
{
    // Destroy events also travel up from child windows, so only the control's own may detach it.
    if (event.GetEventObject() == Control)
        Detach();
    event.Skip();
}
