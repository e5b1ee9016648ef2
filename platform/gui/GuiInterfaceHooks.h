#pragma once

#include "platform/InterfaceHooks.h"

#include <functional>
#include <memory>
#include <wx/event.h>

class ModalDialogWatch;
class wxWindow;

/// The interface's implementation of the error reporter's hooks: the message in the
/// error-icon OK box on the interface thread, and the main window's close posted until no
/// modal dialog is open. Installs itself for its lifetime.
///
/// A worker that reports waits until the interface thread has shown the message and the
/// user has confirmed it, so the interface thread must never wait for such a worker; if
/// the hooks go away first, the worker stops waiting.
class GuiInterfaceHooks final : public InterfaceHooks
{
public:
    /// Gives the main window, or null while there is none.
    using MainWindowFinder = std::function<wxWindow*()>;

    /// The application's top window (wxApp::GetTopWindow). Without a top window set, that
    /// is the first top-level window, so an application that makes its frame before it is
    /// ready to be closed passes a finder of its own.
    static wxWindow* ApplicationTopWindow();

    explicit GuiInterfaceHooks(MainWindowFinder findMainWindow = ApplicationTopWindow);
    ~GuiInterfaceHooks() override;
    GuiInterfaceHooks(const GuiInterfaceHooks&) = delete;
    GuiInterfaceHooks& operator=(const GuiInterfaceHooks&) = delete;

    /// Shows the text with the error icon and an OK button; returns once it is confirmed.
    void ShowErrorMessage(const wxString& text) override;

    /// Closes the main window as the user's close would (its close handler may veto it),
    /// after the current event and once no modal dialog is open. Nothing happens when
    /// there is no main window at the time of the request.
    void RequestMainWindowClose() override;

private:
    void CloseWhenNoDialogIsOpen();

    MainWindowFinder FindMainWindow;
    // Receives the calls posted to the interface thread; those still queued go with it.
    wxEvtHandler Mailbox;
    std::unique_ptr<ModalDialogWatch> ModalDialogs;
    bool ClosePending = false;
};
