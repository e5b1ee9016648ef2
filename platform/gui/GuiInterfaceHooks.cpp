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
    : findMainWindow(std::move(findMainWindow)),
      modalDialogs(std::make_unique<ModalDialogWatch>([this] {
          if (closePending)
              mailbox.CallAfter([this] { CloseWhenNoDialogIsOpen(); });
      }))
{
    InterfaceHooks::Install(this);
}

GuiInterfaceHooks::~GuiInterfaceHooks()
{
    if (InterfaceHooks::Current() == this)
        InterfaceHooks::Install(nullptr);
}

void GuiInterfaceHooks::ShowErrorMessage(const wxString& text)
{
    if (wxIsMainThread())
    {
        ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Error, findMainWindow());
        return;
    }
    // The promise lives as long as the posted call: shown or dropped unshown, the
    // worker's wait ends.
    auto confirmed = std::make_shared<std::promise<void>>();
    std::future<void> done = confirmed->get_future();
    mailbox.CallAfter([this, text, confirmed] {
        ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Error, findMainWindow());
        confirmed->set_value();
    });
    confirmed.reset();
    done.wait();
}

void GuiInterfaceHooks::RequestMainWindowClose()
{
    if (!wxIsMainThread())
    {
        mailbox.CallAfter([this] { RequestMainWindowClose(); });
        return;
    }
    if (closePending || findMainWindow() == nullptr)
        return;
    closePending = true;
    mailbox.CallAfter([this] { CloseWhenNoDialogIsOpen(); });
}

void GuiInterfaceHooks::CloseWhenNoDialogIsOpen()
{
    if (!closePending || modalDialogs->AnyOpen())
        return;
    closePending = false;
    if (wxWindow* mainWindow = findMainWindow())
        mainWindow->Close();
}
