/*
 * Drives the document's add of files, folders and discs over a real SQLite working copy, and
 * checks the result through the document and by reading the file from outside. A test fills
 * AddLocationParams, AddLocation starts the add, the recorder named as receiver waits for the
 * finishing message, and then FinishAdd commits or RollbackAdd undoes. Folder adds run a size
 * count first and pass its total in the parameters. Tests of failure and cancellation check that
 * the catalogue is unchanged, and several then make a further add, which could not commit if a
 * transaction had stayed open.
 */
#include "../scanner/PictureFixtures.h"
#include "../scanner/ScanRecorder.h"
#include "../scanner/TestVideoReaderLimits.h"
#include "DocumentFixture.h"
#include "foundation/Options.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using View = DocumentWindow::View;

const wxString AddFileFailed = "Add file operation has been failed";
// The frame takes its height before its width: 30, 40 is read back below as Height 30 and Width
// 40.
const std::string Picture = PictureFixtures::Jfif(1, 72, 96, PictureFixtures::BaselineFrame(30, 40));
// Sorted by name, so the expected rows do not depend on the order in which the units were
// inserted.
const std::string TreeUnits = "SELECT UnitName, UnitType, CategoryID, UnitSize, SubfilesNumber, SubfoldersNumber"
                              " FROM Units ORDER BY UnitName";

/// A catalogue with the storage Shelf (1) open, and files to add in Temp/files/.
class AddTest : public DocumentTest
{
protected:
    AddTest()
    {
        OpenCatalogue("INSERT INTO Storages(StorageName) VALUES('Shelf')");
        // Cleared so that a test compares only the view updates its own steps cause.
        Window.UpdatedViews.clear();
    }

    // The name serves both as the unit's name and as the path below files/, so the two always
    // agree. categoryId matters to the tests that pass autoCategory as false; the others leave it
    // at 0.
    AddLocationParams FileParams(const std::string& name, bool autoCategory = true, int categoryId = 0)
    {
        AddLocationParams params;
        params.Receiver = &Recorder;
        params.Kind = UnitType::File;
        params.Name = wxString::FromUTF8(name);
        params.Path = Temp / ("files/" + name);
        params.Notes = "a note";
        params.StorageId = 1;
        params.AutoCategory = autoCategory;
        params.CategoryId = categoryId;
        return params;
    }

    // Reads the working copy's file, not the document's own connection, so changes not yet
    // committed do not appear in it. Cells are joined with no mark between rows or tables: the
    // text is fit only for comparing one state with another.
    std::string CatalogueSnapshot()
    {
        std::string snapshot;
        for (const char* table : {"Storages", "Units", "DiscInfo", "MusicInfo", "FilmInfo", "PictureInfo"})
            for (const auto& row : QueryFile(Doc().GetWorkingCopyPath(), wxString("SELECT * FROM ") + table))
                for (const std::string& cell : row)
                    snapshot += cell + "|";
        return snapshot;
    }

    std::string FileValue(const wxString& sql) { return ValueInFile(Doc().GetWorkingCopyPath(), sql); }

    /// files/tree: notes.txt (10 bytes), sub/photo.jpg (a picture), sub/deep/b.txt (5 bytes).
    void WriteTree()
    {
        // The two text files come to 15 bytes, so the whole tree counts as 15 plus the size of the
        // picture.
        Temp.WriteFile("files/tree/notes.txt", std::string(10, 'n'));
        Temp.WriteFile("files/tree/sub/photo.jpg", Picture);
        Temp.WriteFile("files/tree/sub/deep/b.txt", std::string(5, 'b'));
    }

    // The category fields keep their defaults, under which the folder test finds photo.jpg in
    // category 4 and the text files in 1. The caller gives the total size, since a folder's comes
    // from a count and a disc's does not.
    AddLocationParams TreeParams(int kind, std::uint64_t totalSize)
    {
        AddLocationParams params;
        params.Receiver = &Recorder;
        params.Kind = kind;
        params.Name = "tree";
        params.Path = Temp / "files/tree";
        params.StorageId = 1;
        params.TotalSize = totalSize;
        return params;
    }

    /// Counts the tree and starts its add, as the add dialog does for a folder.
    void StartFolderAdd()
    {
        Doc().StartSizeCount(Temp / "files/tree", &Recorder);
        // ASSERT macros need a function returning void, and a failure here leaves this helper
        // only: the calling test still goes on.
        ASSERT_TRUE(Recorder.WaitForSizeCountedOrFinished());
        // The wait also ends on a finishing message, so this tells a completed count from a walk
        // that failed or was cancelled.
        ASSERT_EQ(Recorder.GetSizeCounted(), 1);
        // The count's message must go before the add starts, or the next wait would return at once
        // on it.
        Recorder.Clear();
        ASSERT_TRUE(Doc().AddLocation(TreeParams(UnitType::Folder, Doc().GetCountedSize())));
    }

    /// The first message that ended the add.
    ScanResult WaitForTheEnd()
    {
        // EXPECT and not ASSERT, because the function returns a value.
        EXPECT_TRUE(Recorder.WaitForSizeCountedOrFinished()) << "the add did not end";
        const std::vector<ScanResult> finished = Recorder.GetFinished();
        // With no message at all the result reads as ScanFailed, which keeps front() off an empty
        // vector; the expectation above has already failed the test by then.
        return finished.empty() ? ScanFailed : finished.front();
    }

    /// Adds a single file as the add dialog does: the add starts, its record is read, and
    /// FinishAdd inserts and commits it once the read has ended.
    bool AddFile(const AddLocationParams& params)
    {
        // Messages of an earlier add would end the wait before this one is read.
        Recorder.Clear();
        if (!Doc().AddLocation(params))
            return false;
        // A read that ended otherwise is recorded as a failure, but FinishAdd is still called and
        // its answer returned.
        EXPECT_EQ(WaitForTheEnd(), ScanSucceeded);
        return Doc().FinishAdd();
    }

    ScanRecorder Recorder;
};

/// A receiver whose every call takes a while, as a busy event queue may: it counts the
/// calls that have returned.
class SlowReceiver : public ScanReceiver
{
public:
    void OnScanFinished(ScanResult) override { Call(); }
    void OnScanProgress(int) override { Call(); }
    void OnSizeCounted() override { Call(); }

    int Returned() const { return ReturnedCalls; }

private:
    void Call()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Counted after the sleep: a caller that returned while a message was still being
        // delivered would find the count one short.
        ++ReturnedCalls;
    }

    // Atomic because the messages may come from a worker's thread while the test reads the count
    // from its own.
    std::atomic<int> ReturnedCalls{0};
};

TEST_F(AddTest, SingleFile_WithAutomaticCategories_IsStoredWithItsExtensionsCategoryAndCommitted)
{
    // The capital extension checks that the category is found whatever the case of the letters.
    Temp.WriteFile("files/Holiday.JPG", Picture);
    // With the storage selected, the add is expected to refresh the details view; the next test
    // selects nothing and expects no update.
    Doc().SelectItem(1, true);
    Window.UpdatedViews.clear();

    ASSERT_TRUE(AddFile(FileParams("Holiday.JPG")));

    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>{View::Details});
    const UnitRow added = Doc().GetLastAddedUnit();
    // The id is taken from the unit itself, so the comparison checks every other field without
    // fixing which id SQLite gives.
    EXPECT_EQ(added, (UnitRow{"Holiday.JPG", false, added.Id, UnitType::File, BuiltInCategory::Picture,
                              static_cast<int64_t>(Picture.size())}));
    EXPECT_EQ(Doc().GetAddStorageId(), 1);
    EXPECT_EQ(Doc().GetFileProperties(added.Id).UnitNotes, "a note");
    const PictureInfo picture = Doc().GetPictureInfo(added.Id);
    EXPECT_EQ(picture.Width, CNullable<std::int64_t>(40));
    EXPECT_EQ(picture.Height, CNullable<std::int64_t>(30));
    const StorageProperties shelf = Doc().GetStorageProperties(1);
    EXPECT_EQ(shelf.FilesNumber, 1);
    EXPECT_EQ(shelf.StorageSize, static_cast<int64_t>(Picture.size()));
    // Committed: another connection sees it.
    EXPECT_EQ(FileValue("SELECT UnitName FROM Units WHERE ParentUnitID IS NULL"), "Holiday.JPG");
    EXPECT_NE(FileValue("SELECT DateModified FROM Units"), "NULL");
}

TEST_F(AddTest, SingleFile_WithAFixedCategory_KeepsOnlyTheMediaRecordOfThatCategory)
{
    Temp.WriteFile("files/a.jpg", Picture);
    Temp.WriteFile("files/b.jpg", Picture);

    ASSERT_TRUE(AddFile(FileParams("a.jpg", false, BuiltInCategory::Music)));
    const UnitRow music = Doc().GetLastAddedUnit();
    ASSERT_TRUE(AddFile(FileParams("b.jpg", false, BuiltInCategory::Picture)));
    const UnitRow picture = Doc().GetLastAddedUnit();

    EXPECT_EQ(music.CategoryId, BuiltInCategory::Music);
    // The file is a real picture, but under Music no picture record is kept and the unit points to
    // no media record.
    EXPECT_EQ(FileValue(wxString::Format("SELECT UnitInfoID FROM Units WHERE UnitID = %d", music.Id)), "NULL");
    EXPECT_EQ(Doc().GetPictureInfo(picture.Id).Width, CNullable<std::int64_t>(40));
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>{});  // the list does not show the storage
}

TEST_F(AddTest, SingleFile_ThatCannotBeRead_FailsLeavingNothingAndNoTransaction)
{
    fs::create_directories(Temp / "files/a folder");
    // An ordinary open of a pipe for reading blocks until a writer appears, and none does here, so
    // the refusal has to come without such a wait.
    mkfifo((Temp / "files/pipe").c_str(), 0600);
    struct Case
    {
        std::string Name;
        wxString SystemMessage;
    };
    const Case cases[] = {
        {"missing.txt", "No such file or directory"},
        {"a folder", "Is a directory"},
        {"pipe", "Invalid argument"},
    };
    const std::string before = CatalogueSnapshot();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Both lists are emptied for each case, as each expects exactly one system message and one
        // window message.
        Hooks.Messages.clear();
        Window.Messages.clear();

        // These paths are refused by AddLocation itself, so there is no finishing message to wait
        // for.
        EXPECT_FALSE(Doc().AddLocation(FileParams(test.Name)));

        EXPECT_EQ(Hooks.Messages, std::vector<wxString>{Temp / ("files/" + test.Name) + ": " + test.SystemMessage});
        ASSERT_EQ(Window.Messages.size(), 1u);
        EXPECT_EQ(Window.Messages[0].Text, AddFileFailed);
        EXPECT_EQ(Window.Messages[0].MessageIcon, DocumentWindow::Icon::Error);
        EXPECT_FALSE(Doc().IsAddRunning());
        EXPECT_EQ(CatalogueSnapshot(), before);
        EXPECT_FALSE(Doc().IsModified());
    }
    // No transaction was left open: the next add commits.
    Temp.WriteFile("files/next.txt", "next");
    EXPECT_TRUE(AddFile(FileParams("next.txt")));
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM Units"), "1");
}

TEST_F(AddTest, SingleFile_WhoseCommitFails_ReportsFailureAndRollsBack)
{
    Temp.WriteFile("files/a.txt", "text");
    // Another connection reading the working copy keeps the commit from writing it.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(Doc().GetWorkingCopyPath().c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no lock in SQLite; the SELECT takes the shared lock, and the open
    // transaction holds it until the COMMIT below. The add can therefore read the file and insert
    // its rows, and fails only when its commit needs the database to itself.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM Units;", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_FALSE(AddFile(FileParams("a.txt")));

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{"database is locked"});
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_FALSE(Doc().IsModified());
    // The views are refreshed for a committed add only.
    EXPECT_TRUE(Window.UpdatedViews.empty());
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM Units"), "0");
    EXPECT_EQ(Doc().GetStorageProperties(1).FilesNumber, 0);  // rolled back, not left open
}

TEST_F(AddTest, SingleFile_FailingToInsert_IsReportedAndRolledBack)
{
    Temp.WriteFile("files/a.txt", "text");
    CSqliteWrapper db;
    db.Open(Doc().GetWorkingCopyPath(), false);
    // Adding a unit also updates its storage's row, which is where this trigger stops the add.
    // SQLite passes the text given to RAISE back as the error message, so the test can look for
    // it.
    db.Execute("CREATE TRIGGER Fail BEFORE UPDATE ON Storages BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    db.Close();

    EXPECT_FALSE(AddFile(FileParams("a.txt")));

    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{"injected failure"});
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM Units"), "0");
}

TEST_F(AddTest, SingleFile_OfAStalledVideo_IsReadOffTheCallersThread_AndStoredWithoutFilmInformation)
{
    Doc().SetVideoReaderLimits(TestVideoReaderLimits(1s));
    Temp.WriteFile("files/stall.avi", "a file the library never finishes");
    Recorder.Clear();

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Doc().AddLocation(FileParams("stall.avi")));
    // Half the reader's limit of 1 s: a call that read the video itself could not return this
    // soon.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_TRUE(Doc().IsAddRunning());
    EXPECT_EQ(WaitForTheEnd(), ScanSucceeded);
    // Measured from the same start, this shows that the worker did wait out the whole limit before
    // giving up the film information.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
    ASSERT_TRUE(Doc().FinishAdd());

    // The category comes from the extension, so the unit is still a Film although it has no film
    // record.
    EXPECT_EQ(QueryFile(Doc().GetWorkingCopyPath(), "SELECT UnitName, CategoryID, UnitInfoID FROM Units"),
              (ResultRows{{"stall.avi", std::to_string(BuiltInCategory::Film), "NULL"}}));
    EXPECT_NE(LogText().find(Temp / "files/stall.avi: No film information: the video reader took longer than 1 s"),
              std::string::npos);
}

TEST_F(AddTest, SingleFile_CancelledWhileItsVideoStalls_EndsAtOnceWithNothingAdded)
{
    Doc().SetVideoReaderLimits(TestVideoReaderLimits(1s));
    Temp.WriteFile("files/stall.avi", "a file the library never finishes");
    const std::string before = CatalogueSnapshot();
    Recorder.Clear();
    ASSERT_TRUE(Doc().AddLocation(FileParams("stall.avi")));
    // Long enough for the read to start, and well within the limit of 1 s, so the cancel arrives
    // while the video stalls.
    std::this_thread::sleep_for(300ms);  // the helper holds the file

    const auto cancelled = std::chrono::steady_clock::now();
    Doc().CancelAdd();
    EXPECT_EQ(WaitForTheEnd(), ScanCancelled);
    // About 700 ms of the limit remain at the cancel. Ending within 500 ms shows that the read was
    // cut short and did not simply run out.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 500ms);
    Doc().RollbackAdd();

    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(CatalogueSnapshot(), before);
    Temp.WriteFile("files/next.txt", "next");
    EXPECT_TRUE(AddFile(FileParams("next.txt")));
}

TEST_F(AddTest, UnitTypeOfPath_IsFolderOnlyForAFolder)
{
    Temp.WriteFile("files/a.txt", "text");
    fs::create_symlink(Temp / "files", Temp / "link to folder");
    EXPECT_EQ(CShelvaraDoc::UnitTypeOfPath(Temp / "files"), UnitType::Folder);
    EXPECT_EQ(CShelvaraDoc::UnitTypeOfPath(Temp / "files/"), UnitType::Folder);
    // A link is followed to what it points to, so a linked folder can be added as a folder.
    EXPECT_EQ(CShelvaraDoc::UnitTypeOfPath(Temp / "link to folder"), UnitType::Folder);
    EXPECT_EQ(CShelvaraDoc::UnitTypeOfPath(Temp / "files/a.txt"), UnitType::File);
    // A missing path counts as a file, and the add of a file then reports that it does not exist.
    EXPECT_EQ(CShelvaraDoc::UnitTypeOfPath(Temp / "missing"), UnitType::File);
}

TEST_F(AddTest, DiscSize_ThatCannotBeRead_IsReportedOnceAndGivesZero)
{
    EXPECT_EQ(CShelvaraDoc::GetDiscSize(Temp / "no disc"), 0);
    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{Temp / "no disc: No such file or directory"});
    EXPECT_EQ(Hooks.CloseRequests, 0);
}

TEST_F(AddTest, FolderAdd_IsCountedAddedByTheWorkersAndCommittedByFinishAdd)
{
    WriteTree();
    // Gives the document an unsaved change. Had either Save below gone through, the catalogue file
    // would hold two storages, not one.
    Doc().AddStorage("Box", "");
    Doc().SelectItem(1, true);
    Window.UpdatedViews.clear();

    Doc().StartSizeCount(Temp / "files/tree", &Recorder);
    Doc().Save();  // an autosave tick while the folder is counted
    ASSERT_TRUE(Recorder.WaitForSizeCountedOrFinished());
    EXPECT_EQ(Doc().GetCountedSize(), 15 + Picture.size());
    Recorder.Clear();
    ASSERT_TRUE(Doc().AddLocation(TreeParams(UnitType::Folder, Doc().GetCountedSize())));
    EXPECT_TRUE(Doc().IsAddRunning());
    Doc().Save();  // and one during the add
    EXPECT_EQ(WaitForTheEnd(), ScanSucceeded);
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Storages"), "1");  // neither tick saved

    ASSERT_TRUE(Doc().FinishAdd());

    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Window.UpdatedViews, std::vector<View>{View::Details});
    // Totals cover everything below a folder. sub holds photo.jpg and deep/b.txt, so it has 2
    // files, 1 folder and the picture's size plus 5; tree adds the 10 bytes of notes.txt for 3
    // files and 2 folders.
    EXPECT_EQ(QueryFile(Doc().GetWorkingCopyPath(), TreeUnits),
              (ResultRows{{"b.txt", "F", "1", "5", "0", "0"},
                          {"deep", "D", "1", "5", "1", "0"},
                          {"notes.txt", "F", "1", "10", "0", "0"},
                          {"photo.jpg", "F", "4", std::to_string(Picture.size()), "0", "0"},
                          {"sub", "D", "1", std::to_string(Picture.size() + 5), "2", "1"},
                          {"tree", "D", "1", std::to_string(Picture.size() + 15), "3", "2"}}));
    const UnitRow root = Doc().GetLastAddedUnit();
    EXPECT_EQ(root.Name, "tree");
    EXPECT_EQ(root.Type, UnitType::Folder);
    // The added root counts too: tree, sub and deep.
    EXPECT_EQ(Doc().GetStorageProperties(1).FoldersNumber, 3);
    const int photo = std::stoi(FileValue("SELECT UnitID FROM Units WHERE UnitName = 'photo.jpg'"));
    EXPECT_EQ(Doc().GetPictureInfo(photo).Width, CNullable<std::int64_t>(40));
    EXPECT_FALSE(Doc().FinishAdd());  // a later finished message changes nothing

    Doc().Save();
    // Once the add is over Save works again, and writes all 3 folders and 3 files.
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Units"), "6");
}

TEST_F(AddTest, DiscAdd_WalksTheDiscAndStoresItsInformation)
{
    WriteTree();
    // The size is given outright, with no count before the add.
    AddLocationParams params = TreeParams(UnitType::Disc, 1000);
    params.AutoCategory = false;
    params.CategoryId = BuiltInCategory::Film;
    params.DiscInfo = {"HOLIDAY", 0xDEADBEEF, 1000};

    ASSERT_TRUE(Doc().AddLocation(params));
    EXPECT_EQ(WaitForTheEnd(), ScanSucceeded);
    ASSERT_TRUE(Doc().FinishAdd());

    const int disc = Doc().GetLastAddedUnit().Id;
    const DiscProperties properties = Doc().GetDiscProperties(disc);
    EXPECT_EQ(properties.Label, "HOLIDAY");
    // 0xDEADBEEF is 3735928559, above the largest signed 32-bit value, 2147483647; a serial number
    // squeezed into an int would come back negative.
    EXPECT_EQ(properties.SerialNumber, "3735928559");
    EXPECT_EQ(properties.Size, 1000);
    EXPECT_EQ(properties.SubfilesNumber, 3);
    // A single value means that the fixed category reached every unit, the disc and its folders
    // included.
    EXPECT_EQ(FileValue("SELECT GROUP_CONCAT(DISTINCT CategoryID) FROM Units"), "2");
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM PictureInfo"), "0");  // not a picture of its category
    EXPECT_EQ(Doc().GetStorageProperties(1).DiscsNumber, 1);
}

TEST_F(AddTest, FolderAdd_RolledBackAfterACancelOrAFailure_LeavesTheCatalogueAsItWas)
{
    WriteTree();
    CSqliteWrapper db;
    db.Open(Doc().GetWorkingCopyPath(), false);
    // Only the folder deep sets the trigger off, two levels down, so AddLocation still succeeds
    // and the failure arises in a worker.
    db.Execute("CREATE TRIGGER FailInside BEFORE INSERT ON Units WHEN NEW.UnitName = 'deep'"
               " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    db.Close();
    const std::string before = CatalogueSnapshot();

    StartFolderAdd();
    // Nothing waits between the cancel and the rollback, so RollbackAdd has to cope with workers
    // that may not have ended yet.
    Doc().CancelAdd();
    Doc().RollbackAdd();  // whichever worker noticed the cancel first
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_EQ(CatalogueSnapshot(), before);

    // A finishing message left by the cancelled add would end the wait for the new count too
    // early.
    Recorder.Clear();
    StartFolderAdd();
    EXPECT_EQ(WaitForTheEnd(), ScanFailed);
    Doc().RollbackAdd();
    Doc().RollbackAdd();  // a second message finds the add over
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_EQ(CatalogueSnapshot(), before);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Hooks.Messages.empty());  // the writer reports silently

    // Nothing was left open: the next add commits.
    Temp.WriteFile("files/next.txt", "next");
    // The trigger is still in place but ignores this name.
    EXPECT_TRUE(AddFile(FileParams("next.txt")));
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM Units"), "1");
}

TEST_F(AddTest, CancelledCount_HasEndedItsWalkerWhenCancelAddReturns)
{
    WriteTree();
    SlowReceiver receiver;
    Doc().StartSizeCount(Temp / "files/tree", &receiver);

    Doc().CancelAdd();

    // The dialog may go now: the walker's last message (cancelled, or counted when the
    // walk was already done) has been delivered and nothing else can follow.
    EXPECT_EQ(receiver.Returned(), 1);
    DestroyDocument();  // a walker still running must not outlive the receiver here
}

TEST_F(AddTest, FolderAdd_OfAPathThatIsAFile_IsRefusedWithNothingOpen)
{
    Temp.WriteFile("files/a.txt", "text");
    Doc().StartSizeCount(Temp / "files/a.txt", &Recorder);
    ASSERT_TRUE(Recorder.WaitForSizeCountedOrFinished());
    AddLocationParams params = TreeParams(UnitType::Folder, Doc().GetCountedSize());
    // The kind stays Folder while the path names a file, so the refusal comes from opening it as a
    // directory.
    params.Path = Temp / "files/a.txt";

    EXPECT_FALSE(Doc().AddLocation(params));

    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{Temp / "files/a.txt: Not a directory"});
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_EQ(FileValue("SELECT COUNT(*) FROM Units"), "0");
    EXPECT_TRUE(AddFile(FileParams("a.txt")));
}

TEST_F(AddTest, Destruction_DuringAnAdd_StopsAndWaitsForTheWorkers)
{
    WriteTree();
    StartFolderAdd();
    // Read now, because the path cannot be asked for once the document is gone.
    const std::string workingCopy = Doc().GetWorkingCopyPath();

    DestroyDocument();

    EXPECT_FALSE(fs::exists(workingCopy));
    // The add worked on the working copy, so the catalogue file itself has no units.
    EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Units"), "0");
}
}
