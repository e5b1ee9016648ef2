#include "InterfaceTest.h"

#include "foundation/ErrorLog.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "platform/gui/MessageBox.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/weakref.h>

namespace
{
constexpr long IconStyles = wxICON_EXCLAMATION | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION | wxICON_NONE;
constexpr long ButtonStyles = wxOK | wxYES_NO | wxCANCEL | wxNO_DEFAULT;
}

TEST(MessageBox, HasTheProgramCaptionAndAnIconForEveryMessage)
{
    struct Case
    {
        MessageButtons buttons;
        MessageIcon icon;
        long buttonStyle;
        long iconStyle;
    };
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
        const int answer = c.buttons == MessageButtons::Ok ? wxID_OK : wxID_YES;
        wxTEST_DIALOG(ShowMessageBox("Are you sure?", c.buttons, c.icon), ExpectMessageBox(answer, &shown));
        EXPECT_EQ(shown.caption, "Shelvara");
        EXPECT_EQ(shown.text, "Are you sure?");
        EXPECT_EQ(shown.style & ButtonStyles, c.buttonStyle) << static_cast<int>(c.icon);
        EXPECT_EQ(shown.style & IconStyles, c.iconStyle) << static_cast<int>(c.icon);
    }
}

TEST(MessageBox, GivesTheButtonThatClosedIt)
{
    struct Case
    {
        MessageButtons buttons;
        int pressed;
        MessageAnswer answer;
    };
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
        MessageAnswer answer = MessageAnswer::Ok;
        wxTEST_DIALOG(answer = ShowMessageBox("Go on?", c.buttons), ExpectMessageBox(c.pressed));
        EXPECT_EQ(answer, c.answer) << c.pressed;
    }
}

/// A main window that counts the closes it is asked for, and the interface hooks.
class InterfaceHooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(400, 300));
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closes;
            event.Skip();
        });
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        hooks = std::make_unique<GuiInterfaceHooks>();
        PumpEvents();
    }

    void TearDown() override
    {
        hooks.reset();
        if (frame)
            frame->Destroy();
        PumpEvents();
    }

    wxWeakRef<wxFrame> frame;
    int closes = 0;
    std::unique_ptr<GuiInterfaceHooks> hooks;
};

TEST_F(InterfaceHooksTest, InstallThemselvesForTheirLifetime)
{
    EXPECT_EQ(InterfaceHooks::Current(), hooks.get());
    hooks.reset();
    EXPECT_EQ(InterfaceHooks::Current(), nullptr);
}

TEST_F(InterfaceHooksTest, ErrorMessageIsAnErrorIconOkBox)
{
    ShownMessage shown;
    wxTEST_DIALOG(hooks->ShowErrorMessage("Disk full"), ExpectMessageBox(wxID_OK, &shown));
    EXPECT_EQ(shown.caption, "Shelvara");
    EXPECT_EQ(shown.text, "Disk full");
    EXPECT_EQ(shown.style & (IconStyles | ButtonStyles), wxICON_ERROR | wxOK);
}

TEST_F(InterfaceHooksTest, FatalReportFromAWorkerIsShownOnTheInterfaceThreadThenClosesTheMainWindow)
{
    std::atomic<bool> workerReturned = false;
    ShownMessage shown;
    std::thread worker;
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
    EXPECT_EQ(shown.text, "Read error");
    EXPECT_TRUE(shown.onInterfaceThread);
    EXPECT_EQ(shown.style & IconStyles, wxICON_ERROR);

    PumpEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(frame);
}

TEST_F(InterfaceHooksTest, WorkerWaitsUntilTheMessageIsConfirmed)
{
    std::atomic<bool> workerReturned = false;
    bool returnedWhileShown = true;
    std::thread worker;
    struct ObserveWorker : ExpectMessageBox
    {
        ObserveWorker(std::atomic<bool>& returned, bool& seen) : ExpectMessageBox(wxID_OK), returned(returned), seen(seen) {}
        int OnInvoked(wxMessageDialogBase* box) const override
        {
            // The worker still waits while its message is up.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            seen = returned.load();
            return ExpectMessageBox::OnInvoked(box);
        }
        std::atomic<bool>& returned;
        bool& seen;
    };
    wxTEST_DIALOG(
        {
            worker = std::thread([&] {
                hooks->ShowErrorMessage("Slow");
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
    ASSERT_FALSE(wxTheApp->HasPendingEvents());
    std::thread worker([&] {
        hooks->ShowErrorMessage("Never shown");
        workerReturned = true;
    });
    // The message is queued for the interface thread, which does not get to it.
    while (!wxTheApp->HasPendingEvents())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    hooks.reset();
    worker.join();
    EXPECT_TRUE(workerReturned);
    PumpEvents();
}

TEST_F(InterfaceHooksTest, CloseRequestClosesTheMainWindowAfterTheCurrentEvent)
{
    hooks->RequestMainWindowClose();
    EXPECT_EQ(closes, 0);
    PumpEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(frame);
}

TEST_F(InterfaceHooksTest, CloseRequestWaitsUntilNoModalDialogIsOpen)
{
    // Without a parent: the main window goes before the dialogs do.
    wxDialog outer(nullptr, wxID_ANY, "Outer", wxPoint(20, 20), wxSize(200, 100));
    wxDialog inner(&outer, wxID_ANY, "Inner", wxPoint(40, 40), wxSize(200, 100));
    int closesWhileInnerOpen = -1;
    int closesWhileOuterOpen = -1;
    ShowModalAndRun(outer, [&] {
        ShowModalAndRun(inner, [&] {
            hooks->RequestMainWindowClose();
            PumpEvents();
            closesWhileInnerOpen = closes;
            inner.EndModal(wxID_OK);
        });
        PumpEvents();
        closesWhileOuterOpen = closes;
        outer.EndModal(wxID_OK);
    });
    EXPECT_EQ(closesWhileInnerOpen, 0);
    EXPECT_EQ(closesWhileOuterOpen, 0);
    PumpEvents();
    EXPECT_EQ(closes, 1);
}

TEST_F(InterfaceHooksTest, CloseRequestAsksTheMainWindowWhichMayRefuse)
{
    bool asked = false;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&asked](wxCloseEvent& event) {
        asked = true;
        EXPECT_TRUE(event.CanVeto());
        event.Veto();
    });
    hooks->RequestMainWindowClose();
    PumpEvents();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
}

TEST(InterfaceHooks, CloseRequestWithoutMainWindowDoesNothingThen)
{
    ASSERT_TRUE(wxTopLevelWindows.IsEmpty());
    GuiInterfaceHooks hooks;
    hooks.RequestMainWindowClose();

    wxWeakRef<wxFrame> frame = new wxFrame(nullptr, wxID_ANY, "Later", wxPoint(0, 0), wxSize(300, 200));
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    PumpEvents();
    EXPECT_TRUE(frame);
    if (frame)
        frame->Destroy();
    PumpEvents();
}
