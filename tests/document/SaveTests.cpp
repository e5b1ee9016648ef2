/*
 * Checks saving when something interferes: journals beside the files, a full disk, a folder closed
 * to the user, another writer, or a target among the working copies. In each case the catalogue
 * must end up either completely written or as it was, which the tests read through a connection of
 * their own. Tests that need root or a FUSE mount are skipped where these are not to be had. Those
 * that run in a child process first call Doc() there, so the parent has no document of its own.
 */
#include "../scanner/ScanRecorder.h"
#include "DocumentFixture.h"
#include "foundation/Options.h"
#include "support/FuseFatMount.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const wxString OneStorage = "INSERT INTO Storages(StorageName) VALUES('Shelf')";
/// The files of the working copies' folder named like catalogues.
std::vector<std::string> CatalogueFilesInWorkingCopyFolder()
{
    std::vector<std::string> names;
    // The name is searched for ".db3" anywhere, so side files such as "5.db3-journal" and
    // "5.db3-wal" count too. A leftover of any of these kinds makes the comparisons fail.
    for (const fs::directory_entry& entry : fs::directory_iterator(Options::GetDataFolder() + "WorkingCopies/"))
        if (entry.path().filename().string().find(".db3") != std::string::npos)
            names.push_back(entry.path().string());
    return names;
}

TEST_F(DocumentTest, Save_OfACatalogueInWriteAheadLogMode_WritesItsChanges)
{
    // Write-ahead-log mode is recorded in the database file, so it is still in force when the
    // document opens the catalogue.
    CataloguePath = MakeCatalogue("catalogue.db3", OneStorage + "; PRAGMA journal_mode = WAL");
    ASSERT_TRUE(Doc().OpenDocumentFile(CataloguePath));
    Doc().AddStorage("Box", "");

    Doc().Save();
    DestroyDocument();

    EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf,Box");
    EXPECT_EQ(ValueInFile(CataloguePath, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(CatalogueFilesInWorkingCopyFolder().empty());
}

TEST_F(DocumentTest, Save_WithAHotJournalBesideTheWorkingCopy_WritesOnlyTheCommittedCatalogue)
{
    OpenCatalogue(OneStorage);
    Doc().AddStorage("Box", "");
    // The working copy now holds some uncommitted pages, and only its journal can undo them. A
    // plain copy of the bytes would carry them into the catalogue. "Box" was committed before the
    // writer began, so it has to be saved.
    KillWriterDuringATransaction(Doc().GetWorkingCopyPath());

    Doc().Save();

    EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf,Box");
    EXPECT_EQ(ValueInFile(CataloguePath, "PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(Doc().IsModified());
    // Only the working copy: the save's snapshot has gone.
    EXPECT_EQ(CatalogueFilesInWorkingCopyFolder(), std::vector<std::string>{Doc().GetWorkingCopyPath()});
}

TEST_F(DocumentTest, Save_BesideJournalsOfTheOldFile_LeavesNoneThatTheNextOpenWouldApply)
{
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"hot journal", [](const std::string& path) { KillWriterDuringATransaction(path, ChangeOfEveryStorage); }},
        {"committed log",
         [](const std::string& path) {
             // The mode must be set before the change, as SQLite cannot switch to the log inside a
             // transaction. The log ends with two rows, "Uncommitted Shelf" and "Uncommitted", so
             // any use of it on the saved file would show in the counts below.
             KillWriterAfterACommitInTheLog(path, (std::string("PRAGMA journal_mode = WAL; ") + ChangeOfEveryStorage +
                                                   "; INSERT INTO Storages(StorageName) VALUES('Uncommitted')")
                                                      .c_str());
         }},
    };
    for (const auto& [name, leaveJournal] : cases)
    {
        SCOPED_TRACE(name);
        // The storages must fill more than the writer's cache of five pages, or the unfinished
        // change might never reach the file.
        OpenCatalogue(ManyStorages);
        // Another program's change of the file after the open, stopped or left in its log.
        leaveJournal(CataloguePath);
        Doc().AddStorage("Box", "");

        Doc().Save();

        EXPECT_EQ(ValueInFile(CataloguePath, "PRAGMA integrity_check"), "ok");
        // "Shelf", 2000 boxes and the added "Box" make 2002.
        EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Storages"), "2002");
        EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Storages WHERE StorageName LIKE 'Uncommitted%'"),
                  "0");
        EXPECT_TRUE(Hooks.Messages.empty());
        // The next round uses the same path. With the document still there, its open would count
        // as one of the catalogue already open and do nothing.
        DestroyDocument();
    }
}

TEST_F(DocumentTest, Save_OnAFileSystemThatKeepsNoModesOrOwners_WritesTheCatalogue)
{
    const FuseFatMount fat(Temp.Path());
    if (!fat.IsMounted())
        GTEST_SKIP() << "FUSE cannot mount a FAT image here";
    CataloguePath = fat.Path() + "/catalogue.db3";
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // written before the document opens it.
    std::ofstream(CataloguePath, std::ios::binary) << TestFolder::ReadFile(MakeCatalogue("catalogue.db3", OneStorage));
    ASSERT_TRUE(Doc().OpenDocumentFile(CataloguePath));
    Doc().AddStorage("Box", "");

    Doc().Save();

    EXPECT_TRUE(Hooks.Messages.empty());
    EXPECT_FALSE(Doc().IsModified());
    // The mount is a local object and goes before the fixture's members, so the document has to be
    // ended here, while its catalogue's file system is still there.
    DestroyDocument();
    EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf,Box");
    // Only the catalogue remains on the mount: no temporary file and no journal.
    EXPECT_EQ(std::distance(fs::directory_iterator(fat.Path()), fs::directory_iterator()), 1);
}

TEST_F(DocumentTest, Save_OfAWritableCatalogueInAFolderTheUserMayNotWrite_IsRefusedNamingTheFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    fs::create_directories(Temp / "closed");
    CataloguePath = MakeCatalogue("closed/catalogue.db3", OneStorage);
    // The file may be written by anyone, but its folder only by root. A save that puts a temporary
    // file beside the catalogue therefore fails at the folder, and the message names the folder.
    chmod(CataloguePath.c_str(), 0666);
    chmod((Temp / "closed").c_str(), 0755);

    ExpectAsAnotherUser([&] {
        ASSERT_TRUE(Doc().OpenDocumentFile(CataloguePath));
        Doc().AddStorage("Box", "");

        Doc().Save();

        EXPECT_EQ(Hooks.Messages, std::vector<wxString>{Temp / "closed" +
                                                        ": The catalogue cannot be saved in this folder: "
                                                        "Permission denied."});
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf");
    });
}

TEST_F(DocumentTest, FullDataFolder_IsReportedAgainstTheDataFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    ExpectInSmallDataFolder("512k", [&] {
        OpenCatalogue(OneStorage);
        // Both catalogues lie in the temporary folder, outside the small file system, so filling
        // that one leaves them readable. The storage is added before the filling because it needs
        // space as well.
        const std::string other = MakeCatalogue("other.db3");
        Doc().AddStorage("Box", "");
        {
            std::ofstream filler(Options::GetDataFolder() + "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Flushing after each block makes a failed write show at once, so the loop ends when
            // no further block fits.
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
            {
            }
        }
        const std::string dataFolder = Options::GetDataFolder();
        const wxString full = dataFolder.substr(0, dataFolder.size() - 1) +
                              ": A copy of the catalogue cannot be written in the program's data folder: "
                              "database or disk is full.";

        Doc().Save();
        Window.SaveChangesAnswers = {DocumentWindow::SaveChangesAnswer::No};
        EXPECT_FALSE(Doc().OpenDocumentFile(other));

        // One message comes from the save and one from the open. Both need a new copy in the data
        // folder, and the failed open leaves the first catalogue in place.
        EXPECT_EQ(Hooks.Messages, (std::vector<wxString>{full, full}));
        EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf");
        EXPECT_EQ(Doc().GetFilePath(), CataloguePath);
    });
}

TEST_F(DocumentTest, SaveAs_OntoTheWorkingCopy_IsRefused)
{
    OpenCatalogue(OneStorage);
    Doc().AddStorage("Box", "");
    const std::string workingCopy = Doc().GetWorkingCopyPath();
    Window.FilesToSave = {workingCopy};

    Doc().SaveAs();

    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{workingCopy + ": This file is the working copy of the open "
                                                                  "catalogue. Choose another file name."});
    EXPECT_EQ(Doc().GetFilePath(), CataloguePath);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Window.RecentFiles.size() == 1 && Window.RecentFiles.front() == CataloguePath);
    EXPECT_EQ(NamesOf(Doc().GetStorages()), (std::vector<wxString>{"Shelf", "Box"}));
}

TEST_F(DocumentTest, SaveAs_IntoTheWorkingCopiesFolder_IsRefused)
{
    OpenCatalogue(OneStorage);
    Doc().AddStorage("Box", "");
    const std::string folder = Options::GetDataFolder() + "WorkingCopies";
    // Through the link the path does not contain the folder's name, so the refusal has to follow
    // the link to where the file would really lie.
    fs::create_directory_symlink(folder, Temp / "link");
    // A name the start-up's clean-up takes for a working copy; any name through a link.
    for (const std::string& path : {folder + "/7.db3", Temp / "link/mine.db3"})
    {
        SCOPED_TRACE(path);
        Hooks.Messages.clear();
        Window.FilesToSave = {path};

        Doc().SaveAs();

        EXPECT_EQ(Hooks.Messages, std::vector<wxString>{path + ": Files in the working copies' folder may be removed "
                                                               "at the next start. Choose another folder."});
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(Doc().GetFilePath(), CataloguePath);
        EXPECT_TRUE(Doc().IsModified());
    }
}

TEST_F(DocumentTest, Save_WhileAnotherWriterHoldsTheWorkingCopy_IsRefusedWithTheError)
{
    OpenCatalogue(OneStorage);
    Doc().AddStorage("Box", "");
    // A writer in the middle of a transaction that has reached the file.
    int ready[2];
    // The pipe tells the parent when the writer has its lock. Without it Save() could run before
    // the transaction began and succeed.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0)
    {
        sqlite3* db = nullptr;
        sqlite3_open(Doc().GetWorkingCopyPath().c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 5; BEGIN EXCLUSIVE;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                     " INSERT INTO Storages(StorageName) SELECT 'Uncommitted ' || i FROM n",
                     nullptr, nullptr, nullptr);
        const char done = 1;
        [[maybe_unused]] const ssize_t written = write(ready[1], &done, 1);
        // The transaction, and with it the lock, lasts until the parent kills this process.
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    const std::string before = TestFolder::ReadFile(CataloguePath);

    Doc().Save();

    // The writer is stopped before the checks, so it does not outlive the test whatever they find.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Hooks.Messages, std::vector<wxString>{CataloguePath + ": database is locked"});
    EXPECT_EQ(Hooks.CloseRequests, 0);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(TestFolder::ReadFile(CataloguePath), before);
}

TEST_F(DocumentTest, Save_AfterAnAddThatFilledTheDisk_WritesOnlyTheCommittedCatalogue)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    const std::string longName(150, 'n');
    // The names alone come to 20000 times 150, or 3,000,000 bytes, more than the 1m disk can hold.
    for (int i = 0; i < 20000; ++i)
        Temp.WriteFile("tree/" + std::to_string(i) + longName, "x");
    for (const char* size : {"1m", "4m"})
    {
        SCOPED_TRACE(size);
        ExpectInSmallDataFolder(size, [&] {
            OpenCatalogue(OneStorage);
            ScanRecorder recorder;
            Doc().StartSizeCount(Temp / "tree", &recorder);
            ASSERT_TRUE(recorder.WaitForSizeCountedOrFinished());
            AddLocationParams params;
            params.Receiver = &recorder;
            params.Kind = UnitType::Folder;
            params.Name = "tree";
            params.Path = Temp / "tree";
            params.StorageId = 1;
            params.TotalSize = Doc().GetCountedSize();
            // The recorder still holds the end of the size count; without clearing it, the next
            // wait would return at once.
            recorder.Clear();
            // The disk may fill at different points. If the add does not start, there is nothing
            // to undo; if the scan fails, it is rolled back here; if the scan succeeds,
            // FinishAdd() must report the failure.
            if (Doc().AddLocation(params))
            {
                ASSERT_TRUE(recorder.WaitForSizeCountedOrFinished());
                if (recorder.GetFinished().front() == ScanSucceeded)
                    EXPECT_FALSE(Doc().FinishAdd());
                else
                    Doc().RollbackAdd();
            }

            Doc().Save();

            EXPECT_EQ(ValueInFile(CataloguePath, "PRAGMA integrity_check"), "ok");
            // No unit of the failed add may reach the catalogue, not even a part of the tree.
            EXPECT_EQ(ValueInFile(CataloguePath, "SELECT COUNT(*) FROM Units"), "0");
            EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf");
        });
    }
}
}
