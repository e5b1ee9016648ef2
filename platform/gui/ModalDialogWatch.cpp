/*
 * Keeps weak references to the modal dialogs that the toolkit's hook reports as entered, and calls
 * LastClosed when an exit leaves none alive.
 */
#include "platform/gui/ModalDialogWatch.h"

ModalDialogWatch::ModalDialogWatch(std::function<void()> lastClosed)
    : LastClosed(std::move(lastClosed))
{
    Register();
}

ModalDialogWatch::~ModalDialogWatch()
{
    Unregister();
}

bool ModalDialogWatch::AnyOpen()
{
    ForgetDestroyed();
    return !OpenDialogs.empty();
}

int ModalDialogWatch::Enter(wxDialog* dialog)
{
    OpenDialogs.emplace_back(dialog);
    // wxID_NONE lets the dialog be shown; another value would be taken as its answer.
    return wxID_NONE;
}

void ModalDialogWatch::Exit(wxDialog* dialog)
{
    std::erase_if(OpenDialogs, [dialog](const wxWeakRef<wxDialog>& open) { return open.get() == dialog; });
    if (!AnyOpen() && LastClosed)
        LastClosed();
}

void ModalDialogWatch::ForgetDestroyed()
{
    std::erase_if(OpenDialogs, [](const wxWeakRef<wxDialog>& open) { return !open; });
}
