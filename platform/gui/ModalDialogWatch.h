#pragma once

#include <functional>
#include <wx/modalhook.h>

/// Counts the modal dialogs that are open, message boxes and file dialogs included, and
/// says when the last one has closed. Watches from construction to destruction.
class ModalDialogWatch final : public wxModalDialogHook
{
public:
    explicit ModalDialogWatch(std::function<void()> lastClosed = {});
    ~ModalDialogWatch() override;
    ModalDialogWatch(const ModalDialogWatch&) = delete;
    ModalDialogWatch& operator=(const ModalDialogWatch&) = delete;

    bool AnyOpen() const { return openDialogs > 0; }

protected:
    int Enter(wxDialog*) override;
    void Exit(wxDialog*) override;

private:
    std::function<void()> lastClosed;
    int openDialogs = 0;
};
