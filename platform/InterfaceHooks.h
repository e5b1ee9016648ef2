#pragma once

#include <wx/string.h>

/// What the error reporter asks of the user interface: a message box and a close of
/// the main window. The interface installs its implementation at start-up; with none
/// installed (tests, tools) reports are only logged.
///
/// An implementation runs both on the interface thread whichever thread calls it:
/// ShowErrorMessage returns once the user has confirmed the message, and
/// RequestMainWindowClose closes the main window as if the user had closed it, or
/// does nothing while there is no main window.
class InterfaceHooks
{
public:
    virtual ~InterfaceHooks() = default;

    virtual void ShowErrorMessage(const wxString& text) = 0;
    virtual void RequestMainWindowClose() = 0;

    /// The installed hooks, or null. Install(nullptr) removes them.
    static InterfaceHooks* Current();
    static void Install(InterfaceHooks* hooks);
};
