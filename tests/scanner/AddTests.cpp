/*
 * Runs complete adds of small trees through ScanAdd and compares the stored rows, storage totals,
 * progress values and results with exact expectations. Folder and Disc build the request for
 * Add.Run; the searcher's category lookup and the recorder's progress callback are the hooks
 * through which tests cancel in mid-run. Walker and writer can both report a result, so a finished
 * list may hold two entries. Failing and cancelled adds go through ExpectRolledBack, which
 * compares snapshots of the catalogue. Hooks and video reader limits must be set before Run.
 */
#include "CatalogueFixture.h"
#include "MakeMedia.h"
#include "PictureFixtures.h"
#include "ScanAdd.h"
#include "TestVideoReaderLimits.h"
#include "foundation/ErrorLog.h"
#include "platform/DataFolders.h"
#include "support/LogRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Whole adds of real trees into a catalogue made from the template, driven as the
/// document drives them.
class AddTest : public CatalogueTest
{
protected:
    AddTest()
        : Storage(Db.AddStorage("Shelf", "")),
          Add(Db)
    {
    }

    AddRequest Folder(const std::string& path, const wxString& name = "root") const
    {
        AddRequest request;
        request.Path = path;
        request.Name = name;
        request.StorageId = Storage;
        return request;
    }

    // Any folder can stand for a disc here, because the request and not the path decides how it is
    // catalogued. The length is what progress is measured against, so it need not equal the sum of
    // the file sizes.
    AddRequest Disc(const std::string& path, std::uint64_t length) const
    {
        AddRequest request = Folder(path, "DISC");
        request.IsDisc = true;
        request.DiscLength = length;
        return request;
    }

    /// Name, parent's name, type, category, files, folders and size of every unit, in
    /// the order of their ids.
    ResultRows Units()
    {
        // The root has no parent row, so an inner join would lose it; the left join keeps it and
        // shows its parent as "-". Ordering by id also checks that parents are stored before their
        // children.
        return Rows("SELECT U.UnitName, IFNULL(P.UnitName, '-'), U.UnitType, U.CategoryID, U.SubfilesNumber, "
                    "U.SubfoldersNumber, U.UnitSize FROM Units AS U LEFT JOIN Units AS P ON P.UnitID = U.ParentUnitID "
                    "ORDER BY U.UnitID");
    }

    ResultRows StorageTotals()
    {
        return Rows("SELECT FilesNumber, FoldersNumber, DiscsNumber, StorageSize FROM Storages WHERE StorageID = " +
                    std::to_string(Storage));
    }

    /// The add fails or is cancelled and leaves the catalogue as it was, with no
    /// transaction open.
    void ExpectRolledBack(const AddRequest& request, ScanResult expected)
    {
        // Taken after the test has prepared its data, so units from an earlier add must survive
        // the rollback too.
        const std::string before = Snapshot();
        EXPECT_EQ(Add.Run(request), expected);
        EXPECT_EQ(Snapshot(), before);
        // Beginning a transaction fails while another is open, so this shows that Run has ended
        // its own. It is rolled back at once to leave the connection as it was.
        EXPECT_NO_THROW(Db.BeginTransaction());
        Db.RollbackTransaction();
    }

    TestFolder Tree;
    int Storage;
    ScanAdd Add;
};

const std::string Data = std::to_string(BuiltInCategory::Data);

/// A test folder on a tmpfs, which keeps file times far beyond any calendar year; null
/// when /dev/shm is none.
std::unique_ptr<TestFolder> TmpfsFolder()
{
    struct statfs status
    {
    };
    // The folder may exist without being a tmpfs, so the file system's type is checked and not
    // just the path.
    if (statfs("/dev/shm", &status) != 0 || status.f_type != TMPFS_MAGIC)
        return nullptr;
    const char* saved = std::getenv("TMPDIR");
    // Copied because setenv may make the pointer from getenv invalid.
    const std::string savedValue = saved != nullptr ? saved : "";
    // TMPDIR is changed only while the folder is being made, as TestFolder chooses its place at
    // that moment. Other tests in this process must find the old setting again.
    setenv("TMPDIR", "/dev/shm", 1);
    auto folder = std::make_unique<TestFolder>();
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (saved != nullptr)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    return folder;
}
}

TEST_F(AddTest, TreeWithAFileTwoLevelsDown_GetsItsTotalsInAFolderAddAndADiscAdd)
{
    Tree.WriteFile("a/b/f.bin", "0123456789");

    ASSERT_EQ(Add.Run(Folder(Tree.Path())), ScanSucceeded);
    EXPECT_EQ(Add.GetRecorder().GetFinished(), std::vector<ScanResult>{ScanSucceeded});
    EXPECT_EQ(Add.GetRecorder().GetProgress(), std::vector<int>{100});
    EXPECT_EQ(Units(), (ResultRows{{"root", "-", "D", Data, "1", "2", "10"},
                                   {"a", "root", "D", Data, "1", "1", "10"},
                                   {"b", "a", "D", Data, "1", "0", "10"},
                                   {"f.bin", "b", "F", Data, "0", "0", "10"}}));
    // The storage counts the two folders below the root and the root itself.
    EXPECT_EQ(StorageTotals(), (ResultRows{{"1", "3", "0", "10"}}));

    // The same tree as the root of a disc of 1000 bytes: streamed, measured by its length.
    Db.Execute("DELETE FROM Units; UPDATE Storages SET FilesNumber = 0, FoldersNumber = 0, StorageSize = 0");
    ASSERT_EQ(Add.Run(Disc(Tree.Path() + "/", 1000)), ScanSucceeded);
    // One result, not two: the recorder does not carry the first run's entries into this one.
    EXPECT_EQ(Add.GetRecorder().GetFinished(), std::vector<ScanResult>{ScanSucceeded});
    // 10 bytes of a disc of 1000 make 1 percent, whereas the folder add above measured the same
    // file against the tree's own size and reached 100.
    EXPECT_EQ(Add.GetRecorder().GetProgress(), std::vector<int>{1});
    EXPECT_EQ(Units(), (ResultRows{{"DISC", "-", "C", Data, "1", "2", "10"},
                                   {"a", "DISC", "D", Data, "1", "1", "10"},
                                   {"b", "a", "D", Data, "1", "0", "10"},
                                   {"f.bin", "b", "F", Data, "0", "0", "10"}}));
    // The root now counts as a disc and no longer as a folder, so the folders drop from 3 to 2.
    EXPECT_EQ(StorageTotals(), (ResultRows{{"1", "2", "1", "10"}}));
    // The disc's record keeps the given length of 1000, while its unit above has the 10 bytes of
    // its files.
    EXPECT_EQ(Rows("SELECT Label, Size FROM DiscInfo INNER JOIN Units USING (DiscInfoID)"),
              (ResultRows{{"DISC", "1000"}}));
    ExpectTotalsMatchUnits();
}

TEST_F(AddTest, EmptyFolder_AddsItsUnitWithoutProgress)
{
    ASSERT_EQ(Add.Run(Folder(Tree.Path())), ScanSucceeded);
    EXPECT_EQ(Add.GetRecorder().GetFinished(), std::vector<ScanResult>{ScanSucceeded});
    // There are no bytes to measure progress against, and the add must still finish normally.
    EXPECT_TRUE(Add.GetRecorder().GetProgress().empty());
    EXPECT_EQ(Units(), (ResultRows{{"root", "-", "D", Data, "0", "0", "0"}}));
    EXPECT_EQ(StorageTotals(), (ResultRows{{"0", "1", "0", "0"}}));
}

TEST_F(AddTest, CancelDuringTheCount_EndsWithoutATransaction)
{
    for (int i = 0; i < 5; ++i)
        Tree.WriteFile("d/f" + std::to_string(i), "x");
    // The user cancels when the walk reaches the first file.
    Add.GetSearcher().SetFileCategoryLookup([this](std::string_view) {
        Add.Cancel();
        return BuiltInCategory::Data;
    });
    ExpectRolledBack(Folder(Tree.Path()), ScanCancelled);
    // A single result shows that no writer had been started when the count was cancelled.
    EXPECT_EQ(Add.GetRecorder().GetFinished(), std::vector<ScanResult>{ScanCancelled});
    EXPECT_EQ(Add.GetRecorder().GetSizeCounted(), 0);
}

TEST_F(AddTest, CancelDuringAFolderAdd_LeavesTheCatalogueAsItWas)
{
    Tree.WriteFile("kept/x", "x");
    // Gives the catalogue content that the cancelled add must leave alone; an empty catalogue
    // would not show a rollback that removes too much.
    ASSERT_EQ(Add.Run(Folder(Tree.Path(), "earlier")), ScanSucceeded);
    for (int i = 0; i < 40; ++i)
        Tree.WriteFile("d" + std::to_string(i % 4) + "/f" + std::to_string(i), "xyz");
    // The user cancels when the progress bar first moves.
    Add.GetRecorder().WhenProgress([this](int) { Add.Cancel(); });

    ExpectRolledBack(Folder(Tree.Path()), ScanCancelled);
    EXPECT_EQ(Add.GetRecorder().GetFinished(), std::vector<ScanResult>{ScanCancelled});
    // The 41 files could move the bar many times, so a single value shows that nothing was
    // reported after the cancel.
    EXPECT_EQ(Add.GetRecorder().GetProgress().size(), 1u);
}

TEST_F(AddTest, CancelDuringADiscAdd_IsReportedByWalkerAndWriterAndLeavesNoDisc)
{
    for (int i = 0; i < 5; ++i)
        Tree.WriteFile("f" + std::to_string(i), "x");
    std::atomic<bool> cancelled = false;
    Add.GetSearcher().SetFileCategoryLookup([&](std::string_view) {
        // exchange returns the old value, so the first lookup alone sleeps and cancels; later ones
        // pass straight through. It is atomic because the lookup need not run on the test's own
        // thread.
        if (!cancelled.exchange(true))
        {
            std::this_thread::sleep_for(150ms);  // the writer is polling its empty queue
            Add.Cancel();
        }
        return BuiltInCategory::Data;
    });

    ExpectRolledBack(Disc(Tree.Path(), 4096), ScanCancelled);
    // A disc add has no separate count first, so walker and writer are both running when the
    // cancel comes and both report it.
    EXPECT_EQ(Add.GetRecorder().GetFinished(), (std::vector<ScanResult>{ScanCancelled, ScanCancelled}));
    // The disc's own record is part of the same transaction and must go with the units.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DiscInfo"), "0");
}

TEST_F(AddTest, InformationStageFailure_IsRolledBackAfterTheWriterWasStopped)
{
    const std::unique_ptr<TestFolder> tree = TmpfsFolder();
    if (!tree)
        GTEST_SKIP() << "needs a tmpfs at /dev/shm to keep a file time beyond any calendar year";
    tree->WriteFile("a/good.txt", "good");
    tree->WriteFile("a/bad.txt", "bad");
    // The first element is the access time, the second the modification time. 2^62 seconds fits
    // the 64-bit field but no calendar date, so the file can be listed while reading its
    // information fails.
    const timespec farFuture[2] = {{0, 0}, {std::int64_t{1} << 62, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (*tree / "a/bad.txt").c_str(), farFuture, 0), 0);
    struct stat status
    {
    };
    ASSERT_EQ(stat((*tree / "a/bad.txt").c_str(), &status), 0);
    // A file system may clamp a time it cannot hold and still report success, so the stored value
    // is read back before the test relies on it.
    if (status.st_mtim.tv_sec != farFuture[1].tv_sec)
        GTEST_SKIP() << "the tmpfs does not keep a time beyond any calendar year";

    ExpectRolledBack(Folder(tree->Path()), ScanFailed);
    // The writer waited for records until the rollback stopped it.
    EXPECT_EQ(Add.GetRecorder().GetFinished(), (std::vector<ScanResult>{ScanFailed, ScanCancelled}));
}

TEST_F(AddTest, WriterFailure_LeavesTheCatalogueAsItWas)
{
    Tree.WriteFile("a/b/f.bin", "0123456789");
    Tree.WriteFile("a/g.txt", "g");
    // By the time 'b' is inserted, 'root' and 'a' have been written, so the rollback has real rows
    // to undo.
    FailOn("INSERT ON Units", "NEW.UnitName = 'b'");
    ExpectRolledBack(Folder(Tree.Path()), ScanFailed);
    EXPECT_EQ(Add.GetRecorder().GetFinished(), std::vector<ScanResult>{ScanFailed});
}

TEST_F(AddTest, TwoAddsInOneRun_EachGetsOnlyItsOwnEntries)
{
    Tree.WriteFile("first/one/x.txt", "x");
    Tree.WriteFile("first/y.txt", "yy");
    Tree.WriteFile("second/two/z.txt", "zzz");
    ASSERT_EQ(Add.Run(Folder(Tree / "first", "first")), ScanSucceeded);
    ASSERT_EQ(Add.Run(Disc(Tree / "second", 3)), ScanSucceeded);

    const ResultRows units = Units();
    // Four units from the first add (first, one, x.txt, y.txt) and three from the second (DISC,
    // two, z.txt). Entries left over from the first add would raise the count.
    ASSERT_EQ(units.size(), 7u);
    EXPECT_EQ(units[4], (std::vector<std::string>{"DISC", "-", "C", Data, "1", "1", "3"}));
    EXPECT_EQ(units[5], (std::vector<std::string>{"two", "DISC", "D", Data, "1", "0", "3"}));
    EXPECT_EQ(units[6], (std::vector<std::string>{"z.txt", "two", "F", Data, "0", "0", "3"}));
    // Totals add up over both adds: the folders are first, one and two, the disc is counted apart,
    // and the sizes are 1 + 2 + 3 = 6.
    EXPECT_EQ(StorageTotals(), (ResultRows{{"3", "3", "1", "6"}}));
    ExpectTotalsMatchUnits();
}

TEST_F(AddTest, LinkLoopAndFifo_AreCataloguedAsFilesAndTheAddEnds)
{
    Tree.WriteFile("a/f.txt", "0123");
    // The link leads back to the folder above it, so a walk that followed it would find "a" inside
    // "a" without end.
    fs::create_directory_symlink("..", Tree / "a/loop");
    // Opening a FIFO for reading waits for a writer that never comes. The mp3 ending makes it look
    // like something for a media reader, so the file's type has to be checked before it is opened.
    ASSERT_EQ(mkfifo((Tree / "a/pipe.mp3").c_str(), 0600), 0);

    ASSERT_EQ(Add.Run(Folder(Tree.Path())), ScanSucceeded);
    EXPECT_EQ(Rows("SELECT UnitName, UnitType, UnitSize, UnitInfoID FROM Units WHERE UnitName IN ('loop', 'pipe.mp3') "
                   "ORDER BY UnitName"),
              (ResultRows{{"loop", "F", "2", "NULL"}, {"pipe.mp3", "F", "0", "NULL"}}));
    // 4 bytes of text, 2 for the link, whose size is the length of its target "..", and 0 for the
    // pipe.
    EXPECT_EQ(Value("SELECT UnitSize FROM Units WHERE UnitName = 'root'"), "6");
    ExpectTotalsMatchUnits();
}

TEST_F(AddTest, FileOver4GiB_CountsWithItsFullSize)
{
    // 5 * 2^30, which is above 2^32. Cut to 32 bits it would become 1073741824, so a narrow
    // variable anywhere on the way would show in the sums below.
    constexpr std::uint64_t FiveGiB = 5368709120;
    Tree.WriteFile("big/huge.bin", "");
    fs::resize_file(Tree / "big/huge.bin", FiveGiB);  // sparse: takes no space
    Tree.WriteFile("small.bin", "0123456789");

    ASSERT_EQ(Add.Run(Folder(Tree.Path())), ScanSucceeded);
    EXPECT_EQ(Value("SELECT UnitSize FROM Units WHERE UnitName = 'huge.bin'"), "5368709120");
    EXPECT_EQ(Value("SELECT UnitSize FROM Units WHERE UnitName = 'big'"), "5368709120");
    EXPECT_EQ(Value("SELECT UnitSize FROM Units WHERE UnitName = 'root'"), "5368709130");
    EXPECT_EQ(StorageTotals(), (ResultRows{{"2", "2", "0", "5368709130"}}));
    EXPECT_EQ(Add.GetRecorder().GetProgress().back(), 100);
}

TEST_F(AddTest, Categories_ComeFromExtensionsOrAreTheFixedOneWhichDropsOtherMediaRecords)
{
    // The ending is in capitals and the content is no video: the category depends on the ending
    // alone, whatever its case, and an unreadable file is still catalogued.
    Tree.WriteFile("media/clip.AVI", "not a video");
    Tree.WriteFile("media/photo.bmp", PictureFixtures::Bmp(64, 48, 24, 2835, 2835));
    Tree.WriteFile("notes.txt", "n");

    ASSERT_EQ(Add.Run(Folder(Tree.Path(), "automatic")), ScanSucceeded);
    EXPECT_EQ(Rows("SELECT UnitName, CategoryID FROM Units ORDER BY UnitName"),
              (ResultRows{{"automatic", Data},
                          {"clip.AVI", std::to_string(BuiltInCategory::Film)},
                          {"media", Data},
                          {"notes.txt", Data},
                          {"photo.bmp", std::to_string(BuiltInCategory::Picture)}}));
    EXPECT_EQ(Rows("SELECT Width, Height, ColorDepth FROM PictureInfo INNER JOIN Units "
                   "ON UnitInfoID = PictureInfoID WHERE UnitName = 'photo.bmp'"),
              (ResultRows{{"64", "48", "24"}}));

    // A fixed category that holds no media: every unit takes it, and the picture's
    // record, read by the extension's reader, is not stored.
    Db.AddCategory("Archive");
    const std::string archive = Value("SELECT CategoryID FROM Categories WHERE Name = 'Archive'");
    // Removes the units and the picture record of the automatic add, so that the counts below
    // belong to the fixed one.
    Db.Execute("DELETE FROM Units; DELETE FROM PictureInfo");
    AddRequest fixed = Folder(Tree.Path(), "fixed");
    fixed.AutoCategory = false;
    fixed.CategoryId = std::stoi(archive);
    ASSERT_EQ(Add.Run(fixed), ScanSucceeded);
    EXPECT_EQ(Rows("SELECT DISTINCT CategoryID FROM Units"), (ResultRows{{archive}}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units"), "5");
    EXPECT_EQ(Rows("SELECT UnitInfoID FROM Units WHERE UnitName = 'photo.bmp'"), (ResultRows{{"NULL"}}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PictureInfo"), "0");
}

namespace
{
/// The add's video reader replaced by the stand-in helper, with the usual limits.
void UseStallingVideoReader(ScanAdd& add)
{
    add.GetSearcher().SetVideoReaderLimits(TestVideoReaderLimits());
}
}

TEST_F(AddTest, DamagedVideos_CostTheAddNoMoreThanTheirTimeAndAWholeOneKeepsItsRecord)
{
    // Short files of every container cut off the way a broken download is.
    for (const char* container : {"mp4", "mov", "avi", "flv", "3gp"})
    {
        const std::string whole = Tree / (std::string("whole.") + container);
        // FLV gets its own codec, the other containers MPEG-4.
        const std::string codec = std::string(container) == "flv" ? "flv" : "mpeg4";
        MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=176x144:rate=15 -t 2 -c:v " + codec, whole);
        for (const int size : {3000, 8000, 13000})
        {
            const std::string cut = Tree / ("cut" + std::to_string(size) + "." + container);
            fs::copy_file(whole, cut);
            fs::resize_file(cut, static_cast<std::uintmax_t>(size));
        }
        // Only the whole mp4 stays, as proof that damaged neighbours do not spoil a good file.
        // With three cut files for each of five containers that makes the 16 files counted below.
        if (std::string(container) != "mp4")
            fs::remove(whole);
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Add.Run(Folder(Tree.Path())), ScanSucceeded);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units WHERE UnitType = 'F'"), "16");
    EXPECT_EQ(Rows("SELECT Width, Height, Duration FROM FilmInfo INNER JOIN Units ON UnitInfoID = FilmInfoID "
                   "WHERE UnitName = 'whole.mp4'"),
              (ResultRows{{"176", "144", "2"}}));
}

TEST_F(AddTest, StalledVideo_HoldsTheAddForItsTimeLimitAndIsStoredWithoutFilmInformation)
{
    LogRecorder log;
    UseStallingVideoReader(Add);
    Tree.WriteFile("films/stall.avi", "a file the library never finishes");
    Tree.WriteFile("films/z-next.avi", "read by a new helper");

    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Add.Run(Folder(Tree.Path())), ScanSucceeded);
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound proves that the reader was given its full time and not dropped early; the
    // upper one, that the stall was paid for once.
    EXPECT_GE(took, VideoReaderProcess::DefaultLimits().TimePerFile);
    EXPECT_LT(took, 10s);
    EXPECT_EQ(Rows("SELECT UnitName, CategoryID, IFNULL(Width, 'NULL') FROM Units LEFT JOIN FilmInfo "
                   "ON UnitInfoID = FilmInfoID WHERE UnitType = 'F' ORDER BY UnitName"),
              (ResultRows{{"stall.avi", std::to_string(BuiltInCategory::Film), "NULL"},
                          {"z-next.avi", std::to_string(BuiltInCategory::Film), "64"}}));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{Tree / "films/stall.avi" +
                                                       ": No film information: the video reader took longer than 5 s"});
}

TEST_F(AddTest, VideoReaderThatCannotStart_LeavesEveryFilmWithoutInformation_LoggedByName_AndItselfOncePerAdd)
{
    LogRecorder log;
    VideoReaderProcess::Limits limits = VideoReaderProcess::DefaultLimits();
    limits.Program = DataFolders::ProgramFolder() + "no-such-helper";
    Add.GetSearcher().SetVideoReaderLimits(limits);
    Tree.WriteFile("films/a.avi", "a film");
    Tree.WriteFile("films/b.avi", "another film");

    ASSERT_EQ(Add.Run(Folder(Tree.Path(), "first")), ScanSucceeded);
    // The same tree again under another name, to show that the failed start is logged anew for the
    // next add and not once for the whole process.
    ASSERT_EQ(Add.Run(Folder(Tree.Path(), "second")), ScanSucceeded);

    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units WHERE UnitType = 'F' AND CategoryID = 2 AND UnitInfoID IS NULL"), "4");
    const std::string helper = "The video reader " + limits.Program + " cannot be started: No such file or directory";
    const std::string notRead = ": No film information: the video reader could not be started";
    const std::vector<std::string> messages = log.Messages();
    // Two adds with three messages each: one about the helper, then one for each film. The
    // helper's messages are therefore at 0 and 3.
    ASSERT_EQ(messages.size(), 6u);
    for (const size_t add : {0, 3})
    {
        EXPECT_EQ(messages[add], helper);
        // The files come in the order the folder lists them.
        std::set<std::string> files(messages.begin() + add + 1, messages.begin() + add + 3);
        EXPECT_EQ(files, (std::set<std::string>{Tree / "films/a.avi" + notRead, Tree / "films/b.avi" + notRead}));
    }
}

TEST_F(AddTest, CancelWhileAVideoStalls_EndsWithinASecond)
{
    UseStallingVideoReader(Add);
    Tree.WriteFile("films/stall.avi", "a file the library never finishes");
    std::thread user;
    std::chrono::steady_clock::time_point cancelled;
    // The user cancels a moment after the walk has handed the file to the reader.
    Add.GetSearcher().SetFileCategoryLookup([&](std::string_view) {
        // The cancel needs a thread of its own, because the walk hands the file to the reader only
        // after this lookup has returned. The tree holds a single file, since a second lookup
        // would assign to a thread that is still joinable and end the program.
        user = std::thread([&] {
            std::this_thread::sleep_for(300ms);
            cancelled = std::chrono::steady_clock::now();
            Add.Cancel();
        });
        return BuiltInCategory::Film;
    });

    ExpectRolledBack(Folder(Tree.Path()), ScanCancelled);
    const auto ended = std::chrono::steady_clock::now();
    // Joined before cancelled is read: the other thread writes that variable without a lock, and
    // the join makes its value visible here.
    user.join();
    // Well below the reader's limit for one file, so the cancel must have interrupted the wait and
    // not merely followed it.
    EXPECT_LT(ended - cancelled, 1s);
}
