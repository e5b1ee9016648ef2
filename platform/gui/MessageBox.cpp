#include "platform/gui/MessageBox.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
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

    const int result = box.ShowModal();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (result == wxID_YES)
        return MessageAnswer::Yes;
    if (result == wxID_NO)
        return MessageAnswer::No;
    return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
}
