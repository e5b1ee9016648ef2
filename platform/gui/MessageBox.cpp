#include "platform/gui/MessageBox.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>

namespace
{
long IconStyle(MessageIcon icon, MessageButtons buttons)
{
    switch (icon)
    {
    case MessageIcon::Error:
        return wxICON_ERROR;
    case MessageIcon::Exclamation:
        return wxICON_EXCLAMATION;
    case MessageIcon::Question:
        return wxICON_QUESTION;
    case MessageIcon::Information:
        return wxICON_INFORMATION;
    case MessageIcon::Default:
        break;
    }
    return buttons == MessageButtons::Ok ? wxICON_EXCLAMATION : wxICON_QUESTION;
}

long ButtonStyle(MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::YesNo:
        return wxYES_NO;
    case MessageButtons::YesNoDefaultNo:
        return wxYES_NO | wxNO_DEFAULT;
    case MessageButtons::YesNoCancel:
        return wxYES_NO | wxCANCEL;
    case MessageButtons::Ok:
        break;
    }
    return wxOK;
}

// The widest line of a box's text, in average characters, as the desktop's boxes keep it.
constexpr int LineCharacters = 75;

/// The generic box lays each line of its text out at its whole length, however wide: a
/// line wider than a readable measure, or than three quarters of the screen, wraps at its
/// blanks. The text the box was given stays as it was.
void WrapLongLines(wxDialog& box)
{
    const int screenWidth = wxDisplay(&box).GetClientArea().width;
    const int width = std::min(box.GetCharWidth() * LineCharacters, screenWidth * 3 / 4);
    bool wrapped = false;
    for (wxWindow* child : box.GetChildren())
    {
        auto* const line = dynamic_cast<wxStaticText*>(child);
        if (line == nullptr || line->GetBestSize().x <= width)
            continue;
        line->Wrap(width);
        wrapped = true;
    }
    if (!wrapped || box.GetSizer() == nullptr)
        return;
    box.GetSizer()->SetSizeHints(&box);
    box.Centre(wxBOTH);
}
}

MessageAnswer ShowMessageBox(const wxString& text, MessageButtons buttons, MessageIcon icon, wxWindow* parent)
{
    // The generic box draws its icon from the art provider, which GTK's own does not; its
    // buttons keep the desktop's order.
    const wxString caption = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
    wxGenericMessageDialog box(parent, text, caption, ButtonStyle(buttons) | IconStyle(icon, buttons) | wxCENTRE);
    // The buttons carry the program's own translations: the toolkit's follow the system
    // locale, which need not match the interface language.
    if (buttons == MessageButtons::Ok)
        box.SetOKLabel(_("OK"));
    else if (buttons == MessageButtons::YesNoCancel)
        box.SetYesNoCancelLabels(_("&Yes"), _("&No"), _("Cancel"));
    else
        box.SetYesNoLabels(_("&Yes"), _("&No"));

    // Its lines exist once the box is shown, before anything is drawn.
    box.Bind(wxEVT_INIT_DIALOG, [&box](wxInitDialogEvent& event) {
        WrapLongLines(box);
        event.Skip();
    });
    const int result = box.ShowModal();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (result == wxID_YES)
        return MessageAnswer::Yes;
    if (result == wxID_NO)
        return MessageAnswer::No;
    return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
}
