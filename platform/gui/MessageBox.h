#pragma once

#include <wx/string.h>

class wxWindow;

/// The buttons of a message box.
enum class MessageButtons
{
    Ok,
    YesNo,
    YesNoDefaultNo,  ///< Yes and No, with No as the default button
    YesNoCancel,
};

/// The icon of a message box. Default gives the question icon with Yes and No (and
/// Cancel) and the exclamation icon with OK alone, so no message is shown without an icon.
enum class MessageIcon
{
    Default,
    Error,
    Exclamation,
    Question,
    Information,
};

/// The button that closed a message box.
enum class MessageAnswer
{
    Ok,
    Yes,
    No,
    Cancel,
};

/// Shows a modal message box on the interface thread, with the application's display name
/// ("Shelvara") as its caption. A Yes/No box closed without either button answers No, a
/// Yes/No/Cancel box Cancel.
MessageAnswer ShowMessageBox(const wxString& text, MessageButtons buttons = MessageButtons::Ok,
                             MessageIcon icon = MessageIcon::Default, wxWindow* parent = nullptr);
