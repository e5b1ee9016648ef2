/*
 * Tests the program's message box and the interface hooks that show messages and close the main
 * window on behalf of other code. The box tests call ShowMessageBox and either answer it through a
 * dialog hook or inspect the real dialog from a queued call. The hooks tests also call from worker
 * threads: a worker's message is shown by the interface thread, which therefore has to keep
 * pumping events while the worker waits. Close requests are likewise carried out by later events,
 * so the tests count closes before and after pumping.
 */
#include "InterfaceTest.h"

#include "foundation/ErrorLog.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "platform/gui/MessageBox.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace
{
// These masks pick one group of bits out of a box's style, so other flags do not disturb the
// comparison. An extra flag within the group still fails it: a plain YesNo box must not carry
// wxNO_DEFAULT.
constexpr long IconStyles = wxICON_EXCLAMATION | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION | wxICON_NONE;
constexpr long ButtonStyles = wxOK | wxYES_NO | wxCANCEL | wxNO_DEFAULT;
}

TEST(MessageBox, HasTheProgramCaptionAndAnIconForEveryMessage)
{
    struct Case
    {
        MessageButtons Buttons;
        MessageIcon Icon;
        long ButtonStyle;
        long IconStyle;
    };
    // The default icon follows the buttons: an exclamation mark for Ok alone, a question mark
    // where there is a choice. An icon given explicitly wins, as in YesNo with Exclamation.
    const Case cases[] = {
        {MessageButtons::Ok, MessageIcon::Default, wxOK, wxICON_EXCLAMATION},
        {MessageButtons::YesNo, MessageIcon::Default, wxYES_NO, wxICON_QUESTION},
        {MessageButtons::YesNoDefaultNo, MessageIcon::Default, wxYES_NO | wxNO_DEFAULT, wxICON_QUESTION},
        {MessageButtons::Ok, MessageIcon::Error, wxOK, wxICON_ERROR},
        {MessageButtons::Ok, MessageIcon::Information, wxOK, wxICON_INFORMATION},
        {MessageButtons::YesNo, MessageIcon::Exclamation, wxYES_NO, wxICON_EXCLAMATION},
        {MessageButtons::Ok, MessageIcon::Question, wxOK, wxICON_QUESTION},
        {MessageButtons::YesNoCancel, MessageIcon::Default, wxYES_NO | wxCANCEL, wxICON_QUESTION},
    };
    for (const Case& c : cases)
    {
        ShownMessage shown;
        // The answer has to be a button that the box has: only the Ok box lacks Yes.
        const int answer = c.Buttons == MessageButtons::Ok ? wxID_OK : wxID_YES;
        wxTEST_DIALOG(ShowMessageBox("Are you sure?", c.Buttons, c.Icon), ExpectMessageBox(answer, &shown));
        EXPECT_EQ(shown.Caption, "Shelvara");
        EXPECT_EQ(shown.Text, "Are you sure?");
        EXPECT_EQ(shown.Style & ButtonStyles, c.ButtonStyle) << static_cast<int>(c.Icon);
        EXPECT_EQ(shown.Style & IconStyles, c.IconStyle) << static_cast<int>(c.Icon);
    }
}

TEST(MessageBox, GivesTheButtonThatClosedIt)
{
    struct Case
    {
        MessageButtons Buttons;
        int Pressed;
        MessageAnswer Answer;
    };
    // wxID_CANCEL gives No where the box has no Cancel button, but Cancel where it has one.
    const Case cases[] = {
        {MessageButtons::Ok, wxID_OK, MessageAnswer::Ok},
        {MessageButtons::YesNo, wxID_YES, MessageAnswer::Yes},
        {MessageButtons::YesNo, wxID_NO, MessageAnswer::No},
        {MessageButtons::YesNo, wxID_CANCEL, MessageAnswer::No},  // closed by the window manager
        {MessageButtons::YesNoDefaultNo, wxID_YES, MessageAnswer::Yes},
        {MessageButtons::YesNoCancel, wxID_YES, MessageAnswer::Yes},
        {MessageButtons::YesNoCancel, wxID_NO, MessageAnswer::No},
        {MessageButtons::YesNoCancel, wxID_CANCEL, MessageAnswer::Cancel},
    };
    for (const Case& c : cases)
    {
        // The starting value is wrong for all rows but the first, so an answer that is never
        // assigned shows up.
        MessageAnswer answer = MessageAnswer::Ok;
        wxTEST_DIALOG(answer = ShowMessageBox("Go on?", c.Buttons), ExpectMessageBox(c.Pressed));
        EXPECT_EQ(answer, c.Answer) << c.Pressed;
    }
}

TEST(MessageBox, ALongTextWrapsAtItsBlanksWithinTheScreenAndIsShownWhole)
{
    // The path is 32 characters without a blank, and each of the 40 repeats adds 60: 2432
    // characters, far too long for one line.
    wxString text = "/home/user/Catalogues/shelf.db3:";
    for (int i = 0; i < 40; ++i)
        text += " another program was stopped while it changed this catalogue";
    wxSize box;
    int widestLine = 0;
    wxString shown;
    // ShowMessageBox blocks until the box closes, so the measuring is queued beforehand and runs
    // in the box's own event loop. It must end the dialog, or the call below would not return.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* const dialog = dynamic_cast<wxGenericMessageDialog*>(window);
            if (dialog == nullptr)
                continue;
            box = dialog->GetSize();
            for (wxWindow* child : dialog->GetChildren())
            {
                if (auto* const line = dynamic_cast<wxStaticText*>(child))
                {
                    // The best size is the width the text needs, whatever width it was given, so a
                    // cut-off line would show as wider than the box.
                    widestLine = std::max(widestLine, line->GetBestSize().x);
                    shown += line->GetLabel();
                }
            }
            dialog->EndModal(wxID_OK);
        }
    });
    ShowMessageBox(text);

    // Without this, finding no text at all would pass the width check below with 0.
    EXPECT_GT(widestLine, 0);
    EXPECT_LT(widestLine, box.x);
    EXPECT_LT(box.x, wxDisplay(0u).GetClientArea().width);
    // A line break stands in place of a blank, so putting the blanks back must restore the text
    // exactly; a break inside a word or a lost word would fail.
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, text);
}

/// A main window that counts the closes it is asked for, and the interface hooks.
class InterfaceHooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(400, 300));
        Frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++Closes;
            // Skipping passes the event on to the default handling, which destroys the frame.
            // Without it the close would be counted but the window would stay.
            event.Skip();
        });
        wxTheApp->SetTopWindow(Frame);
        Frame->Show();
        Hooks = std::make_unique<GuiInterfaceHooks>();
        PumpEvents();
    }

    void TearDown() override
    {
        Hooks.reset();
        // A test may already have closed the window, which empties the weak reference. Destroy
        // only schedules the deletion, so the pump below is needed to complete it.
        if (Frame)
            Frame->Destroy();
        PumpEvents();
    }

    // The toolkit deletes the frame itself; this reference becomes null then, which the tests use
    // to see that the window is gone.
    wxWeakRef<wxFrame> Frame;
    int Closes = 0;
    std::unique_ptr<GuiInterfaceHooks> Hooks;
};

TEST_F(InterfaceHooksTest, InstallThemselvesForTheirLifetime)
{
    EXPECT_EQ(InterfaceHooks::Current(), Hooks.get());
    Hooks.reset();
    EXPECT_EQ(InterfaceHooks::Current(), nullptr);
}

TEST_F(InterfaceHooksTest, ErrorMessageIsAnErrorIconOkBox)
{
    ShownMessage shown;
    wxTEST_DIALOG(Hooks->ShowErrorMessage("Disk full"), ExpectMessageBox(wxID_OK, &shown));
    EXPECT_EQ(shown.Caption, "Shelvara");
    EXPECT_EQ(shown.Text, "Disk full");
    EXPECT_EQ(shown.Style & (IconStyles | ButtonStyles), wxICON_ERROR | wxOK);
}

TEST_F(InterfaceHooksTest, FatalReportFromAWorkerIsShownOnTheInterfaceThreadThenClosesTheMainWindow)
{
    std::atomic<bool> workerReturned = false;
    ShownMessage shown;
    std::thread worker;
    // The interface thread must pump here instead of joining at once: the worker waits for a
    // message that only this thread can show, and a join would block both.
    wxTEST_DIALOG(
        {
            worker = std::thread([&] {
                ErrorLog::Instance().Report(5, "Read error", __FILE__, __LINE__, true, false);
                workerReturned = true;
            });
            EXPECT_TRUE(PumpEventsUntil([&] { return workerReturned.load(); }));
        },
        ExpectMessageBox(wxID_OK, &shown));
    worker.join();
    EXPECT_EQ(shown.Text, "Read error");
    EXPECT_TRUE(shown.OnInterfaceThread);
    EXPECT_EQ(shown.Style & IconStyles, wxICON_ERROR);

    PumpEvents();
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Frame);
}

TEST_F(InterfaceHooksTest, WorkerWaitsUntilTheMessageIsConfirmed)
{
    std::atomic<bool> workerReturned = false;
    // Starts as true so that the test fails if the box is never shown.
    bool returnedWhileShown = true;
    std::thread worker;
    struct ObserveWorker : ExpectMessageBox
    {
        ObserveWorker(std::atomic<bool>& returned, bool& seen)
            : ExpectMessageBox(wxID_OK),
              Returned(returned),
              Seen(seen)
        {
        }
        int OnInvoked(wxMessageDialogBase* box) const override
        {
            // The worker still waits while its message is up.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // A worker that did not wait would have had 50 ms to set its flag, and this would read
            // true.
            Seen = Returned.load();
            return ExpectMessageBox::OnInvoked(box);
        }
        // OnInvoked is const, so what it sees is written through a reference to the test's
        // variable.
        std::atomic<bool>& Returned;
        bool& Seen;
    };
    wxTEST_DIALOG(
        {
            worker = std::thread([&] {
                Hooks->ShowErrorMessage("Slow");
                workerReturned = true;
            });
            EXPECT_TRUE(PumpEventsUntil([&] { return workerReturned.load(); }));
        },
        ObserveWorker(workerReturned, returnedWhileShown));
    worker.join();
    EXPECT_FALSE(returnedWhileShown);
}

TEST_F(InterfaceHooksTest, WorkerStopsWaitingWhenTheHooksGoBeforeItsMessageIsShown)
{
    std::atomic<bool> workerReturned = false;
    // The loop below takes the first pending event for the worker's message, so none may be left
    // from before.
    ASSERT_FALSE(wxTheApp->HasPendingEvents());
    std::thread worker([&] {
        Hooks->ShowErrorMessage("Never shown");
        workerReturned = true;
    });
    // The message is queued for the interface thread, which does not get to it.
    while (!wxTheApp->HasPendingEvents())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Time for the worker to go from queuing its message to waiting for the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // This has to release the worker, or the join would hang.
    Hooks.reset();
    worker.join();
    EXPECT_TRUE(workerReturned);
    // Anything still queued runs here, when the hooks object no longer exists.
    PumpEvents();
}

TEST_F(InterfaceHooksTest, CloseRequestClosesTheMainWindowAfterTheCurrentEvent)
{
    Hooks->RequestMainWindowClose();
    EXPECT_EQ(Closes, 0);
    PumpEvents();
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Frame);
}

TEST_F(InterfaceHooksTest, CloseRequestWaitsUntilNoModalDialogIsOpen)
{
    // Without a parent: the main window goes before the dialogs do.
    wxDialog outer(nullptr, wxID_ANY, "Outer", wxPoint(20, 20), wxSize(200, 100));
    wxDialog inner(&outer, wxID_ANY, "Inner", wxPoint(40, 40), wxSize(200, 100));
    // With -1, a step that never ran cannot pass for zero closes.
    int closesWhileInnerOpen = -1;
    int closesWhileOuterOpen = -1;
    ShowModalAndRun(outer, [&] {
        ShowModalAndRun(inner, [&] {
            // One request has to outlast both dialogs: no close with the inner open, none with
            // only the outer open, one after both have ended.
            Hooks->RequestMainWindowClose();
            PumpEvents();
            closesWhileInnerOpen = Closes;
            inner.EndModal(wxID_OK);
        });
        PumpEvents();
        closesWhileOuterOpen = Closes;
        outer.EndModal(wxID_OK);
    });
    EXPECT_EQ(closesWhileInnerOpen, 0);
    EXPECT_EQ(closesWhileOuterOpen, 0);
    PumpEvents();
    EXPECT_EQ(Closes, 1);
}

TEST_F(InterfaceHooksTest, CloseRequestAsksTheMainWindowWhichMayRefuse)
{
    bool asked = false;
    // The handler bound last is called first. It does not skip the event, so neither the fixture's
    // counter nor the default destruction follows.
    Frame->Bind(wxEVT_CLOSE_WINDOW, [&asked](wxCloseEvent& event) {
        asked = true;
        EXPECT_TRUE(event.CanVeto());
        event.Veto();
    });
    Hooks->RequestMainWindowClose();
    PumpEvents();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(Frame);
    EXPECT_TRUE(Frame->IsShown());
}

TEST(InterfaceHooks, CloseRequestWithoutMainWindowDoesNothingThen)
{
    // A window left by an earlier test could receive the request.
    ASSERT_TRUE(wxTopLevelWindows.IsEmpty());
    GuiInterfaceHooks hooks;
    hooks.RequestMainWindowClose();

    // The window is created before any event is pumped, so a request kept for later would find it
    // and close it.
    wxWeakRef<wxFrame> frame = new wxFrame(nullptr, wxID_ANY, "Later", wxPoint(0, 0), wxSize(300, 200));
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    PumpEvents();
    EXPECT_TRUE(frame);
    if (frame)
        frame->Destroy();
    PumpEvents();
}
