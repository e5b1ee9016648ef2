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
    return buttons == MessageButtons::YesNo ? wxICON_QUESTION : wxICON_EXCLAMATION;
}
}

MessageAnswer ShowMessageBox(const wxString& text, MessageButtons buttons, MessageIcon icon, wxWindow* parent)
{
    const long buttonStyle = buttons == MessageButtons::YesNo ? wxYES_NO : wxOK;
    wxMessageDialog box(parent, text, ProductInfo::ProgramTitle, buttonStyle | IconStyle(icon, buttons));
    // The buttons carry the program's own translations: the toolkit's follow the system
    // locale, which need not match the interface language.
    if (buttons == MessageButtons::YesNo)
        box.SetYesNoLabels(_("&Yes"), _("&No"));
    else
        box.SetOKLabel(_("OK"));

    const int result = box.ShowModal();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return result == wxID_YES ? MessageAnswer::Yes : MessageAnswer::No;
}
