#include "InterfaceTest.h"

#include "dialogs/NewerDatabaseDlg.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "shell/PathDlg.h"
#include "shell/RecentFileList.h"
#include "shell/WxDocumentWindow.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace
{
// The message tests mask the style with these two sets, so an extra icon or button fails a test
// while unrelated style bits are ignored.
constexpr long IconStyles = wxICON_EXCLAMATION | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION;
constexpr long ButtonStyles = wxOK | wxYES_NO | wxCANCEL;

/// While it lives, lets each dialog of the class open for real and runs the action in it.
template <class Dialog>
class RunInDialog final : public wxModalDialogHook
{
public:
    explicit RunInDialog(std::function<void(Dialog&)> action)
        : Action(std::move(action))
    {
        // Registration puts the hook on a process-wide list, so it sees each modal dialog opened
        // until the destructor takes it off.
        Register();
    }
    ~RunInDialog() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        // Enter is called before the dialog is shown. CallAfter posts the action so that it runs
        // in the dialog's own modal loop, where a button click can end it. Dialogs of other
        // classes fail the cast and open untouched. The posted call uses this object, which must
        // therefore outlive the dialog.
        if (auto* shown = dynamic_cast<Dialog*>(dialog))
            shown->CallAfter([this, shown] { Action(*shown); });
        // wxID_NONE tells wxWidgets to show the dialog as usual; any other value would become its
        // result without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(Dialog&)> Action;
};
}

/// The document's windows before there is a main window, as during the first open.
class WxDocumentWindowTest : public testing::Test
{
protected:
    TestHome Home;
    GuiInterfaceHooks Hooks;
    RecentFileList RecentFiles;
    // Declared last because it is built from the two members above: members are constructed in
    // order and destroyed in reverse, so both outlive the window.
    WxDocumentWindow Window{RecentFiles, Hooks};
};

TEST_F(WxDocumentWindowTest, MessagesHaveTheProgramCaptionTheirButtonsAndIcons)
{
    using Icon = DocumentWindow::Icon;
    const std::pair<Icon, long> icons[] = {
        {Icon::Information, wxICON_INFORMATION}, {Icon::Exclamation, wxICON_EXCLAMATION}, {Icon::Error, wxICON_ERROR}};
    for (const auto& [icon, style] : icons)
    {
        ShownMessage shown;
        wxTEST_DIALOG(Window.ShowMessage("Done", icon), ExpectMessageBox(wxID_OK, &shown));
        EXPECT_EQ(shown.Caption, "Shelvara");
        EXPECT_EQ(shown.Text, "Done");
        EXPECT_EQ(shown.Style & (IconStyles | ButtonStyles), style | wxOK);
    }

    for (const auto& [pressed, answer] : {std::pair{wxID_YES, true}, std::pair{wxID_NO, false}})
    {
        ShownMessage shown;
        // Starts as the opposite of the expected answer, so a call that never assigns it fails the
        // check.
        bool answered = !answer;
        wxTEST_DIALOG(answered = Window.AskYesNo("Go on?"), ExpectMessageBox(pressed, &shown));
        EXPECT_EQ(answered, answer);
        EXPECT_EQ(shown.Style & (IconStyles | ButtonStyles), wxICON_QUESTION | wxYES_NO);
    }
}

TEST_F(WxDocumentWindowTest, SaveChangesNamesTheCatalogueAndGivesTheThreeAnswers)
{
    using Answer = DocumentWindow::SaveChangesAnswer;
    const std::pair<int, Answer> answers[] = {
        {wxID_YES, Answer::Yes}, {wxID_NO, Answer::No}, {wxID_CANCEL, Answer::Cancel}};
    for (const auto& [pressed, answer] : answers)
    {
        ShownMessage shown;
        Answer given = Answer::Yes;
        wxTEST_DIALOG(given = Window.AskSaveChanges("/media/shelf.db3"), ExpectMessageBox(pressed, &shown));
        EXPECT_EQ(given, answer);
        EXPECT_EQ(shown.Text, "Save changes to shelf.db3?");
        EXPECT_EQ(shown.Style & (IconStyles | ButtonStyles), wxICON_QUESTION | wxYES_NO | wxCANCEL);
    }
    // An empty path stands for a catalogue that has no file yet and is named Untitled, whereas the
    // paths above are cut down to their file name.
    ShownMessage shown;
    wxTEST_DIALOG(Window.AskSaveChanges(""), ExpectMessageBox(wxID_NO, &shown));
    EXPECT_EQ(shown.Text, "Save changes to Untitled?");
}

TEST_F(WxDocumentWindowTest, NewerCatalogueDialogGivesTheChoice)
{
    using Choice = DocumentWindow::NewerCatalogueChoice;
    // The starting value differs from the first expected choice, and the first result differs from
    // the second, so each check proves that its call set the variable.
    Choice choice = Choice::Exit;
    wxTEST_DIALOG(choice = Window.AskNewerCatalogue(), wxExpectDismissableModal<CNewerDatabaseDlg>(wxID_OK));
    EXPECT_EQ(choice, Choice::OpenAnother);
    wxTEST_DIALOG(choice = Window.AskNewerCatalogue(), wxExpectDismissableModal<CNewerDatabaseDlg>(wxID_CANCEL));
    EXPECT_EQ(choice, Choice::Exit);
}

TEST_F(WxDocumentWindowTest, BackupFolderComesFromThePathDialog)
{
    // The inner scope removes the confirming hook before the cancelling one is registered. With
    // both alive, the second dialog would get both actions.
    std::optional<wxString> folder;
    {
        RunInDialog<CPathDlg> typeAndConfirm([](CPathDlg& dialog) {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CPathDlg::PathId))->ChangeValue("/media/backup");
            ClickButton(dialog, wxID_OK);
        });
        folder = Window.ChooseBackupFolder();
    }
    EXPECT_EQ(folder, wxString("/media/backup"));

    RunInDialog<CPathDlg> cancel([](CPathDlg& dialog) { ClickButton(dialog, wxID_CANCEL); });
    EXPECT_EQ(Window.ChooseBackupFolder(), std::nullopt);
}

TEST_F(WxDocumentWindowTest, FileDialogsGiveThePathOrNothing)
{
    TestFolder folder;
    folder.WriteFile("shelf.db3", "");
    std::optional<std::string> chosen;
    wxTEST_DIALOG(chosen = Window.ChooseFileToOpen(), ExpectFileDialog(folder / "shelf.db3"));
    EXPECT_EQ(chosen, folder / "shelf.db3");
    // chosen still holds the path from the first dialog here, so nullopt shows that a dialog
    // without a choice clears it.
    wxTEST_DIALOG(chosen = Window.ChooseFileToOpen(), ExpectFileDialog(""));
    EXPECT_EQ(chosen, std::nullopt);

    ShownFileDialog shown;
    // The dialog returns "copy" without an extension and the caller gets "copy.db3". The suggested
    // name is the file name alone, without its folder.
    wxTEST_DIALOG(chosen = Window.ChooseFileToSave(folder / "shelf.db3"), ExpectFileDialog(folder / "copy", &shown));
    EXPECT_EQ(chosen, folder / "copy.db3");
    EXPECT_EQ(shown.SuggestedName, "shelf.db3");
}

TEST_F(WxDocumentWindowTest, WithoutAMainWindowTheViewsAndTheCloseAreLeftAlone)
{
    EXPECT_FALSE(Window.HasMainWindow());
    EXPECT_EQ(Window.GetActiveView(), DocumentWindow::View::None);
    Window.UpdateView(DocumentWindow::View::Navigation);
    Window.SetStatusText("/media/shelf.db3");
    EXPECT_EQ(Window.GetSelectedItemData(), 0);
    EXPECT_EQ(Window.AddFileTypeIcon("txt"), -1);
    // The request is counted even though there is no window to close. Pumping afterwards gives any
    // posted close the chance to run and do harm before the count is read.
    Window.RequestMainWindowClose();
    PumpEvents();
    EXPECT_EQ(Window.GetCloseRequests(), 1);
}

TEST_F(WxDocumentWindowTest, RecentFilesKeepTheirPathsMostRecentFirst)
{
    // Holds UTF-8 bytes outside ASCII and an ampersand, which wxWidgets menus read as a mnemonic
    // mark. The list must return the path byte for byte, and removal must find it by the same
    // text.
    const std::string unusual = "/media/\xd0\x94\xd0\xb8\xd1\x81\xd0\xba & 1.db3";
    Window.AddRecentFile("/media/old.db3");
    Window.AddRecentFile(unusual);
    EXPECT_EQ(Window.GetRecentFiles(), (std::vector<std::string>{unusual, "/media/old.db3"}));
    Window.RemoveRecentFile(unusual);
    EXPECT_EQ(Window.GetRecentFiles(), (std::vector<std::string>{"/media/old.db3"}));
}

TEST_F(WxDocumentWindowTest, TaskAfterTheCurrentEventWaitsForTheOpenDialogToClose)
{
    int runs = 0;
    Window.RunAfterCurrentEvent([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    PumpEvents();
    EXPECT_EQ(runs, 1);

    wxDialog dialog(nullptr, wxID_ANY, "Options", wxPoint(0, 0), wxSize(200, 100));
    // Pumping inside the modal loop processes events, yet the task has to stay queued: runs
    // remains 1 until EndModal has closed the dialog and the outer pump raises it to 2.
    ShowModalAndRun(dialog, [&] {
        Window.RunAfterCurrentEvent([&] { ++runs; });
        PumpEvents();
        EXPECT_EQ(runs, 1);
        dialog.EndModal(wxID_OK);
    });
    PumpEvents();
    EXPECT_EQ(runs, 2);
}
