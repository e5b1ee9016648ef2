#pragma once

// Helpers for tests that open real windows under Xvfb. The test program's environment
// (InterfaceTestEnvironment.cpp) starts wxWidgets once for the whole program, with a
// temporary home, the program's art provider, a fake default browser and every wx assert
// turned into a test failure. Xvfb has no window manager: give frames an explicit size.
//
// Answer the modal dialogs that the code under test shows with wxTEST_DIALOG and the
// expectations below (the folder browser with FolderBrowserAnswer); drive a dialog of our
// own for real with ShowModalAndRun.

#include "support/Openbox.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

/// Processes pending events, idle handlers and window deletions until none is left.
void PumpEvents();

/// Pumps events until the condition holds or the timeout passes; gives the condition.
bool PumpEventsUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// Shows the dialog modally and, once it is up, runs the action, which should end it;
/// gives ShowModal's result. A dialog still open after ten seconds fails the test and is
/// ended with wxID_ABORT.
int ShowModalAndRun(wxDialog& dialog, const std::function<void()>& action);

/// Clicks the window's child button of that id as the user would.
void ClickButton(wxWindow& window, int id);

/// Presses a key in the window as the user would, sending the key down, char and up
/// events to it.
void PressKey(wxWindow& window, int keyCode);

/// The addresses given to the default browser since the program started, oldest first.
std::vector<std::string> OpenedAddresses();

/// While it lives, a real window manager (openbox) manages the test's display, so that
/// focus, stacking and keys behave as on a desktop.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    std::optional<Openbox> Desktop;
};

/// While it lives, the interface speaks the language of the locale name ("C" for the
/// texts as written), the toolkit's own texts too; windows made before keep theirs.
class InterfaceLanguage
{
public:
    explicit InterfaceLanguage(const char* locale);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    std::optional<std::string> Previous;
};

/// What a message box showed.
struct ShownMessage
{
    wxString Caption;
    wxString Text;
    long Style = 0;
    bool OnInterfaceThread = false;
};

/// Expects a message box: records it into shown (when given) and answers it with the
/// button answer (wxID_OK, wxID_YES, wxID_NO).
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialogBase, ExpectMessageBox>
{
public:
    explicit ExpectMessageBox(int answer, ShownMessage* shown = nullptr)
        : Answer(answer),
          Shown(shown)
    {
    }

protected:
    int OnInvoked(wxMessageDialogBase* box) const override;

private:
    int Answer;
    ShownMessage* Shown;
};

/// What a file dialog showed.
struct ShownFileDialog
{
    wxString Title;
    wxString Wildcard;
    wxString Folder;
    wxString SuggestedName;
    long Style = 0;
};

/// Expects a file dialog: records it into shown (when given) and answers it with the path,
/// or cancels it when the path is empty.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog>
{
public:
    explicit ExpectFileDialog(const wxString& path, ShownFileDialog* shown = nullptr)
        : Path(path),
          Shown(shown)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString Path;
    ShownFileDialog* Shown;
};

/// While it lives, fails the test on a dialog that no expectation answered (one of
/// wxTEST_DIALOG, registered later, is asked first) and closes it unseen, so the test
/// goes on instead of waiting for a user.
class UnexpectedDialogs final : public wxModalDialogHook
{
public:
    UnexpectedDialogs() { Register(); }
    ~UnexpectedDialogs() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

/// Marks a dialog as shown for real on purpose while it is open, so that UnexpectedDialogs
/// lets it through.
void ClaimShownDialog(wxDialog* dialog, bool claimed);
bool IsClaimedDialog(wxDialog* dialog);

/// While it lives, each dialog of type Dialog shown modally opens for real and, once it is
/// up, is handed to the action, which should end it. Counts them.
template <typename Dialog>
class RunShownDialog final : public wxModalDialogHook
{
public:
    explicit RunShownDialog(std::function<void(Dialog&)> action)
        : Action(std::move(action))
    {
        Register();
    }
    ~RunShownDialog() override { Unregister(); }

    int Shown() const { return ShownCount; }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* shown = dynamic_cast<Dialog*>(dialog);
        // A hook registered later has taken it already.
        if (shown == nullptr || IsClaimedDialog(dialog))
            return wxID_NONE;
        ++ShownCount;
        ClaimShownDialog(dialog, true);
        shown->CallAfter([shown, action = Action] { action(*shown); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { ClaimShownDialog(dialog, false); }

private:
    std::function<void(Dialog&)> Action;
    int ShownCount = 0;
};

/// While it lives, answers every message box with its first button (OK or Yes) and
/// records what each showed, in order.
class RecordMessageBoxes final : public wxModalDialogHook
{
public:
    RecordMessageBoxes() { Register(); }
    ~RecordMessageBoxes() override { Unregister(); }

    const std::vector<ShownMessage>& Shown() const { return Messages; }
    /// The texts shown, in order.
    std::vector<wxString> Texts() const;
    /// Called as each box is answered, after it was recorded.
    std::function<void()> OnShown;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::vector<ShownMessage> Messages;
};

/// While it lives, answers each folder browser shown, for real: the browser opens, goes to
/// the folder and is confirmed, or is cancelled when the folder is empty. Counts them.
class FolderBrowserAnswer final : public wxModalDialogHook
{
public:
    explicit FolderBrowserAnswer(const wxString& folder);
    ~FolderBrowserAnswer() override;

    int Shown() const { return ShownCount; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    wxString Folder;
    int ShownCount = 0;
};
