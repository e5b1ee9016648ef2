/*
 * Shows error boxes and closes the main window on the interface thread, whichever thread asks.
 * Calls from other threads travel through Mailbox. ClosePending remembers a close request while
 * modal dialogs are open: the watch posts the check again when the last one has closed.
 */
#include "platform/gui/GuiInterfaceHooks.h"

#include "platform/gui/MessageBox.h"
#include "platform/gui/ModalDialogWatch.h"

#include <future>
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/window.h>

wxWindow* GuiInterfaceHooks::ApplicationTopWindow()
{
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

GuiInterfaceHooks::GuiInterfaceHooks(MainWindowFinder findMainWindow)
    : FindMainWindow(std::move(findMainWindow)),
      ModalDialogs(std::make_unique<ModalDialogWatch>([this] {
          if (ClosePending)
              Mailbox.CallAfter([this] { CloseWhenNoDialogIsOpen(); });
      }))
{
    InterfaceHooks::Install(this);
}

GuiInterfaceHooks::~GuiInterfaceHooks()
{
    // Withdraws only itself: hooks that another object has installed since stay in place.
    if (InterfaceHooks::Current() == this)
        InterfaceHooks::Install(nullptr);
}

void GuiInterfaceHooks::ShowErrorMessage(const wxString& text)
{
    if (wxIsMainThread())
    {
        ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Error, FindMainWindow());
        return;
    }
    // The promise lives as long as the posted call: shown or dropped unshown, the
    // worker's wait ends.
    auto confirmed = std::make_shared<std::promise<void>>();
    std::future<void> done = confirmed->get_future();
    Mailbox.CallAfter([this, text, confirmed] {
        ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Error, FindMainWindow());
        confirmed->set_value();
    });
    // Leaves the posted call as the only holder. If that call is dropped unrun, the promise breaks
    // and done becomes ready; with this reference kept, the wait would never end.
    confirmed.reset();
    done.wait();
}

void GuiInterfaceHooks::RequestMainWindowClose()
{
    if (!wxIsMainThread())
    {
        Mailbox.CallAfter([this] { RequestMainWindowClose(); });
        return;
    }
    if (ClosePending || FindMainWindow() == nullptr)
        return;
    // Set until the close is sent, so repeated requests lead to one close.
    ClosePending = true;
    Mailbox.CallAfter([this] { CloseWhenNoDialogIsOpen(); });
}

void GuiInterfaceHooks::CloseWhenNoDialogIsOpen()
{
    if (!ClosePending || ModalDialogs->AnyOpen())
        return;
    ClosePending = false;
    if (wxWindow* mainWindow = FindMainWindow())
        mainWindow->Close();
}
