#include "platform/gui/ModalDialogWatch.h"


ModalDialogWatch::ModalDialogWatch(std::function<void()> lastClosed) : lastClosed(std::move(lastClosed))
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
    return !openDialogs.empty();
}

int ModalDialogWatch::Enter(wxDialog* dialog)
{
    openDialogs.emplace_back(dialog);
    return wxID_NONE;
}

void ModalDialogWatch::Exit(wxDialog* dialog)
{
    std::erase_if(openDialogs, [dialog](const wxWeakRef<wxDialog>& open) { return open.get() == dialog; });
    if (!AnyOpen() && lastClosed)
        lastClosed();
}

void ModalDialogWatch::ForgetDestroyed()
{
    std::erase_if(openDialogs, [](const wxWeakRef<wxDialog>& open) { return !open; });
}
