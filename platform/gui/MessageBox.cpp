#include "platform/gui/MessageBox.h"

#include "resources/ProductInfo.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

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
}

MessageAnswer ShowMessageBox(const wxString& text, MessageButtons buttons, MessageIcon icon, wxWindow* parent)
{
    long buttonStyle = wxOK;
    if (buttons == MessageButtons::YesNo)
        buttonStyle = wxYES_NO;
    else if (buttons == MessageButtons::YesNoCancel)
        buttonStyle = wxYES_NO | wxCANCEL;
    wxMessageDialog box(parent, text, ProductInfo::ProgramTitle, buttonStyle | IconStyle(icon, buttons));
    // The buttons carry the program's own translations: the toolkit's follow the system
    // locale, which need not match the interface language.
    if (buttons == MessageButtons::Ok)
        box.SetOKLabel(_("OK"));
    else if (buttons == MessageButtons::YesNo)
        box.SetYesNoLabels(_("&Yes"), _("&No"));
    else
        box.SetYesNoCancelLabels(_("&Yes"), _("&No"), _("Cancel"));

    const int result = box.ShowModal();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (result == wxID_YES)
        return MessageAnswer::Yes;
    if (result == wxID_NO)
        return MessageAnswer::No;
    return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::No;
}
