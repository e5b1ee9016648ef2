#pragma once

#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/weakref.h>

/// Tells whether a modal dialog is open, message boxes and file dialogs included, and
/// says when the last one has closed. Watches from construction to destruction.
///
/// A dialog that another hook answers without showing it is never closed either: it
/// counts only as long as its object lives.
class ModalDialogWatch final : public wxModalDialogHook
{
public:
    explicit ModalDialogWatch(std::function<void()> lastClosed = {});
    ~ModalDialogWatch() override;
    ModalDialogWatch(const ModalDialogWatch&) = delete;
    ModalDialogWatch& operator=(const ModalDialogWatch&) = delete;

    bool AnyOpen();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    void ForgetDestroyed();

    std::function<void()> LastClosed;
    std::vector<wxWeakRef<wxDialog>> OpenDialogs;
};
