#include "ApplicationTest.h"

#include "SqliteWrapper.h"
#include "dialogs/NewerDatabaseDlg.h"
#include "foundation/Options.h"
#include "platform/LocalTime.h"
#include "shell/AutomaticBackup.h"
#include "shell/CommandIds.h"
#include "shell/NavigationView.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/splitter.h>

namespace
{
// Compared in full with the message box text, so rewording the message in the program fails the
// tests.
constexpr char NotACatalogue[] = "Database file can't be opened.";
constexpr char UpgradeQuestion[] =
    "Selected database was created by old version of the program. Would you like to update it?";

// Reads the version over a connection of its own and closes it again, so the file isn't held open
// when a test goes on to start the application.
std::string VersionOf(const std::string& catalogue)
{
    CSqliteWrapper db;
    db.Open(catalogue, false);
    const wxString version = db.GetDatabaseVersion();
    db.Close();
    return version.utf8_string();
}
}

/// Answers the newer-catalogue dialog and records whether it came over the shown main window.
class ExpectNewerCatalogue : public wxExpectModalBase<CNewerDatabaseDlg, ExpectNewerCatalogue>
{
public:
    ExpectNewerCatalogue(int answer, bool* overMainWindow)
        : Answer(answer),
          OverMainWindow(overMainWindow)
    {
    }

protected:
    // Runs in place of the modal loop, and the returned id becomes the dialog's result. The method
    // is const, so the finding goes out through the pointer, whose target must outlive the dialog.
    int OnInvoked(CNewerDatabaseDlg* dialog) const override
    {
        wxWindow* parent = dialog->GetParent();
        *OverMainWindow = parent != nullptr && parent == wxTheApp->GetTopWindow() && parent->IsShown();
        return Answer;
    }

private:
    int Answer;
    bool* OverMainWindow;
};

using StartUpTest = ApplicationTest;

TEST_F(StartUpTest, FirstRunStartsANewCatalogueInTheShownMainWindow)
{
    // ASSERT ends the test on a failed start, because the lines below need a running session.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), &Frame());
    EXPECT_EQ(Frame().GetTitle(), "Shelvara");
    EXPECT_EQ(Document().GetFilePath(), "");
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), "");
    EXPECT_FALSE(Document().IsModified());
    Close();
    // An untitled catalogue has no path and so adds no entry to the list.
    EXPECT_TRUE(SavedRecentFiles().empty());
}

TEST_F(StartUpTest, WorkingCopiesOfKilledRunsAreRemovedAtTheStart)
{
    const std::string folder = Options::GetDataFolder() + "WorkingCopies/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"1700000000.db3", "1700000000.db3-journal", "1700000001-2.db3"})
        std::ofstream(folder + name) << "left by a killed run";

    ASSERT_TRUE(Start());

    for (const char* name : {"1700000000.db3", "1700000000.db3-journal", "1700000001-2.db3"})
        EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(Document().GetWorkingCopyPath()));
    Close();
}

TEST_F(StartUpTest, CataloguesInTheDataFolderNamedLikeWorkingCopiesSurviveTheStart)
{
    // The user's own files, one of them named on the command line, and a journal beside it.
    const std::string folder = Options::GetDataFolder();
    const std::string named = folder + "7.db3";
    const std::string other = folder + "2024.db3";
    std::filesystem::copy_file(MakeCatalogue("named.db3", "INSERT INTO Storages(StorageName) VALUES('Shelf')"),
                               named);
    std::filesystem::copy_file(MakeCatalogue("other.db3"), other);
    std::ofstream(folder + "2024.db3-wal") << "not a log of ours";
    UnexpectedDialogs unanswered;

    ASSERT_TRUE(Start(named));
    EXPECT_EQ(Document().GetFilePath(), named);
    EXPECT_EQ(Document().GetStorages().size(), 1u);
    Close();

    for (const std::string& path : {named, other, folder + "2024.db3-wal"})
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::filesystem::remove(named);
    std::filesystem::remove(other);
    std::filesystem::remove(folder + "2024.db3-wal");
}

TEST_F(StartUpTest, RecentFileListReopensTheMostRecentCatalogueAndShowsTheEntries)
{
    const std::string recent = MakeCatalogue("recent.db3");
    const std::string older = MakeCatalogue("older.db3");
    // The most recent file comes first in the list.
    SaveRecentFiles({recent, older});

    ASSERT_TRUE(Start());
    EXPECT_EQ(Document().GetFilePath(), recent);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), recent);
    const wxMenu& file = *Frame().GetMenuBar()->GetMenu(0);
    // The entries have consecutive command ids, so ID_FILE_MRU_FILE1 + 1 is the second file,
    // labelled &2.
    EXPECT_EQ(file.FindItem(ID_FILE_MRU_FILE1)->GetItemLabel(), "&1 " + recent);
    EXPECT_EQ(file.FindItem(ID_FILE_MRU_FILE1 + 1)->GetItemLabel(), "&2 " + older);
    Close();
    EXPECT_EQ(SavedRecentFiles(), (std::vector<wxString>{recent, older}));
}

TEST_F(StartUpTest, CatalogueNamedOnTheCommandLineStaysOpenWithItsPathShown)
{
    const std::string named = MakeCatalogue("named.db3");
    const std::string recent = MakeCatalogue("recent.db3");
    SaveRecentFiles({recent});

    ASSERT_TRUE(Start(named));
    EXPECT_EQ(Document().GetFilePath(), named);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), named);
    Close();
    // The named file goes to the top and recent.db3 moves down to second place.
    EXPECT_EQ(SavedRecentFiles(), (std::vector<wxString>{named, recent}));
}

TEST_F(StartUpTest, CommandLineFileThatCannotBeOpenedEndsTheStartUp)
{
    Files.WriteFile("broken.db3", "no catalogue at all");
    ShownMessage shown;
    // Starts as true so that the false checked below can only come from Start.
    bool started = true;
    wxTEST_DIALOG(started = Start(Files / "broken.db3"), ExpectMessageBox(wxID_OK, &shown));
    EXPECT_FALSE(started);
    EXPECT_EQ(shown.Text, NotACatalogue);
    EXPECT_FALSE(SessionRunning());
    EXPECT_TRUE(SavedRecentFiles().empty());
}

TEST_F(StartUpTest, RecentFileThatIsNoCatalogueLeavesTheListSoTheNextStartGoesOn)
{
    Files.WriteFile("broken.db3", "no catalogue at all");
    const std::string good = MakeCatalogue("good.db3");
    SaveRecentFiles({Files / "broken.db3", good});

    ShownMessage shown;
    // Unlike with a file from the command line, Start still succeeds here; the session ends later,
    // through the event loop.
    wxTEST_DIALOG(EXPECT_TRUE(Start()), ExpectMessageBox(wxID_OK, &shown));
    EXPECT_EQ(shown.Text, NotACatalogue);
    // The fatal error closes the main window.
    EXPECT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
    EXPECT_EQ(SavedRecentFiles(), (std::vector<wxString>{good}));

    // With the broken file gone, good.db3 is first in the list and gets opened.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Document().GetFilePath(), good);
}

TEST_F(StartUpTest, RecentCatalogueWhoseUpgradeIsDeclinedLeavesTheList)
{
    // The statement marks the catalogue as version 1.0, which makes the start ask for an upgrade.
    const std::string old = MakeCatalogue("old.db3", "UPDATE DatabaseVersion SET VersionNumber = '1.0'");
    SaveRecentFiles({old});

    ShownMessage shown;
    wxTEST_DIALOG(EXPECT_TRUE(Start()), ExpectMessageBox(wxID_NO, &shown));
    EXPECT_EQ(shown.Text, UpgradeQuestion);
    EXPECT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
    EXPECT_TRUE(SavedRecentFiles().empty());
    // Declining must leave the file itself as it was.
    EXPECT_EQ(VersionOf(old), "1.0");

    ASSERT_TRUE(Start());
    EXPECT_EQ(Document().GetFilePath(), "");
}

TEST_F(StartUpTest, NewerCatalogueOnTheCommandLineOffersTheOpenDialogAndItsCancelEndsTheStartUp)
{
    const std::string newer = MakeCatalogue("newer.db3", "UPDATE DatabaseVersion SET VersionNumber = '9.0'");
    const std::string good = MakeCatalogue("good.db3");
    bool overMainWindow = true;
    bool started = true;
    // Both dialogs are expected in this order: OK in the first leads to the file dialog, which
    // here yields no file.
    wxTEST_DIALOG(started = Start(newer), ExpectNewerCatalogue(wxID_OK, &overMainWindow), ExpectFileDialog(wxString()));
    EXPECT_FALSE(started);
    EXPECT_FALSE(SessionRunning());

    wxTEST_DIALOG(started = Start(newer), ExpectNewerCatalogue(wxID_OK, &overMainWindow), ExpectFileDialog(good));
    ASSERT_TRUE(started);
    EXPECT_EQ(Document().GetFilePath(), good);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), good);
}

TEST_F(StartUpTest, DialogsOfTheStartUpAreShownOverTheMainWindow)
{
    const std::string newer = MakeCatalogue("newer.db3", "UPDATE DatabaseVersion SET VersionNumber = '9.0'");
    SaveRecentFiles({newer});
    // Starts as false, so only the hook can turn it true.
    bool overMainWindow = false;
    wxTEST_DIALOG(EXPECT_TRUE(Start()), ExpectNewerCatalogue(wxID_CANCEL, &overMainWindow));
    EXPECT_TRUE(overMainWindow);
    EXPECT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
}

TEST_F(StartUpTest, AutomaticBackupCopiesTheRecentCataloguesAtTheStart)
{
    const std::string recent = MakeCatalogue("recent.db3", "INSERT INTO Storages(StorageName) VALUES('Shelf')");
    SaveRecentFiles({recent});
    TestFolder backups;
    Options::SetBackupEnabled(true);
    Options::SetBackupPath(backups.Path());

    ASSERT_TRUE(Start());
    CSqliteWrapper backup;
    backup.Open(backups / "recent.db3", false);
    const UnitRowList storages = backup.GetStorages();
    ASSERT_EQ(storages.size(), 1u);
    EXPECT_EQ(storages.front().Name, "Shelf");
    EXPECT_EQ(Options::GetBackupDate(), AutomaticBackup::DateText(LocalTime::NowUtc()));
}

TEST_F(StartUpTest, CaptionStaysAndStatusShowsThePathAfterOpenSaveAsAndNew)
{
    ASSERT_TRUE(Start());
    const std::string opened = MakeCatalogue("opened.db3");
    wxTEST_DIALOG(ChooseMenuItem(ID_FILE_OPEN), ExpectFileDialog(opened));
    EXPECT_EQ(Document().GetFilePath(), opened);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), opened);
    EXPECT_EQ(Frame().GetTitle(), "Shelvara");

    const std::string copy = Files / "copy.db3";
    wxTEST_DIALOG(ChooseMenuItem(ID_FILE_SAVE_AS), ExpectFileDialog(copy));
    EXPECT_EQ(Document().GetFilePath(), copy);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), copy);
    EXPECT_EQ(Frame().GetTitle(), "Shelvara");

    ChooseMenuItem(ID_FILE_NEW);
    EXPECT_EQ(Document().GetFilePath(), "");
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), "");
    EXPECT_EQ(Frame().GetTitle(), "Shelvara");
    // The new catalogue has no path, so the last saved file stays at the top.
    EXPECT_EQ(Frame().GetMenuBar()->GetMenu(0)->FindItem(ID_FILE_MRU_FILE1)->GetItemLabel(), "&1 " + copy);
}

TEST_F(StartUpTest, RecentFileEntryOpensItsFileAndAFileThatIsGoneLeavesTheList)
{
    const std::string first = MakeCatalogue("first.db3");
    const std::string second = MakeCatalogue("second.db3");
    // gone.db3 is listed but never created.
    SaveRecentFiles({first, second, Files / "gone.db3"});
    ASSERT_TRUE(Start());

    // Opens the second entry, which turns the list from first, second, gone into second, first,
    // gone.
    ChooseMenuItem(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(Document().GetFilePath(), second);
    EXPECT_EQ(App().GetRecentFiles().Get(0), second);

    // gone.db3 is still at index 2, as the reordering only swapped the two entries above it.
    wxTEST_DIALOG(ChooseMenuItem(ID_FILE_MRU_FILE1 + 2), ExpectMessageBox(wxID_OK));
    EXPECT_EQ(Document().GetFilePath(), second);
    Close();
    EXPECT_EQ(SavedRecentFiles(), (std::vector<wxString>{second, first}));
}

TEST_F(StartUpTest, ClosingAModifiedCatalogueAsksToSaveAndCancelKeepsTheWindow)
{
    ASSERT_TRUE(Start());
    // Makes the document modified, without which closing would not ask.
    Document().AddStorage("Shelf", "");
    ShownMessage shown;
    wxTEST_DIALOG(Frame().Close(), ExpectMessageBox(wxID_CANCEL, &shown));
    // Lets pending events run, so that a window closing late would be noticed by the next check.
    PumpEvents();
    EXPECT_TRUE(SessionRunning());
    EXPECT_EQ(shown.Text, "Save changes to Untitled?");
    // The mask ignores other style bits, such as an icon, and requires all three buttons.
    EXPECT_EQ(shown.Style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);

    // The document is still modified after the cancel, so closing asks again; No ends the session
    // without saving.
    wxTEST_DIALOG(Close(), ExpectMessageBox(wxID_NO));
    EXPECT_FALSE(SessionRunning());
}

TEST_F(StartUpTest, TreePaneWidthIsKeptForTheNextStart)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().GetNavigationPaneWidth(), 200);
    auto* splitter = dynamic_cast<wxSplitterWindow*>(Frame().GetNavigationView().GetParent());
    ASSERT_NE(splitter, nullptr);
    // Differs from the initial 200, so the second start can't pass by using the default.
    splitter->SetSashPosition(350);
    Close();
    // The line end belongs to the search text, so a value such as 3500 would not match.
    EXPECT_NE(TestFolder::ReadFile(Options::GetDataFolder() + "Shelvara.ini").find("SplitterPosition = 350\r\n"),
              std::string::npos);

    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().GetNavigationPaneWidth(), 350);
}
