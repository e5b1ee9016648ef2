/*
 * Runs the event loop by hand and answers modal dialogs, so that tests can use real windows
 * without a user. PumpEvents is the base on which the waiting helpers build. Dialogs are met in
 * hooks just before they open: wxID_NONE lets the dialog go on to the next hook or to the screen,
 * and another value becomes its result without it being shown. The set of claimed dialogs is
 * shared by the hooks and tells UnexpectedDialogs which ones to leave alone.
 */
#include "InterfaceTest.h"

#include "InterfaceTestEnvironment.h"
#include "platform/Translations.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <set>
#include <sstream>
#include <thread>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/translation.h>

void PumpEvents()
{
    // Handling one event may queue others, so a round ends the work only if nothing was queued
    // before it and nothing is left after it. The limit of 100 rounds keeps a handler that asks
    // for idle time forever from hanging the test.
    for (int round = 0; round < 100; ++round)
    {
        wxYield();
        const bool queued = wxTheApp->HasPendingEvents();
        wxTheApp->ProcessPendingEvents();
        const bool moreIdle = wxTheApp->ProcessIdle();
        if (!queued && !moreIdle && !wxTheApp->HasPendingEvents())
            return;
    }
}

bool PumpEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        // The condition gets a last look at the deadline, since it may have come true during the
        // sleep.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int ShowModalAndRun(wxDialog& dialog, const std::function<void()>& action)
{
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        ADD_FAILURE() << "the dialog \"" << dialog.GetTitle() << "\" was still open";
        dialog.EndModal(wxID_ABORT);
    });
    watchdog.StartOnce(10000);
    // Queued before ShowModal because that call blocks; the action then runs inside the dialog's
    // own event loop. The watchdog is local, so it stops when the function returns.
    dialog.CallAfter(action);
    return dialog.ShowModal();
}

void ClickButton(wxWindow& window, int id)
{
    auto* button = dynamic_cast<wxButton*>(window.FindWindow(id));
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void PressKey(wxWindow& window, int keyCode)
{
    // A dialog sees its keys first through the char hook, as it does from the toolkit.
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = keyCode;
    hook.SetEventObject(&window);
    // A hook handler that takes the key without skipping it ends the matter, and the window never
    // sees the other three events.
    if (!window.ProcessWindowEvent(hook))
    {
        for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_KEY_UP})
        {
            wxKeyEvent key(type);
            key.m_keyCode = keyCode;
            key.SetEventObject(&window);
            window.ProcessWindowEvent(key);
        }
    }
}

std::vector<std::string> OpenedAddresses()
{
    std::vector<std::string> addresses;
    std::istringstream lines(TestFolder::ReadFile(InterfaceTestEnvironment::OpenedAddressesFile()));
    for (std::string line; std::getline(lines, line);)
        addresses.push_back(line);
    return addresses;
}

WindowManager::WindowManager()
{
    Desktop.emplace();
    if (Desktop->IsRunning())
        PumpEvents();
}

WindowManager::~WindowManager()
{
    if (!Desktop->IsRunning())
        return;
    Desktop.reset();
    PumpEvents();
}

InterfaceLanguage::InterfaceLanguage(const char* locale)
{
    // Previous stays empty when LC_ALL was not set, so that the destructor removes the variable
    // instead of leaving it set to an empty text.
    if (const char* saved = std::getenv("LC_ALL"))
        Previous = saved;
    setenv("LC_ALL", locale, 1);
    // As the program starts: the toolkit's own texts follow too.
    Translations::UseUserLocale();
    Translations::Load();
}

InterfaceLanguage::~InterfaceLanguage()
{
    // Drops the loaded translations, so texts are again as written in the source. LC_ALL is put
    // back before UseUserLocale so that the old locale applies.
    wxTranslations::Set(nullptr);
    if (Previous)
        setenv("LC_ALL", Previous->c_str(), 1);
    else
        unsetenv("LC_ALL");
    Translations::UseUserLocale();
}

int ExpectMessageBox::OnInvoked(wxMessageDialogBase* box) const
{
    if (Shown != nullptr)
        *Shown = {box->GetCaption(), box->GetMessage(), box->GetMessageDialogStyle(), wxIsMainThread()};
    return Answer;
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dialog) const
{
    // Recorded before SetPath below, so the record holds what the calling code had set and not the
    // answer.
    if (Shown != nullptr)
        *Shown = {dialog->GetMessage(), dialog->GetWildcard(), dialog->GetDirectory(), dialog->GetFilename(),
                  dialog->GetWindowStyle()};
    if (Path.empty())
        return wxID_CANCEL;
    // The toolkit's dialog takes the path in its own time.
    dialog->SetPath(Path);
    EXPECT_TRUE(PumpEventsUntil([&] { return dialog->GetPath() == Path; }))
        << "the file dialog did not take " << Path << " but gives " << dialog->GetPath();
    return wxID_OK;
}

namespace
{
// The pointers serve only as identities. An entry must be erased when its dialog closes, or a
// later dialog at the same address would pass as claimed.
std::set<wxDialog*>& ClaimedDialogs()
{
    static std::set<wxDialog*> claimed;
    return claimed;
}
}

void ClaimShownDialog(wxDialog* dialog, bool claimed)
{
    if (claimed)
        ClaimedDialogs().insert(dialog);
    else
        ClaimedDialogs().erase(dialog);
}

bool IsClaimedDialog(wxDialog* dialog)
{
    return ClaimedDialogs().count(dialog) != 0;
}

std::vector<wxString> RecordMessageBoxes::Texts() const
{
    std::vector<wxString> texts;
    for (const ShownMessage& message : Messages)
        texts.push_back(message.Text);
    return texts;
}

int RecordMessageBoxes::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (box == nullptr)
        return wxID_NONE;
    Messages.push_back({box->GetCaption(), box->GetMessage(), box->GetMessageDialogStyle(), wxIsMainThread()});
    if (OnShown)
        OnShown();
    // A box with Yes, No and Cancel gives wxID_YES, one with OK and Cancel gives wxID_OK.
    return (box->GetMessageDialogStyle() & wxYES_NO) != 0 ? wxID_YES : wxID_OK;
}

int UnexpectedDialogs::Enter(wxDialog* dialog)
{
    if (IsClaimedDialog(dialog))
        return wxID_NONE;
    const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    ADD_FAILURE() << "unexpected dialog: " << (box != nullptr ? box->GetMessage() : dialog->GetTitle());
    return wxID_CANCEL;
}

FolderBrowserAnswer::FolderBrowserAnswer(const wxString& folder)
    : Folder(folder)
{
    Register();
}

FolderBrowserAnswer::~FolderBrowserAnswer()
{
    Unregister();
}

int FolderBrowserAnswer::Enter(wxDialog* dialog)
{
    auto* browser = dynamic_cast<wxDirDialog*>(dialog);
    if (browser == nullptr)
        return wxID_NONE;
    ++ShownCount;
    // The native folder browser keeps its choice in the toolkit until its own OK is
    // pressed, so it is answered through GTK.
    browser->CallAfter([browser, folder = Folder] {
        GtkWidget* widget = browser->GetHandle();
        if (folder.empty())
        {
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
            return;
        }
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(widget), folder.utf8_str());
        // GTK changes folder in its own time, and confirming too early would give the old one. The
        // paths are compared as text, so the folder must be spelled the way GTK returns it.
        EXPECT_TRUE(PumpEventsUntil([&] {
            char* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(widget));
            const bool there = current != nullptr && wxString::FromUTF8(current) == folder;
            g_free(current);
            return there;
        })) << "the browser did not go to "
            << folder;
        // Sent even if the wait above failed, so that the browser closes and the test does not
        // hang.
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
    });
    return wxID_NONE;
}
