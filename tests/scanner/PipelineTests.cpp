/*
 * Runs the two stages of a folder scan on real temporary folders and checks what passes between
 * them. SubunitsSearcher walks a root on its own thread and pushes batches of entries to one
 * queue; SubunitsProcessor pops them on a second thread and pushes finished records to another.
 * Both report to a ScanRecorder. The queues and the error log are shared by the whole process, so
 * what one test leaves there is met by the next. A stage must be joined before its results are
 * read or its queue is drained.
 */
#include "CatalogueRecords.h"
#include "PictureFixtures.h"
#include "ScanRecorder.h"
#include "foundation/ErrorLog.h"
#include "scanner/GetUnitInfoReader.h"
#include "scanner/ScanQueues.h"
#include "scanner/SubunitsProcessor.h"
#include "scanner/SubunitsSearcher.h"
#include "scanner/VideoReaderProcess.h"
#include "support/TestFolder.h"
#include "support/UnprivilegedFileAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
/// The installed helper, shared by the tests of this file.
VideoReaderProcess VideoReader;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Every entry of the queued batches, in their order.
SubunitInfoBatch TakeInfoQueue()
{
    // Asking IsEmpty and then popping are two steps, so this is meant for a queue whose stage has
    // been joined. The finished mark is left as it was, which lets a test push the entries back
    // and run the next stage on them.
    SubunitInfoBatch items;
    while (!GetSubunitInfoQueue().IsEmpty())
    {
        for (SubunitInfo& item : GetSubunitInfoQueue().Pop())
            items.push_back(std::move(item));
    }
    return items;
}

std::vector<SubunitDataPtr> TakeDataQueue()
{
    std::vector<SubunitDataPtr> items;
    while (!GetSubunitDataQueue().IsEmpty())
        items.push_back(GetSubunitDataQueue().Pop());
    return items;
}

std::map<std::string, const SubunitInfo*> ByName(const SubunitInfoBatch& items)
{
    // The pointers lead into items, so that batch must outlive the map and must not grow. Of two
    // entries with the same name the later one wins, so the tests that look entries up use
    // distinct names.
    std::map<std::string, const SubunitInfo*> byName;
    for (const SubunitInfo& item : items)
        byName[item.GetFindData().NativeName] = &item;
    return byName;
}

std::map<std::string, SubunitDataPtr> ByName(const std::vector<SubunitDataPtr>& items)
{
    std::map<std::string, SubunitDataPtr> byName;
    for (const SubunitDataPtr& item : items)
        byName[item->GetName()] = item;
    return byName;
}

/// The category of a name by its extension, as the catalogue's built-in extensions give it.
int CategoryByExtension(std::string_view name)
{
    // For a name without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name counts
    // as its extension: a file called just mp3 would be Music.
    std::string extension(name.substr(name.rfind('.') + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "avi" || extension == "mkv")
        return BuiltInCategory::Film;
    if (extension == "mp3")
        return BuiltInCategory::Music;
    if (extension == "jpg" || extension == "bmp")
        return BuiltInCategory::Picture;
    return BuiltInCategory::Data;
}

/// Runs a counting walk of root to its end and gives the recorder's view of it.
void CountWalk(SubunitsSearcher& searcher, const std::string& root, ScanRecorder& recorder)
{
    // The last argument asks for a counting walk, which adds up the sizes and posts the
    // size-counted message when done. With false the walk neither counts nor posts it.
    searcher.Start(root, &recorder, true);
    ASSERT_TRUE(recorder.WaitForSizeCountedOrFinished()) << "the walk did not end";
    searcher.Join();
}

/// Opens a FIFO for writing when it goes, so that a walk wrongly blocked in opening
/// it for reading ends and the test fails instead of hanging.
class FifoWriterAtEnd
{
public:
    explicit FifoWriterAtEnd(std::string path)
        : Path(std::move(path))
    {
    }
    ~FifoWriterAtEnd()
    {
        // O_NONBLOCK keeps the destructor itself from hanging: with no reader waiting, opening a
        // FIFO for writing fails at once with ENXIO, and there is nothing to close. With a reader
        // blocked in open, the call succeeds and releases it.
        const int descriptor = open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0)
            close(descriptor);
    }

private:
    std::string Path;
};

}

TEST(Pipeline, CountingWalk_QueuesEveryFolderBeforeItsSubfoldersWithIdsAndParents)
{
    TestFolder root;
    root.WriteFile("r.txt", "abc");
    root.WriteFile("a/s.txt", "abcd");
    root.WriteFile("a/b/f.bin", "0123456789");
    const fs::file_time_type modified = fs::file_time_type::clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(1610706030)));  // 2021-01-15 10:20:30 UTC
    fs::last_write_time(root / "a/b/f.bin", modified);

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    CountWalk(searcher, root.Path(), recorder);
    EXPECT_EQ(searcher.GetResult(), ScanSucceeded);
    EXPECT_EQ(recorder.GetSizeCounted(), 1);
    EXPECT_TRUE(recorder.GetFinished().empty());
    // 3 + 4 + 10 bytes from r.txt, s.txt and f.bin; the folders add nothing.
    EXPECT_EQ(searcher.GetTotalSize(), 17u);
    ASSERT_TRUE(GetSubunitInfoQueue().IsFinished());

    const SubunitInfoBatch entries = TakeInfoQueue();
    ASSERT_EQ(entries.size(), 5u);
    // IDs start at 1 and follow the queue order, which leaves 0 free to mean the root as a parent.
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].GetId(), static_cast<int>(i + 1));
    auto byName = ByName(entries);
    const SubunitInfo *a = byName["a"], *b = byName["b"], *f = byName["f.bin"];
    ASSERT_TRUE(a && b && f && byName["r.txt"] && byName["s.txt"]);
    // The root's two entries come first, then a's two, then b's one.
    EXPECT_LE(a->GetId(), 2);
    // A folder is listed in no fixed order, so a and r.txt may take IDs 1 and 2 either way round,
    // and b and s.txt 3 and 4; just f.bin, alone on the third level, has a certain ID.
    EXPECT_LE(byName["r.txt"]->GetId(), 2);
    EXPECT_EQ(a->GetParentId(), 0);
    EXPECT_EQ(byName["r.txt"]->GetParentId(), 0);
    EXPECT_GE(b->GetId(), 3);
    EXPECT_LE(b->GetId(), 4);
    EXPECT_EQ(b->GetParentId(), a->GetId());
    EXPECT_EQ(byName["s.txt"]->GetParentId(), a->GetId());
    EXPECT_EQ(f->GetId(), 5);
    EXPECT_EQ(f->GetParentId(), b->GetId());
    EXPECT_FALSE(a->IsFile());
    EXPECT_TRUE(f->IsFile());
    EXPECT_FALSE(f->GetReader());

    // The information stage turns the same entries, in order, into records.
    GetSubunitInfoQueue().Push(entries);
    // The queue is still marked finished from the walk, so the processor ends once the pushed
    // batch is used up instead of waiting for more.
    SubunitsProcessor processor;
    processor.Start(&recorder);
    processor.Join();
    EXPECT_EQ(processor.GetResult(), ScanSucceeded);
    EXPECT_TRUE(GetSubunitDataQueue().IsFinished());
    const std::vector<SubunitDataPtr> records = TakeDataQueue();
    ASSERT_EQ(records.size(), entries.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(records[i]->GetId(), entries[i].GetId());
        EXPECT_EQ(records[i]->GetParentId(), entries[i].GetParentId());
        EXPECT_EQ(records[i]->IsFile(), entries[i].IsFile());
    }
    auto recordByName = ByName(records);
    const SubunitDataPtr file = recordByName["f.bin"];
    EXPECT_EQ(file->GetSize(), 10u);
    DateTime expected;
    ASSERT_TRUE(LocalTime::FromMoment(1610706030, 0, expected));
    EXPECT_EQ(file->GetModified(), expected);
    EXPECT_FALSE(file->GetInfo());
    EXPECT_EQ(recordByName["a"]->GetSize(), 0u);
    EXPECT_TRUE(recorder.GetFinished().empty());
}

TEST(Pipeline, StreamingWalk_RunsBesideTheInformationStage)
{
    TestFolder root;
    for (int i = 0; i < 50; ++i)
        root.WriteFile("d" + std::to_string(i % 5) + "/f" + std::to_string(i) + ".txt", std::string(i, 'x'));

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    SubunitsProcessor processor;
    searcher.Start(root.Path() + "/", &recorder, false);  // a root ending in '/', as a drive's is
    // The walk is started first because an information stage that meets an empty queue still
    // marked finished by an earlier scan ends at once, as in the empty folder test.
    processor.Start(&recorder);
    searcher.Join();
    processor.Join();

    EXPECT_EQ(searcher.GetResult(), ScanSucceeded);
    EXPECT_EQ(processor.GetResult(), ScanSucceeded);
    EXPECT_EQ(searcher.GetTotalSize(), 0u);
    EXPECT_EQ(recorder.GetSizeCounted(), 0);
    EXPECT_TRUE(recorder.GetFinished().empty());
    EXPECT_TRUE(GetSubunitDataQueue().IsFinished());
    EXPECT_EQ(TakeDataQueue().size(), 55u);
    EXPECT_TRUE(GetSubunitInfoQueue().IsEmpty());
}

TEST(Pipeline, EmptyFolder_EndsAtOnceWithNothingQueued)
{
    TestFolder root;
    ScanRecorder recorder;
    SubunitsSearcher searcher;
    CountWalk(searcher, root.Path(), recorder);
    EXPECT_EQ(recorder.GetSizeCounted(), 1);
    EXPECT_EQ(searcher.GetTotalSize(), 0u);
    // Even a queue that got nothing must be marked finished, or the information stage below would
    // go on polling and its Join would not return.
    EXPECT_TRUE(GetSubunitInfoQueue().IsFinished());
    EXPECT_TRUE(GetSubunitInfoQueue().IsEmpty());

    SubunitsProcessor processor;
    processor.Start(&recorder);
    processor.Join();
    EXPECT_EQ(processor.GetResult(), ScanSucceeded);
    EXPECT_TRUE(GetSubunitDataQueue().IsFinished());
    EXPECT_TRUE(GetSubunitDataQueue().IsEmpty());
    EXPECT_TRUE(recorder.GetFinished().empty());
}

TEST(Pipeline, CancelDuringCountingWalk_PostsCancelledAndStopsTheStageWaitingOnIt)
{
    TestFolder root;
    for (int i = 0; i < 4; ++i)
        root.WriteFile("f" + std::to_string(i), "x");
    root.WriteFile("sub/g", "y");

    // The walker asks the category of each regular file; the first answer waits until
    // the test has asked the walk to stop.
    std::atomic<bool> reached = false;
    std::atomic<bool> stopped = false;
    SubunitsSearcher searcher;
    searcher.SetFileCategoryLookup([&](std::string_view) {
        reached = true;
        while (!stopped)
            std::this_thread::sleep_for(1ms);
        return 1;
    });
    ScanRecorder recorder;
    searcher.Start(root.Path(), &recorder, true);
    while (!reached)
        std::this_thread::sleep_for(1ms);
    // Stop comes before the lookup is released: the walker is still held at its first file, so it
    // can't finish before the request is made. In the other order the five small files might be
    // walked to the end first.
    searcher.Stop();
    stopped = true;
    searcher.Join();

    EXPECT_EQ(searcher.GetResult(), ScanCancelled);
    EXPECT_EQ(recorder.GetFinished(), std::vector<ScanResult>{ScanCancelled});
    EXPECT_EQ(recorder.GetSizeCounted(), 0);
    EXPECT_FALSE(GetSubunitInfoQueue().IsFinished());

    // An information stage on the unfinished queue polls until it is stopped, then ends
    // without a message.
    SubunitsProcessor processor;
    processor.Start(&recorder);
    // Gives the processor time to use up what the walk queued and settle into polling, the state
    // in which Stop is to be tried.
    std::this_thread::sleep_for(250ms);
    const auto stopAt = std::chrono::steady_clock::now();
    processor.Stop();
    processor.Join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopAt, 1s);
    EXPECT_EQ(processor.GetResult(), ScanCancelled);
    EXPECT_FALSE(GetSubunitDataQueue().IsFinished());
    EXPECT_EQ(recorder.GetFinished(), std::vector<ScanResult>{ScanCancelled});
}

TEST(Pipeline, DestroyingAWorker_StopsAndJoinsItsThreadBeforeItsReceiverGoes)
{
    TestFolder root;
    root.WriteFile("f1", "x");
    root.WriteFile("f2", "x");
    root.WriteFile("sub/f3", "x");

    std::atomic<bool> reached = false;
    ScanRecorder recorder;
    {
        SubunitsSearcher searcher;
        searcher.SetFileCategoryLookup([&](std::string_view) {
            // exchange returns the old value, so the first call alone sleeps. Those 200 ms keep
            // the walker busy while the test leaves the block; without them the three files could
            // be done before the destructor asks for a stop.
            if (!reached.exchange(true))
                std::this_thread::sleep_for(200ms);
            return 1;
        });
        searcher.Start(root.Path(), &recorder, true);
        while (!reached)
            std::this_thread::sleep_for(1ms);
    }
    // The walker's thread noticed the stop and ended inside the destructor: its last
    // message has already arrived.
    EXPECT_EQ(recorder.GetFinished(), std::vector<ScanResult>{ScanCancelled});
    EXPECT_EQ(recorder.GetSizeCounted(), 0);
}

TEST(Pipeline, InformationStageFailure_IsLoggedSilentlyAndLeavesTheOutputUnfinished)
{
    TestFolder logFolder;
    ErrorLog::Instance().SetLogPath(logFolder / "log.txt");

    SubunitInfo::ResetIdCounter();
    LockedQueue<SubunitInfoBatch>& input = GetSubunitInfoQueue();
    input.Clear();
    input.SetFinished(false);
    FileEntry good;
    good.NativeName = "good.txt";
    good.Kind = FileKind::Regular;
    FileEntry bad = good;
    bad.NativeName = "bad.txt";
    bad.Modified.Seconds = std::numeric_limits<std::int64_t>::max();  // beyond any calendar year
    // The bad entry stands between two good ones, the last in a batch of its own, to show that the
    // record made before the failure stays and that the next batch gives none.
    input.Push({SubunitInfo(0, good), SubunitInfo(0, bad)});
    input.Push({SubunitInfo(0, good)});
    input.SetFinished(true);

    ScanRecorder recorder;
    SubunitsProcessor processor;
    processor.Start(&recorder);
    processor.Join();
    ErrorLog::Instance().SetLogPath("");

    EXPECT_EQ(processor.GetResult(), ScanFailed);
    EXPECT_EQ(recorder.GetFinished(), std::vector<ScanResult>{ScanFailed});
    EXPECT_FALSE(GetSubunitDataQueue().IsFinished());
    const std::vector<SubunitDataPtr> records = TakeDataQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetName(), "good.txt");
    const std::string log = TestFolder::ReadFile(logFolder / "log.txt");
    // On Linux 75 is EOVERFLOW, the error for a moment whose year doesn't fit the calendar fields.
    EXPECT_NE(log.find("Error: Value too large for defined data type\nError code: 75\n"), std::string::npos) << log;
    TakeInfoQueue();
}

TEST(Pipeline, TwoScansInOneRun_NumberFromOneAndShareNoItems)
{
    TestFolder first;
    for (int i = 0; i < 3; ++i)
        first.WriteFile("old" + std::to_string(i) + "/x", "x");
    TestFolder second;
    second.WriteFile("new/y", "yy");

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    SubunitsProcessor processor;
    CountWalk(searcher, first.Path(), recorder);  // its entries are left in the queue, as after a cancel
    ASSERT_FALSE(GetSubunitInfoQueue().IsEmpty());

    ScanRecorder secondRecorder;
    // The same searcher runs again, so this also checks that a new walk renews the total, the IDs
    // and the queue. Had the first walk's six entries been kept, there would be 8 records, and
    // with a running counter new would have ID 7.
    CountWalk(searcher, second.Path(), secondRecorder);
    processor.Start(&secondRecorder);
    processor.Join();
    const std::vector<SubunitDataPtr> records = TakeDataQueue();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->GetId(), 1);
    EXPECT_EQ(records[0]->GetName(), "new");
    EXPECT_EQ(records[1]->GetId(), 2);
    EXPECT_EQ(records[1]->GetName(), "y");
    EXPECT_EQ(searcher.GetTotalSize(), 2u);
}

TEST(Pipeline, LinksAndFifos_AreEntriesOfTheirOwnAndAreNeverOpened)
{
    TestFolder root;
    root.WriteFile("a/picture.bmp", PictureFixtures::Bmp(4, 4, 24, 2835, 2835));
    fs::create_directory_symlink("..", root / "a/loop");      // a link back to the root
    fs::create_symlink("picture.bmp", root / "a/link.bmp");   // a link to a picture
    fs::create_symlink("missing", root / "dangling.mp3");     // a link to nothing
    ASSERT_EQ(mkfifo((root / "pipe.mp3").c_str(), 0600), 0);  // a FIFO nobody writes to

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    // Declared after the searcher, so destroyed before it: should a check fail with the walker
    // stuck in opening the FIFO, the FIFO is opened for writing first, and the searcher's
    // destructor can then join the thread.
    FifoWriterAtEnd unblock(root / "pipe.mp3");
    // By name link.bmp counts as a picture and the two .mp3 entries as music, so the missing
    // readers checked below come from the kind of entry, not from the name.
    searcher.SetFileCategoryLookup(CategoryByExtension);
    CountWalk(searcher, root.Path(), recorder);
    ASSERT_EQ(recorder.GetSizeCounted(), 1);

    const SubunitInfoBatch entries = TakeInfoQueue();
    ASSERT_EQ(entries.size(), 6u);
    auto byName = ByName(entries);
    for (const char* name : {"loop", "link.bmp", "dangling.mp3", "pipe.mp3"})
    {
        ASSERT_TRUE(byName[name]) << name;
        EXPECT_TRUE(byName[name]->IsFile()) << name;
        EXPECT_FALSE(byName[name]->GetReader()) << name;
    }
    EXPECT_EQ(byName["loop"]->GetFindData().Size, 2u);  // the link's own size: its target ".."
    ASSERT_TRUE(byName["picture.bmp"]->GetReader());
    // A link counts with the length of its target text: 2 for .., 11 for picture.bmp and 7 for
    // missing. The FIFO adds 0, so with the picture's 70 bytes the total is 90.
    EXPECT_EQ(searcher.GetTotalSize(), fs::file_size(root / "a/picture.bmp") + 2 + 11 + 7);

    // Asked directly, as for a single file, the FIFO is refused without blocking.
    EXPECT_EQ(GetUnitInfoReader(root / "pipe.mp3", BuiltInCategory::Music, VideoReader), nullptr);
}

TEST(Pipeline, FileOver4GiB_KeepsItsFullSize)
{
    TestFolder root;
    // Above the 4294967296 values that 32 bits can hold; a size cut to 32 bits would come out as
    // 1073741824.
    constexpr std::uint64_t FiveGiB = 5368709120;
    root.WriteFile("big.bin", "");
    fs::resize_file(root / "big.bin", FiveGiB);  // sparse: takes no space

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    CountWalk(searcher, root.Path(), recorder);
    EXPECT_EQ(searcher.GetTotalSize(), FiveGiB);

    SubunitsProcessor processor;
    processor.Start(&recorder);
    processor.Join();
    const std::vector<SubunitDataPtr> records = TakeDataQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetSize(), FiveGiB);
}

TEST(Pipeline, NonUtf8Name_IsShownReadablyAndItsFileReadByItsBytes)
{
    TestFolder root;
    const std::string nativeName = "caf\xE9.bmp";  // Latin-1, not UTF-8
    root.WriteFile(nativeName, PictureFixtures::Bmp(640, 480, 24, 3780, 3780));

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    searcher.SetFileCategoryLookup(CategoryByExtension);
    CountWalk(searcher, root.Path(), recorder);
    const SubunitInfoBatch entries = TakeInfoQueue();
    ASSERT_EQ(entries.size(), 1u);
    // The entry keeps the raw bytes, as the file can be opened by them alone; the replacement
    // character belongs to the record's name and would lead to no file.
    EXPECT_EQ(entries[0].GetFindData().NativeName, nativeName);

    GetSubunitInfoQueue().Push(entries);
    SubunitsProcessor processor;
    processor.Start(&recorder);
    processor.Join();
    const std::vector<SubunitDataPtr> records = TakeDataQueue();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetName(), "caf\xEF\xBF\xBD.bmp");  // U+FFFD in UTF-8
    const auto picture = std::dynamic_pointer_cast<PictureInfo>(records[0]->GetInfo());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width.GetValue(), 640);
    // 3780 pixels per metre x 0.0254 = 96.012, cut to 96.
    EXPECT_EQ(picture->HorizontalResolution.GetValue(), 96);
}

TEST(Pipeline, UnreadableFolder_IsRecordedAsAFileSystemErrorAndTheRestWalked)
{
    TestFolder root;
    root.WriteFile("locked/hidden.txt", "secret");
    root.WriteFile("open/seen.txt", "seen");
    fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(root / "locked", fs::perms::none);
    // An error put in before the walk: the single error expected later shows that a new walk
    // clears the list.
    ErrorLog::Instance().ReportFileSystemError("left from before", ENOENT);

    ScanRecorder recorder;
    SubunitsSearcher searcher;
    {
        // Root ignores file modes and would read locked anyway. The walk both starts and ends
        // within this block, so it runs wholly with the lowered rights.
        UnprivilegedFileAccess unprivileged;
        ASSERT_TRUE(unprivileged.Works()) << "cannot drop the file access rights of root";
        CountWalk(searcher, root.Path(), recorder);
    }
    const std::deque<FileSystemError> errors = ErrorLog::Instance().TakeFileSystemErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Path, wxString(root / "locked"));
    EXPECT_EQ(errors[0].Message, "Permission denied");
    const SubunitInfoBatch entries = TakeInfoQueue();
    auto byName = ByName(entries);
    // locked itself is listed by its parent; hidden.txt is missing, and its 6 bytes are absent
    // from the total of 4.
    EXPECT_EQ(byName.size(), 3u);
    EXPECT_TRUE(byName["locked"] && byName["open"] && byName["seen.txt"]);
    EXPECT_EQ(searcher.GetTotalSize(), 4u);
}
