/*
 * Checks what opening does with a catalogue of another version. For an older one the user is
 * asked, and the newer SQL scripts from the installed Updates folder run on the working copy; the
 * user's file is rewritten only if they succeed. For a newer one the user chooses between leaving
 * and opening another file, and the outcome depends on whether the main window exists yet. The
 * tests queue the window's answers in the order the questions come, and one test calls the script
 * reader directly to fix its rules for names, order and text.
 */
#include "DocumentFixture.h"
#include "shell/UpgradeScripts.h"

#include <filesystem>

namespace
{
namespace fs = std::filesystem;
using Choice = DocumentWindow::NewerCatalogueChoice;

// These tests treat 2.1 as older than the program and 2.4 as newer; a catalogue made without such
// a statement opens without a question.
const wxString AtVersion21 = "UPDATE DatabaseVersion SET VersionNumber = '2.1'";
const wxString UpgradeQuestion =
    "Selected database was created by old version of the program. Would you like to update it?";

// Adds script files to the fixture's installed folder. They have to be in place before the
// catalogue is opened.
class UpgradeTest : public DocumentTest
{
protected:
    void WriteScript(const std::string& name, const std::string& text)
    {
        Temp.WriteFile("installed/Updates/" + name, text);
    }

    /// Scripts for 2.1 (which must never run for a 2.1 catalogue), 2.3 and 2.2, written
    /// out of order; 2.3 builds on what 2.2 made.
    void WriteScripts(const std::string& script23)
    {
        // Reading a table that does not exist makes this script fail, so running it by mistake
        // would show up as a message.
        WriteScript("2.1.sql", "SELECT * FROM NoSuchTable;\n");
        WriteScript("2.3.sql", script23);
        // Creates the table that 2.3 inserts into, so running 2.3 first would fail.
        WriteScript("2.2.sql", "CREATE TABLE Upgrades(Step TEXT);\n"
                               "INSERT INTO Upgrades VALUES('2.2');\n"
                               "UPDATE DatabaseVersion SET VersionNumber = '2.2';\n");
    }
};

// Ends by writing its own version number, as the 2.2 script does; the tests read that number back
// to see how far the upgrade got.
const std::string Script23 = "INSERT INTO Upgrades VALUES('2.3');\nUPDATE DatabaseVersion SET VersionNumber = '2.3';\n";

TEST_F(UpgradeTest, OlderCatalogue_RunsTheNewerScriptsInVersionOrderAndRewritesTheUserFile)
{
    WriteScripts(Script23);
    const std::string path = MakeCatalogue("old.db3", AtVersion21);
    // One answer is enough: the question is asked once for the whole upgrade, not for each script.
    Window.YesNoAnswers = {true};

    ASSERT_TRUE(Doc().OpenDocumentFile(path));

    EXPECT_EQ(Window.Questions, std::vector<wxString>{UpgradeQuestion});
    EXPECT_TRUE(Hooks.Messages.empty());
    // Both files are checked because the upgrade runs on the working copy and is then written to
    // the user's file. That is why the document is not modified afterwards.
    for (const std::string& file : {path, Doc().GetWorkingCopyPath()})
    {
        EXPECT_EQ(ValueInFile(file, "SELECT VersionNumber FROM DatabaseVersion"), "2.3");
        // Rows come back in the order they were inserted, which shows the order the scripts ran
        // in.
        EXPECT_EQ(QueryFile(file, "SELECT Step FROM Upgrades ORDER BY rowid"), (ResultRows{{"2.2"}, {"2.3"}}));
    }
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Window.CloseRequests, 0);
}

TEST_F(UpgradeTest, FailingScript_LeavesTheUserFileUntouched)
{
    // The failure comes in the second script, after 2.2 has run to its end. All scripts must be
    // undone together: the working copy is back at 2.1 and has no Upgrades table.
    WriteScripts("INSERT INTO Upgrades VALUES('2.3');\nINSERT INTO NoSuchTable VALUES(1);\n");
    const std::string path = MakeCatalogue("old.db3", AtVersion21);
    const std::string before = TestFolder::ReadFile(path);
    Window.YesNoAnswers = {true};

    // The open still returns true; the failure is reported through the message and the close
    // request.
    EXPECT_TRUE(Doc().OpenDocumentFile(path));

    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{"no such table: NoSuchTable"});
    EXPECT_EQ(Hooks.CloseRequests, 1);  // a failed statement is fatal
    EXPECT_EQ(TestFolder::ReadFile(path), before);
    EXPECT_EQ(ValueInFile(Doc().GetWorkingCopyPath(), "SELECT VersionNumber FROM DatabaseVersion"), "2.1");
    EXPECT_EQ(ValueInFile(Doc().GetWorkingCopyPath(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Upgrades'"),
              "0");
}

TEST_F(UpgradeTest, NewCatalogueFromAnOlderTemplate_IsMarkedModifiedOnceUpgraded)
{
    WriteScripts(Script23);
    fs::remove(Installed + "empty.db3");
    MakeCatalogue("installed/empty.db3", AtVersion21);
    Window.YesNoAnswers = {true};

    ASSERT_TRUE(Doc().NewDocument());

    // A new catalogue has no user file to rewrite, so the upgrade exists only in the working copy
    // and still needs saving.
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(ValueInFile(Doc().GetWorkingCopyPath(), "SELECT VersionNumber FROM DatabaseVersion"), "2.3");
}

TEST_F(UpgradeTest, DeclinedUpgrade_CompletesTheOpenAndClosesTheWindow)
{
    WriteScripts(Script23);
    const std::string path = MakeCatalogue("old.db3", AtVersion21);
    const std::string before = TestFolder::ReadFile(path);
    // One refusal for each of the two opens below.
    Window.YesNoAnswers = {false, false};

    EXPECT_TRUE(Doc().OpenDocumentFile(path));
    EXPECT_EQ(Window.CloseRequests, 1);
    EXPECT_EQ(TestFolder::ReadFile(path), before);

    // Before the main window exists there is nothing to close: the open fails instead.
    Window.MainWindow = false;
    // Calls OnOpenDocument directly, since OpenDocumentFile does nothing for the path that is
    // already open.
    EXPECT_FALSE(Doc().OnOpenDocument(path));
    EXPECT_EQ(Window.CloseRequests, 1);
}

TEST_F(UpgradeTest, NewerCatalogue_OpenAnotherDatabaseOpensTheChosenFile)
{
    const std::string newer = MakeCatalogue("newer.db3", "UPDATE DatabaseVersion SET VersionNumber = '2.4'");
    const std::string before = TestFolder::ReadFile(newer);
    const std::string current = MakeCatalogue("current.db3", "INSERT INTO Storages(StorageName) VALUES('Shelf')");
    Window.NewerChoices = {Choice::OpenAnother};
    Window.FilesToOpen = {current};

    // False although a catalogue is open afterwards: the result speaks of the file asked for, not
    // the one chosen in its place.
    EXPECT_FALSE(Doc().OpenDocumentFile(newer));

    EXPECT_EQ(Doc().GetFilePath(), current);
    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Shelf"});
    EXPECT_EQ(Window.RecentFiles, std::vector<std::string>{current});
    EXPECT_EQ(TestFolder::ReadFile(newer), before);
    EXPECT_EQ(Window.CloseRequests, 0);
}

TEST_F(UpgradeTest, NewerCatalogue_ChosenAgainInOpenAnotherDatabase_IsCheckedAgain)
{
    const std::string newer = MakeCatalogue("newer.db3", "UPDATE DatabaseVersion SET VersionNumber = '2.4'");
    // Two choices are needed because the file picked in the dialog is the same newer one, so the
    // question comes up twice.
    Window.NewerChoices = {Choice::OpenAnother, Choice::Exit};
    Window.FilesToOpen = {newer};

    EXPECT_FALSE(Doc().OpenDocumentFile(newer));

    // Never left open unchecked: the second check's Exit closes the program.
    EXPECT_EQ(Window.NewerCatalogueAsked, 2);
    EXPECT_EQ(Window.CloseRequests, 1);
}

TEST_F(UpgradeTest, NewerCatalogue_ExitOrCancelClosesTheWindowAndAtStartUpFailsTheOpenUnlessAnotherIsChosen)
{
    const std::string newer = MakeCatalogue("newer.db3", "UPDATE DatabaseVersion SET VersionNumber = '3.0'");
    const std::string current = MakeCatalogue("current.db3", "INSERT INTO Storages(StorageName) VALUES('Shelf')");
    // Used in order by the five opens below. Each OpenAnother also takes one entry from
    // FilesToOpen: the second open and the fourth get a cancelled dialog, the fifth gets the
    // current file.
    Window.NewerChoices = {Choice::Exit, Choice::OpenAnother, Choice::Exit, Choice::OpenAnother, Choice::OpenAnother};
    Window.FilesToOpen = {std::nullopt, std::nullopt, current};

    EXPECT_TRUE(Doc().OnOpenDocument(newer));  // Exit
    EXPECT_TRUE(Doc().OnOpenDocument(newer));  // Open another database, then Cancel
    EXPECT_EQ(Window.CloseRequests, 2);

    // At start-up, before the main window: Exit, and Cancel in the file dialog, fail the
    // open; a file chosen there is opened in its place.
    Window.MainWindow = false;
    // Gives each open a path of its own, so none can be taken for a catalogue already open.
    const auto newerCopy = [&](const char* name) {
        return MakeCatalogue(name, "UPDATE DatabaseVersion SET VersionNumber = '3.0'");
    };
    EXPECT_FALSE(Doc().OpenDocumentFile(newerCopy("first.db3")));   // Exit
    EXPECT_FALSE(Doc().OpenDocumentFile(newerCopy("second.db3")));  // Open another database, then Cancel
    // True here, whereas the same choice with a main window makes OpenDocumentFile return false.
    EXPECT_TRUE(Doc().OpenDocumentFile(newerCopy("third.db3")));    // Open another database, then a current file
    EXPECT_EQ(Doc().GetFilePath(), current);
    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Shelf"});
    // Still the 2 from before: the failed opens at start-up ask for no close.
    EXPECT_EQ(Window.CloseRequests, 2);
    EXPECT_EQ(Window.NewerCatalogueAsked, 5);
}

TEST_F(UpgradeTest, Scripts_AreSqlFilesNamedByAVersionTakenInVersionOrder)
{
    WriteScript("2.4.SQL", "-- 2.4 upper case\n");
    // The name starts with a byte order mark instead of a digit, so it is not a version.
    WriteScript("\xEF\xBB\xBF"
                "2.6.sql",
                "-- not a version name\n");
    // In the text, by contrast, a leading byte order mark is dropped. Mixed line ends come out as
    // carriage return and line feed, and the unfinished last line gets one too.
    WriteScript("2.5.sql", "\xEF\xBB\xBF-- 2.5\r\nsecond line");
    // The parts are compared as numbers, so 05 equals 5. Of two files with the same version only
    // the first by name is used.
    WriteScript("2.05.sql", "-- 2.05, the same version as 2.5, first by name\n");
    WriteScript("2.7.sql.bak", "-- a backup\n");
    WriteScript("2.8.sqlx", "-- another extension\n");
    WriteScript("x.sql", "-- no version\n");
    WriteScript("2.9.1.sql", "-- three parts\n");
    WriteScript("2.3.sql", "-- not newer\n");
    // Comes last because 10 is greater than 2 as a number, though it would sort first as text.
    WriteScript("10.0.sql", "-- 10.0\n");
    // A folder named like a script must be passed over.
    fs::create_directories(Installed + "Updates/3.0.sql");

    // The version is packed with the major number above the low 16 bits: 2.3 is 131072 + 3 =
    // 131075, and 10.0 is 655360. The limit itself is excluded, so 2.3.sql is left out.
    EXPECT_EQ(UpgradeScripts::ReadNewerThan(Installed + "Updates/", (2 << 16) | 3),
              (std::vector<wxString>{"-- 2.4 upper case\r\n", "-- 2.05, the same version as 2.5, first by name\r\n",
                                     "-- 10.0\r\n"}));
    // The folder is accepted without its closing slash as well.
    EXPECT_EQ(UpgradeScripts::ReadNewerThan(Installed + "Updates", (2 << 16) | 4).front(),
              "-- 2.05, the same version as 2.5, first by name\r\n");
    // With 2.05 gone, 2.5 is returned: it was passed over as a duplicate, not rejected.
    fs::remove(Installed + "Updates/2.05.sql");
    EXPECT_EQ(UpgradeScripts::ReadNewerThan(Installed + "Updates/", (2 << 16) | 4).front(),
              "-- 2.5\r\nsecond line\r\n");
    // A missing folder counts as having no scripts and is not an error.
    EXPECT_TRUE(UpgradeScripts::ReadNewerThan(Temp / "missing/", 0).empty());
}

TEST_F(UpgradeTest, NoNewerScript_ChangesNothingAndAsksAgainAtTheNextOpen)
{
    const std::string path = MakeCatalogue("old.db3", AtVersion21);
    const std::string before = TestFolder::ReadFile(path);
    // Yes is given both times, but no script was written, so there is nothing to run and the
    // version stays 2.1. That is why the next open asks again.
    Window.YesNoAnswers = {true, true};

    ASSERT_TRUE(Doc().OpenDocumentFile(path));
    EXPECT_EQ(TestFolder::ReadFile(path), before);
    EXPECT_FALSE(Doc().IsModified());
    ASSERT_TRUE(Doc().OnOpenDocument(path));
    EXPECT_EQ(Window.Questions.size(), 2u);
}
}
