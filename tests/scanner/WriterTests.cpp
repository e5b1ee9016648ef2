/*
 * Runs SubunitsWriter on hand-made records and checks the catalogue rows, the recorder's messages
 * and the error log it leaves behind. The fixture opens a transaction with a storage and a root
 * unit, and Write queues the records, runs the writer to its end and returns its result. All runs
 * of a test share that transaction, so units of earlier runs stay visible to later queries, and a
 * test that writes twice needs NextRun in between.
 */
#include "CatalogueFixture.h"
#include "ScanRecorder.h"
#include "foundation/ErrorLog.h"
#include "scanner/ScanQueues.h"
#include "scanner/SubunitsWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
/// A writer run on records put straight into its input queue, below a root folder unit
/// inserted in an open transaction, as the document starts it.
class WriterTest : public CatalogueTest
{
protected:
    WriterTest()
    {
        // The storage is added before the transaction begins and the root unit inside it, so the
        // destructor's rollback removes the root and everything written below it.
        Storage = Db.AddStorage("Shelf", "");
        Db.BeginTransaction();
        Root = Db.AddUnit(UnitType::Folder, "root", "", BuiltInCategory::Data, Storage, -1, {}, 0, {}, {}, 0, true);
        // The queue lives outside the fixture, so records or a finished flag left by an earlier
        // user would otherwise reach this test's writer.
        GetSubunitDataQueue().Clear();
        GetSubunitDataQueue().SetFinished(false);
        Writer.SetFolderCategoryId(BuiltInCategory::Data);
    }

    ~WriterTest() override
    {
        // The writer's thread uses both Db and the queue, so it has to end before the rollback and
        // the clearing.
        Writer.Stop();
        Writer.Join();
        Db.RollbackTransaction();
        GetSubunitDataQueue().Clear();
    }

    static SubunitDataPtr Folder(int id, int parentId, const std::string& name)
    {
        // The ids are the scan's own numbers, not UnitIDs; parent 0 means the root unit.
        return std::make_shared<SubunitData>(id, parentId, false, name);
    }

    static SubunitDataPtr File(int id, int parentId, const std::string& name, std::uint64_t size)
    {
        auto file = std::make_shared<SubunitData>(id, parentId, true, name);
        file->SetSize(size);
        // The two times differ in every field but the seconds' neighbours by one step, so swapped
        // columns would show.
        file->SetCreated({2020, 2, 3, 4, 5, 6});
        file->SetModified({2021, 3, 4, 5, 6, 7});
        return file;
    }

    /// Forgets the last run's messages and input, for another run in the same test.
    void NextRun()
    {
        Recorder.Clear();
        GetSubunitDataQueue().Clear();
        GetSubunitDataQueue().SetFinished(false);
    }

    /// Queues the records as a finished input and runs the writer to its end.
    ScanResult Write(std::initializer_list<SubunitDataPtr> records, std::uint64_t totalSize, bool autoCategory = true,
                     int categoryId = BuiltInCategory::Data)
    {
        for (const SubunitDataPtr& record : records)
            GetSubunitDataQueue().Push(record);
        // The input is complete and marked finished before the writer starts, so the outcome does
        // not depend on thread timing.
        GetSubunitDataQueue().SetFinished(true);
        Writer.Start(&Db, &Recorder, autoCategory, categoryId, Storage, Root, totalSize);
        Writer.Join();
        // A run must post exactly one finished message, equal to the writer's own result. Messages
        // left from an earlier run would fail this, which is why NextRun clears the recorder.
        EXPECT_EQ(Recorder.GetFinished(), std::vector<ScanResult>{Writer.GetResult()});
        return Writer.GetResult();
    }

    int Storage = 0;
    int Root = 0;
    ScanRecorder Recorder;
    SubunitsWriter Writer;
};
}

TEST_F(WriterTest, Progress_IsPostedOnlyWhenThePercentGrowsAndStopsAt100)
{
    struct Case
    {
        const char* Name;
        std::uint64_t Total;
        std::vector<std::uint64_t> Sizes;
        std::vector<int> Posted;
    };
    // In the first case 5 of 1000 bytes is still 0 percent and posts nothing, 10 bytes give 1 and
    // 1000 give 100. In the grown case 600 bytes give 60, 1200 are capped at 100, and 1210 post
    // nothing new. In the last, 300 steps of 10 bytes reach 3000 of 100000, so only three of them
    // post. A total of 0 posts nothing at all.
    const std::vector<Case> cases = {
        {"5, 5 and 990 of 1000", 1000, {5, 5, 990}, {1, 100}},
        {"nothing counted", 0, {5, 7}, {}},
        {"a disc longer than its files", 1000, {250, 250}, {25, 50}},
        {"files grown after the count", 1000, {600, 600, 10}, {60, 100}},
        {"many small steps below one percent", 100000, std::vector<std::uint64_t>(300, 10), {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        NextRun();
        for (size_t i = 0; i < c.Sizes.size(); ++i)
            GetSubunitDataQueue().Push(File(static_cast<int>(i + 1), 0, "f", c.Sizes[i]));
        // The records are already in the queue, since a vector cannot be passed as an initializer
        // list; Write only marks the end and runs the writer.
        EXPECT_EQ(Write({}, c.Total), ScanSucceeded);
        EXPECT_EQ(Recorder.GetProgress(), c.Posted);
    }
}

TEST_F(WriterTest, RollUp_GivesEveryFolderTheFilesFoldersAndBytesBelowItAtAnyDepth)
{
    // root/a/b/c with files at every level and an empty folder e beside b.
    ASSERT_EQ(Write({Folder(1, 0, "a"), File(2, 0, "r.txt", 1), Folder(3, 1, "b"), Folder(4, 1, "e"),
                     File(5, 1, "s.txt", 20), Folder(6, 3, "c"), File(7, 3, "t.txt", 300), File(8, 6, "u.txt", 4000),
                     File(9, 6, "v.txt", 50000)},
                    0),
              ScanSucceeded);

    const ResultRows totals =
        Rows("SELECT UnitName, SubfilesNumber, SubfoldersNumber, UnitSize FROM Units ORDER BY UnitID");
    // Each file size fills its own decimal digit, so a total shows which files it includes: b
    // holds 300 + 4000 + 50000 = 54300, a adds 20 to make 54320, and the root adds 1 to make
    // 54321. Folders do not count themselves, so a has 3 folders below it: b, e and c.
    const ResultRows expected = {{"root", "5", "4", "54321"}, {"a", "4", "3", "54320"},   {"r.txt", "0", "0", "1"},
                                 {"b", "3", "1", "54300"},    {"e", "0", "0", "0"},       {"s.txt", "0", "0", "20"},
                                 {"c", "2", "0", "54000"},    {"t.txt", "0", "0", "300"}, {"u.txt", "0", "0", "4000"},
                                 {"v.txt", "0", "0", "50000"}};
    EXPECT_EQ(totals, expected);
    // The storage counts the root as well, hence 5 folders against the root's own 4.
    EXPECT_EQ(Rows("SELECT FilesNumber, FoldersNumber, DiscsNumber, StorageSize FROM Storages"),
              (ResultRows{{"5", "5", "0", "54321"}}));
    ExpectTotalsMatchUnits();
}

TEST_F(WriterTest, UnitsArePutUnderTheirFoldersWithTheirNamesSizesAndTimes)
{
    // The apostrophe would break an SQL statement that pasted the name in unescaped. The folder
    // record has no size or times, so its 7 bytes come from the file below it and its dates stay
    // NULL.
    ASSERT_EQ(Write({Folder(1, 0, "a"), File(2, 1, "it's.txt", 7)}, 7), ScanSucceeded);
    EXPECT_EQ(Rows("SELECT UnitName, UnitType, ParentUnitID, StorageID, UnitSize, DateCreated, DateModified, "
                   "UnitNotes, DiscInfoID, UnitInfoID FROM Units WHERE UnitID <> " +
                   std::to_string(Root) + " ORDER BY UnitID"),
              (ResultRows{{"a", "D", std::to_string(Root), std::to_string(Storage), "7", "NULL", "NULL", "NULL",
                           "NULL", "NULL"},
                          {"it's.txt", "F", Value("SELECT UnitID FROM Units WHERE UnitName = 'a'"),
                           std::to_string(Storage), "7", "2020-02-03 04:05:06", "2021-03-04 05:06:07", "NULL",
                           "NULL", "NULL"}}));
}

TEST_F(WriterTest, RecordOfAnUnknownFolder_FailsTheAddInsteadOfLandingUnderABogusParent)
{
    TestFolder logFolder;
    ErrorLog::Instance().SetLogPath(logFolder / "log.txt");
    // No record has id 7, so the third one has no parent to go under. The fourth has a known
    // parent but must not be written either, because the writer ends at the first failure.
    const ScanResult result = Write({Folder(1, 0, "a"), File(2, 1, "kept.txt", 1), File(3, 7, "orphan.txt", 1),
                                     File(4, 1, "after.txt", 1)},
                                    3);
    // The log is a single shared instance, so its path is reset before the temporary folder goes
    // and other tests log again.
    ErrorLog::Instance().SetLogPath("");

    EXPECT_EQ(result, ScanFailed);
    // The rows from before the failure are still there because the writer leaves the rollback to
    // whoever opened the transaction.
    EXPECT_EQ(Rows("SELECT UnitName FROM Units ORDER BY UnitID"), (ResultRows{{"root"}, {"a"}, {"kept.txt"}}));
    const std::string log = TestFolder::ReadFile(logFolder / "log.txt");
    EXPECT_NE(log.find("orphan.txt"), std::string::npos) << log;
}

TEST_F(WriterTest, CatalogueError_IsLoggedSilentlyAndFailsTheAdd)
{
    // Only the insert of bad.txt fails: good.txt before it stays, and late.txt after it must never
    // be written.
    FailOn("INSERT ON Units", "NEW.UnitName = 'bad.txt'");
    TestFolder logFolder;
    ErrorLog::Instance().SetLogPath(logFolder / "log.txt");
    const ScanResult result =
        Write({File(1, 0, "good.txt", 1), File(2, 0, "bad.txt", 1), File(3, 0, "late.txt", 1)}, 3);
    ErrorLog::Instance().SetLogPath("");

    EXPECT_EQ(result, ScanFailed);
    EXPECT_EQ(Rows("SELECT UnitName FROM Units ORDER BY UnitID"), (ResultRows{{"root"}, {"good.txt"}}));
    const std::string log = TestFolder::ReadFile(logFolder / "log.txt");
    EXPECT_NE(log.find("Error: injected failure\nError code: 19\n"), std::string::npos) << log;
}

TEST_F(WriterTest, FailedTotals_FailTheAdd)
{
    // Inserting units still works here, so the failure has to come from updating the storage's
    // totals.
    FailOn("UPDATE ON Storages");
    EXPECT_EQ(Write({File(1, 0, "f", 1)}, 1), ScanFailed);
}

TEST_F(WriterTest, MediaRecord_IsLinkedOnlyWhenTheUnitsCategoryIsTheOneWhoseTableHoldsIt)
{
    struct Case
    {
        const char* Name;
        bool AutoCategory;
        int CategoryId;
        std::string FileName;
        bool Linked;
    };
    // With automatic categories the file's extension decides, so song.txt loses its music record
    // although it carries one. With a fixed category only Music matches the record, whatever the
    // extension says.
    const std::vector<Case> cases = {
        {"automatic, a music file", true, 0, "song.mp3", true},
        {"automatic, a music record in a file of no media extension", true, 0, "song.txt", false},
        {"fixed Music", false, BuiltInCategory::Music, "song.mp3", true},
        {"fixed Data", false, BuiltInCategory::Data, "song.mp3", false},
        {"fixed Film", false, BuiltInCategory::Film, "song.mp3", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        NextRun();
        const SubunitDataPtr song = File(1, 0, c.FileName, 1);
        auto music = std::make_shared<MusicInfo>();
        music->Title = wxString("Tune");
        song->SetInfo(music);
        // Linked records of earlier cases remain in the open transaction, so the count is compared
        // with its value before the run, not with 0.
        const std::string before = Value("SELECT COUNT(*) FROM MusicInfo");
        ASSERT_EQ(Write({song}, 1, c.AutoCategory, c.CategoryId), ScanSucceeded);

        // The name song.mp3 recurs across the cases, so the newest unit is picked by its id
        // instead.
        const ResultRows unit = Rows("SELECT UnitInfoID FROM Units WHERE UnitID = (SELECT MAX(UnitID) FROM Units)");
        if (c.Linked)
        {
            EXPECT_EQ(Value("SELECT Title FROM MusicInfo WHERE MusicInfoID = " + wxString(unit[0][0])), "Tune");
        }
        else
        {
            EXPECT_EQ(unit, (ResultRows{{"NULL"}}));
            EXPECT_EQ(Value("SELECT COUNT(*) FROM MusicInfo"), before);
        }
    }
}

TEST_F(WriterTest, Categories_ComeFromExtensionsAndTheFolderCategoryOrAreTheFixedOne)
{
    const int custom = [this] {
        Db.AddCategory("Archive");
        return std::stoi(Value("SELECT CategoryID FROM Categories WHERE Name = 'Archive'"));
    }();
    Writer.SetFolderCategoryId(custom);  // stands out from Data, the category of unregistered files
    // The mixed-case extensions must still be recognised, and a name without an extension falls to
    // Data.
    ASSERT_EQ(Write({Folder(1, 0, "a"), File(2, 1, "clip.AVI", 1), File(3, 1, "notes", 1), File(4, 1, "song.Mp3", 1)}, 0),
              ScanSucceeded);
    EXPECT_EQ(Rows("SELECT UnitName, CategoryID FROM Units WHERE UnitID <> " + std::to_string(Root) +
                   " ORDER BY UnitID"),
              (ResultRows{{"a", std::to_string(custom)},
                          {"clip.AVI", std::to_string(BuiltInCategory::Film)},
                          {"notes", std::to_string(BuiltInCategory::Data)},
                          {"song.Mp3", std::to_string(BuiltInCategory::Music)}}));

    NextRun();
    // The fixed category must win over both the folder category set above and the film extension.
    ASSERT_EQ(Write({Folder(1, 0, "b"), File(2, 1, "clip2.avi", 1)}, 0, false, BuiltInCategory::Picture),
              ScanSucceeded);
    // The names differ from those of the first run, whose units are still there; 4 is the Picture
    // category as stored.
    EXPECT_EQ(Rows("SELECT CategoryID FROM Units WHERE UnitName IN ('b', 'clip2.avi')"), (ResultRows{{"4"}, {"4"}}));
}
