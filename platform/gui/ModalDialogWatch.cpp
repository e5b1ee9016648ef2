#include "platform/gui/ModalDialogWatch.h"

ModalDialogWatch::ModalDialogWatch(std::function<void()> lastClosed) : lastClosed(std::move(lastClosed))
{
    Register();
}

ModalDialogWatch::~ModalDialogWatch()
{
    Unregister();
}

int ModalDialogWatch::Enter(wxDialog*)
{
    ++openDialogs;
    return wxID_NONE;
}

void ModalDialogWatch::Exit(wxDialog*)
{
    if (--openDialogs == 0 && lastClosed)
        lastClosed();
}
