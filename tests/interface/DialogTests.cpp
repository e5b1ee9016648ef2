/*
 * Shows the small stand-alone dialogs modally and checks their texts, their results and the path
 * they hand back. ShowModalAndRun carries out the given action while the dialog is open and
 * returns the modal result, so controls are used inside the action and results are checked after
 * it. The controls are found by window ID, which ties these tests to the dialogs' IDs but not to
 * their layout. None of these tests needs a document.
 */
#include "InterfaceTest.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/NewerDatabaseDlg.h"
#include "foundation/Version.h"
#include "resources/ProductInfo.h"
#include "shell/PathDlg.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
wxString LinkAddress(wxWindow& dialog)
{
    // The cast gives null both for a missing window and for one of another type. Either way the
    // placeholder text makes the comparison fail with a readable message.
    auto* link = dynamic_cast<wxHyperlinkCtrlBase*>(dialog.FindWindow(ProductInfo::WebPageLinkId));
    return link != nullptr ? link->GetURL() : wxString("(no link)");
}

wxString VersionLine(CAboutDlg& dialog)
{
    auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(CAboutDlg::VersionTextId));
    // GetLabelText drops mnemonic marks: a label "2&3" would read "23", while "2&&3" reads "2&3".
    // The ampersand case below therefore passes only if the dialog escapes the text.
    return text != nullptr ? text->GetLabelText() : wxString("(no version text)");
}

wxTextCtrl& PathEdit(CPathDlg& dialog)
{
    return *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CPathDlg::PathId));
}
}

TEST(AboutDlg, ShowsTheVersionLineThePictureAndTheProductLink)
{
    CAboutDlg dialog("1.2.3.4");
    EXPECT_EQ(dialog.GetTitle(), "About Shelvara");
    EXPECT_EQ(VersionLine(dialog), "Shelvara version 1.2.3.4");
    EXPECT_EQ(LinkAddress(dialog), ProductInfo::WebPageAddress);
    auto* picture = dynamic_cast<wxStaticBitmap*>(dialog.FindWindow(CAboutDlg::PictureId));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(240, 80));

    CAboutDlg program(GetProgramVersionText());
    // This text follows the program's version and must be changed together with it.
    EXPECT_EQ(VersionLine(program), "Shelvara version 2.3.0.218");
    CAboutDlg ampersand("2&3");
    EXPECT_EQ(VersionLine(ampersand), "Shelvara version 2&3");  // shown as typed
}

TEST(AboutDlg, ClosesWithOkAndWithEscape)
{
    CAboutDlg dialog(GetProgramVersionText());
    EXPECT_EQ(ShowModalAndRun(dialog, [&] { ClickButton(dialog, wxID_OK); }), wxID_OK);
    // The same dialog is shown a second time. The exact result of Escape is left open; only
    // wxID_ABORT is ruled out.
    EXPECT_NE(ShowModalAndRun(dialog, [&] { PressKey(dialog, WXK_ESCAPE); }), wxID_ABORT);
}

TEST(NewerDatabaseDlg, GivesTheUsersChoice)
{
    struct Case
    {
        const char* What;
        std::function<void(wxDialog&)> Act;
        int Result;
    };
    // Escape must give the same result as Exit, so the caller has just two outcomes to handle.
    const Case cases[] = {
        {"Open another database", [](wxDialog& d) { ClickButton(d, wxID_OK); }, wxID_OK},
        {"Exit", [](wxDialog& d) { ClickButton(d, wxID_CANCEL); }, wxID_CANCEL},
        {"Escape", [](wxDialog& d) { PressKey(d, WXK_ESCAPE); }, wxID_CANCEL},
    };
    for (const Case& c : cases)
    {
        CNewerDatabaseDlg dialog;
        EXPECT_EQ(ShowModalAndRun(dialog, [&] { c.Act(dialog); }), c.Result) << c.What;
    }
}

TEST(NewerDatabaseDlg, HasItsTextsTheProductLinkAndNoCloseBox)
{
    CNewerDatabaseDlg dialog;
    EXPECT_EQ(dialog.GetTitle(), "You need newer version of Shelvara");
    // Without a close box or a system menu, the user leaves through one of the two buttons or the
    // keyboard.
    EXPECT_FALSE(dialog.HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dialog.HasFlag(wxSYSTEM_MENU));
    EXPECT_EQ(LinkAddress(dialog), ProductInfo::WebPageAddress);
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Open another database");
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "Exit");
}

TEST(LinkDialogs, EnterPressesTheDefaultButtonAndOpensNoLink)
{
    const WindowManager desktop;
    // Only the growth of the list counts, so addresses recorded earlier do not matter.
    const size_t openedBefore = OpenedAddresses().size();
    CAboutDlg about(GetProgramVersionText());
    CNewerDatabaseDlg newer;
    for (wxDialog* dialog : {static_cast<wxDialog*>(&about), static_cast<wxDialog*>(&newer)})
    {
        const int result = ShowModalAndRun(*dialog, [dialog] {
            // The simulated key goes to whatever has the focus. Sent before OK has it, Enter could
            // land on the link or nowhere, so the test waits up to two seconds.
            PumpEventsUntil([dialog] { return wxWindow::FindFocus() == dialog->FindWindow(wxID_OK); },
                            std::chrono::seconds(2));
            EXPECT_EQ(wxWindow::FindFocus(), dialog->FindWindow(wxID_OK)) << dialog->GetTitle();
            wxUIActionSimulator().Char(WXK_RETURN);
        });
        EXPECT_EQ(result, wxID_OK) << dialog->GetTitle();
    }
    // Pending events run first, so a link opened late would still be counted.
    PumpEvents();
    EXPECT_EQ(OpenedAddresses().size(), openedBefore);
}

TEST(PathDlg, OkTakesTheTypedPathAndCancelNothing)
{
    CPathDlg typed;
    EXPECT_TRUE(typed.GetPath().empty());
    EXPECT_EQ(ShowModalAndRun(typed,
                              [&] {
                                  EXPECT_TRUE(PathEdit(typed).GetValue().empty());
                                  // ChangeValue sends no text event, so the path can only come
                                  // from reading the edit when OK is pressed. The trailing slash
                                  // is kept.
                                  PathEdit(typed).ChangeValue("/media/backup/");
                                  ClickButton(typed, wxID_OK);
                              }),
              wxID_OK);
    EXPECT_EQ(typed.GetPath(), "/media/backup/");

    CPathDlg cancelled;
    EXPECT_EQ(ShowModalAndRun(cancelled,
                              [&] {
                                  PathEdit(cancelled).ChangeValue("/media/backup");
                                  ClickButton(cancelled, wxID_CANCEL);
                              }),
              wxID_CANCEL);
    // The typed text is dropped on Cancel, and the path stays as empty as it began.
    EXPECT_TRUE(cancelled.GetPath().empty());
}

TEST(PathDlg, BrowseButtonPutsTheChosenFolderInTheEdit)
{
    TestFolder backups;
    CPathDlg dialog;
    wxString afterCancel;
    const int result = ShowModalAndRun(dialog, [&] {
        PathEdit(dialog).ChangeValue("/typed");
        {
            // An empty answer stands for a cancelled folder browser. Each answer lives in its own
            // block, so the first is gone before the second takes over.
            FolderBrowserAnswer cancel{wxString()};
            ClickButton(dialog, CPathDlg::BrowseId);
            EXPECT_EQ(cancel.Shown(), 1);
        }
        // Kept for later, since the next browse overwrites the edit. After a cancel the typed text
        // must still be there.
        afterCancel = PathEdit(dialog).GetValue();
        {
            FolderBrowserAnswer choose(wxString::FromUTF8(backups.Path()));
            ClickButton(dialog, CPathDlg::BrowseId);
            EXPECT_EQ(choose.Shown(), 1);
        }
        EXPECT_EQ(PathEdit(dialog).GetValue(), wxString::FromUTF8(backups.Path()));
        ClickButton(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(afterCancel, "/typed");
    EXPECT_EQ(dialog.GetPath(), wxString::FromUTF8(backups.Path()));
}
