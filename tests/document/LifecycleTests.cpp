/*
 * Checks how a document goes through new, open, save, save as and close, judged by the files on
 * the disk and by what the window and the hooks recorded. Changes go to a working copy and reach
 * the catalogue only with a save, so the tests compare the document's storages with ValueInFile()
 * on the catalogue's path. Answers and file names must be put into the window before the call that
 * asks for them. A save after an update waits in Window.Deferred until the test calls
 * RunDeferred().
 */
#include "DocumentFixture.h"
#include "foundation/Options.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;
using Answer = DocumentWindow::SaveChangesAnswer;
using View = DocumentWindow::View;

// The template holds no storages, so this row gets StorageID 1 and the next one added gets 2.
// There is no closing semicolon; a test that appends statements begins with one.
const wxString OneStorage = "INSERT INTO Storages(StorageName) VALUES('Shelf')";

TEST_F(DocumentTest, New_CopiesTheTemplateOntoTheOneWorkingCopyOfTheRun)
{
    // The working copy is named after the second it was made in. The clock may tick during the
    // call, so the name is held between a time taken before and one taken after.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(Doc().NewDocument());
    const fs::path workingCopy = Doc().GetWorkingCopyPath();
    EXPECT_EQ(workingCopy.parent_path().string() + "/", Options::GetDataFolder() + "WorkingCopies/");
    EXPECT_EQ(workingCopy.extension(), ".db3");
    // For a file "1700000000.db3" the stem gives 1700000000; a stem that does not begin with a
    // number makes stoll throw and the test fail.
    const long long second = std::stoll(workingCopy.stem().string());
    EXPECT_GE(second, before);
    EXPECT_LE(second, std::time(nullptr));

    Doc().AddStorage("Shelf", "");
    EXPECT_TRUE(Doc().IsModified());
    // No lets the second NewDocument() drop the added storage.
    Window.SaveChangesAnswers = {Answer::No};
    ASSERT_TRUE(Doc().NewDocument());

    // The question carries the catalogue's path, which is empty for one that was never saved.
    EXPECT_EQ(Window.SaveChangesAsked, std::vector<std::string>{""});
    EXPECT_EQ(Doc().GetWorkingCopyPath(), workingCopy.string());
    EXPECT_TRUE(Doc().GetStorages().empty());
    // Reading the file itself shows that the template was copied over it again, and not just that
    // the document's lists were emptied.
    EXPECT_EQ(ValueInFile(workingCopy, "SELECT COUNT(*) FROM Storages"), "0");
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Doc().GetFilePath().empty());
    EXPECT_EQ(Window.StatusTexts.back(), "");
    EXPECT_TRUE(Doc().IsSelectionEmpty());
}

TEST_F(DocumentTest, New_CancelledAtTheSaveQuestion_KeepsTheModifiedCatalogue)
{
    OpenCatalogue();
    Doc().AddStorage("Shelf", "");
    Window.SaveChangesAnswers = {Answer::Cancel};

    EXPECT_FALSE(Doc().NewDocument());
    // The question names the catalogue the user opened, not its working copy.
    EXPECT_EQ(Window.SaveChangesAsked, std::vector<std::string>{CataloguePath});
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Shelf"});
}

TEST_F(DocumentTest, Open_OfAFileThatIsNotACatalogue_SaysItCannotBeOpenedAndClosesTheWindow)
{
    Temp.WriteFile("text.db3", "Not a catalogue at all, just a line of text.\n");
    const std::string noTables =
        MakeCatalogue("no-tables.db3", "DROP TABLE Storages; DROP TABLE Units; DROP TABLE DiscInfo;"
                                       "DROP TABLE MusicInfo; DROP TABLE FilmInfo; DROP TABLE PictureInfo;"
                                       "DROP TABLE Categories; DROP TABLE FileExtensions;"
                                       "DROP TABLE DatabaseVersion");
    // A table replaced by a view of rows without end: reading it would never finish.
    const auto endlessView = [&](const std::string& name, const wxString& table, const wxString& columns) {
        return MakeCatalogue(name, "DROP TABLE " + table + "; CREATE VIEW " + table +
                                       " AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                       "SELECT " +
                                       columns + " FROM n");
    };
    const std::string categoriesView =
        endlessView("categories-view.db3", "Categories", "i AS CategoryID, 'C' || i AS Name, 1 AS IsCustom");
    // SQLite compares table names without regard to case, so this drops Storages and leaves a view
    // spelled "storages". The refusal must not depend on the exact spelling.
    const std::string storagesView =
        endlessView("storages-view.db3", "storages",
                    "i AS StorageID, 'S' || i AS StorageName, 0 AS FoldersNumber, 0 AS DiscsNumber");
    for (const std::string& path : {Temp / "text.db3", noTables, categoriesView, storagesView})
    {
        SCOPED_TRACE(path);
        // Assigning a fresh value empties the messages and the count of close requests, while the
        // address given to InterfaceHooks::Install() stays the same.
        Hooks = RecordingHooks();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Doc().OpenDocumentFile(path));
        // The limit catches an open that reads a large part of an endless view before it gives up
        // with the same message.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(Hooks.Messages, std::vector<wxString>{"Database file can't be opened."});
        EXPECT_EQ(Hooks.CloseRequests, 1);
        EXPECT_TRUE(Window.RecentFiles.empty());
    }
}

TEST_F(DocumentTest, New_WithoutTheTemplate_FailsWithTheSystemMessageAndKeepsTheOpenCatalogue)
{
    OpenCatalogue(OneStorage);
    // OpenCatalogue() copies from TemplatePath(), so removing the installed copy affects only
    // NewDocument().
    fs::remove(Installed + "empty.db3");

    EXPECT_FALSE(Doc().NewDocument());

    // The message names the file.
    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{Installed + "empty.db3: No such file or directory"});
    EXPECT_EQ(Hooks.CloseRequests, 0);
    EXPECT_EQ(Doc().GetFilePath(), CataloguePath);
    EXPECT_EQ(Doc().GetStorageProperties(1).StorageName, "Shelf");  // the connection is still open
}

TEST_F(DocumentTest, Open_OfAMissingFile_FailsAndKeepsTheOpenCatalogue)
{
    OpenCatalogue(OneStorage);
    Doc().AddStorage("Box", "");
    // The user gives leave to drop the changes, but the open then fails. The flag and the added
    // "Box" must therefore survive until a new catalogue has really been opened.
    Window.SaveChangesAnswers = {Answer::No};

    EXPECT_FALSE(Doc().OpenRecentFile(Temp / "gone.db3"));

    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{Temp / "gone.db3: No such file or directory"});
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFilePath(), CataloguePath);
    EXPECT_EQ(Doc().GetStorageProperties(2).StorageName, "Box");
}

TEST_F(DocumentTest, Open_AddsTheFileToTheRecentListAndAFailedRecentEntryLeavesIt)
{
    const std::string first = MakeCatalogue("first.db3");
    const std::string second = MakeCatalogue("second.db3", OneStorage);
    ASSERT_TRUE(Doc().OpenDocumentFile(first));
    ASSERT_TRUE(Doc().OpenRecentFile(second));
    // The newest entry comes first.
    EXPECT_EQ(Window.RecentFiles, (std::vector<std::string>{second, first}));
    EXPECT_EQ(Window.StatusTexts.back(), wxString::FromUTF8(second));
    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Shelf"});

    // The second catalogue is the open one, so the removed file is only an entry in the list.
    fs::remove(first);
    EXPECT_FALSE(Doc().OpenRecentFile(first));
    EXPECT_EQ(Window.RecentFiles, std::vector<std::string>{second});
}

TEST_F(DocumentTest, Open_OfTheCatalogueAlreadyOpen_OpensNothing)
{
    OpenCatalogue();
    Doc().AddStorage("Box", "");
    // A reopen would update the views, so an unchanged count shows that none took place. The
    // unsaved "Box" would be lost by it too.
    const size_t updates = Window.UpdatedViews.size();

    EXPECT_TRUE(Doc().OpenDocumentFile(CataloguePath));

    EXPECT_TRUE(Window.SaveChangesAsked.empty());
    EXPECT_EQ(Window.UpdatedViews.size(), updates);
    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Box"});
}

TEST_F(DocumentTest, Save_CopiesTheWorkingCopyOntoTheFileAndClearsTheFlag)
{
    OpenCatalogue();
    Doc().AddStorage("Box", "");
    const size_t updates = Window.UpdatedViews.size();

    Doc().Save();

    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT StorageName FROM Storages"), "Box");
    EXPECT_EQ(Window.UpdatedViews.size(), updates);  // not reopened
    // Only the file itself is left in its folder: the copy went through a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(Temp.Path()), fs::directory_iterator()), 2);  // and "installed"
}

TEST_F(DocumentTest, SaveAs_ToAnotherName_WritesItAndReopensFromIt)
{
    // A name that differs only in letter case is another file.
    for (const std::string name : {"copy.db3", "Catalogue.db3"})
    {
        SCOPED_TRACE(name);
        // In the second round the document still has copy.db3 open, so this opens the newly made
        // catalogue.db3 and is not taken for the file already open. The last save cleared the
        // flag, so no question comes up.
        OpenCatalogue();
        Doc().AddStorage("Box", "");
        Doc().SelectItem(1, true);
        Window.FilesToSave = {Temp / name};

        Doc().SaveAs();

        EXPECT_EQ(Doc().GetFilePath(), Temp / name);
        EXPECT_EQ(ValueInFile(Temp / name, "SELECT StorageName FROM Storages"), "Box");
        // The change goes to the new name only; the file opened first keeps its empty table.
        EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Storages"), "0");
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_TRUE(Doc().IsSelectionEmpty());  // the tree is rebuilt from the root
        EXPECT_EQ(Window.StatusTexts.back(), wxString::FromUTF8(Temp / name));
        EXPECT_EQ(Window.RecentFiles.front(), Temp / name);
        EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Box"});
        fs::remove(Temp / name);
    }
}

TEST_F(DocumentTest, Save_OfANeverSavedCatalogue_AsksForANameAndCancelSavesNothing)
{
    ASSERT_TRUE(Doc().NewDocument());
    Doc().AddStorage("Box", "");
    // The answers are used in order: nullopt cancels the first Save(), and the second one gets the
    // name.
    Window.FilesToSave = {std::nullopt, Temp / "new.db3"};

    Doc().Save();
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_FALSE(fs::exists(Temp / "new.db3"));

    Doc().Save();
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().GetFilePath(), Temp / "new.db3");
    EXPECT_EQ(ValueInFile(Temp / "new.db3", "SELECT StorageName FROM Storages"), "Box");
}

TEST_F(DocumentTest, SaveAfterUpdate_WritesTheFileOnceTheChangingEventIsOver)
{
    // Options belong to the whole process. The fixture's constructor restores the defaults, so
    // this does not carry over into the next test.
    Options::SetAutosaveAfterUpdate(true);
    OpenCatalogue(OneStorage +
                  "; INSERT INTO Units(UnitName, UnitType, StorageID, CategoryID) VALUES('Disc', 'C', 1, 1)");
    Doc().SelectItem(1, true);

    Doc().RenameUnit(View::Navigation, 1, "Renamed");
    Doc().SetUnitNotes(1, "Notes");

    // Nothing is saved, reopened or rebuilt while the view's own operation runs.
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT UnitName FROM Units"), "Disc");
    // A reopen rebuilds the tree and empties the selection, so a selection still there shows that
    // none has happened yet.
    EXPECT_FALSE(Doc().IsSelectionEmpty());
    ASSERT_EQ(Window.Deferred.size(), 1u);  // one save for both changes
    Window.RunDeferred();
    // The joined text shows that the single save wrote both changes: "Renamed" followed by
    // "Notes".
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT UnitName || UnitNotes FROM Units"), "RenamedNotes");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DocumentTest, SaveAfterUpdate_StillQueuedWhenTheDocumentGoes_DoesNothing)
{
    Options::SetAutosaveAfterUpdate(true);
    OpenCatalogue(OneStorage);
    Doc().RenameStorage(1, "Renamed");
    ASSERT_EQ(Window.Deferred.size(), 1u);

    // The run ends before the event loop comes to the queued save.
    DestroyDocument();
    // The window outlives the document and still holds the queued call, which must find out that
    // its document is gone. The rename is not written, so the file keeps "Shelf".
    Window.RunDeferred();

    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT StorageName FROM Storages"), "Shelf");
    EXPECT_TRUE(Window.FilesToSave.empty());
    EXPECT_TRUE(Window.Messages.empty());
    EXPECT_TRUE(Hooks.Messages.empty());
}

TEST_F(DocumentTest, SaveAfterUpdate_OfANeverSavedCatalogue_AsksForANameAfterEachChange)
{
    Options::SetAutosaveAfterUpdate(true);
    ASSERT_TRUE(Doc().NewDocument());
    // The first change meets the cancel and stays unsaved. The save after the second change gets
    // the name and writes both storages, hence the count of 2 below.
    Window.FilesToSave = {std::nullopt, Temp / "new.db3"};

    Doc().AddStorage("Box", "");
    Window.RunDeferred();
    EXPECT_TRUE(Doc().IsModified());
    Doc().AddStorage("Shelf", "");
    Window.RunDeferred();

    // An empty list shows that both answers were used, so the name was asked for once after each
    // change.
    EXPECT_TRUE(Window.FilesToSave.empty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(ValueInFile(Temp / "new.db3", "SELECT COUNT(*) FROM Storages"), "2");
}

TEST_F(DocumentTest, SaveModified_AnsweredYesSavesAndCancelStopsTheClose)
{
    OpenCatalogue();
    Doc().AddStorage("Box", "");
    // Two answers serve three calls: Cancel returns false and writes nothing, Yes saves, and the
    // third call has nothing left to ask about.
    Window.SaveChangesAnswers = {Answer::Cancel, Answer::Yes};

    EXPECT_FALSE(Doc().SaveModified());
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Storages"), "0");
    EXPECT_TRUE(Doc().SaveModified());
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Storages"), "1");
    EXPECT_TRUE(Doc().SaveModified());  // not modified any more: no question
    EXPECT_EQ(Window.SaveChangesAsked.size(), 2u);
}

TEST_F(DocumentTest, CloseAndDestruction_RecordThePaneWidthDeleteTheWorkingCopyAndWriteTheSettings)
{
    ASSERT_TRUE(Doc().NewDocument());
    const std::string workingCopy = Doc().GetWorkingCopyPath();
    const std::string settings = Options::GetDataFolder() + "Shelvara.ini";
    // With the old file gone, the line found below can only have been written by this close and
    // destruction.
    fs::remove(settings);
    Window.PaneWidth = 321;

    Doc().OnCloseDocument();
    DestroyDocument();

    EXPECT_FALSE(fs::exists(workingCopy));
    // The line end belongs to the search, so a longer number such as 3210 would not match.
    EXPECT_NE(TestFolder::ReadFile(settings).find("SplitterPosition = 321\r\n"), std::string::npos);
}

TEST_F(DocumentTest, Destruction_AfterAFailedOpen_StillDeletesTheWorkingCopy)
{
    Temp.WriteFile("text.db3", "text");
    EXPECT_FALSE(Doc().OpenDocumentFile(Temp / "text.db3"));
    // The failed open has already made a working copy. It must be removed at the end although no
    // catalogue was ever opened from it.
    const std::string workingCopy = Doc().GetWorkingCopyPath();
    EXPECT_TRUE(fs::exists(workingCopy));

    DestroyDocument();
    EXPECT_FALSE(fs::exists(workingCopy));
}
}
