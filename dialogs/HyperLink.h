#pragma once

#include <wx/string.h>

class wxHyperlinkCtrlBase;
class wxHyperlinkEvent;
class wxWindow;
class wxWindowDestroyEvent;

/// Makes a dialog's link control open its address in the default browser, only when it is
/// an http or https address; a link once opened shows in the visited colour.
///
/// The object may be destroyed before or after its control.
class CHyperLink
{
public:
    CHyperLink() = default;
    ~CHyperLink();
    CHyperLink(const CHyperLink&) = delete;
    CHyperLink& operator=(const CHyperLink&) = delete;

    /// A link control that shows the visited colour once opened: the program draws it,
    /// since the toolkit's own keeps one colour.
    static wxHyperlinkCtrlBase* CreateControl(wxWindow* parent, int id, const wxString& label);

    void SetUrl(const wxString& address) { Url = address; }
    const wxString& GetUrl() const { return Url; }
    bool IsVisited() const { return Visited; }

    /// Takes over the control: a click or its activation from the keyboard opens the
    /// address. False for a null control.
    bool Attach(wxHyperlinkCtrlBase* control, const wxString& address);
    /// Attach of the dialog's link control with that id; false when it has none.
    bool AttachToDlgItem(wxWindow* dialog, int id, const wxString& address);

    /// Opens the address with the default browser and marks the link visited. Any address
    /// but an http or https one, the empty one included, does nothing.
    void OpenUrl();

private:
    void Detach();
    /// The control in the colour of its state.
    void ShowVisited();
    void OnActivated(wxHyperlinkEvent& event);
    void OnControlDestroyed(wxWindowDestroyEvent& event);

    wxHyperlinkCtrlBase* Control = nullptr;
    wxString Url;
    bool Visited = false;
};
