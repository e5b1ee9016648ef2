/*
 * Inserts the queued records as units and keeps running totals for each folder. Folders live in a
 * vector of slots with the root at slot 0, and a second vector maps a walker's entry number to its
 * slot, which is how a record finds its parent's unit id. Because parents arrive before their
 * contents, one pass is enough for the inserts, and one backward pass over the slots later sums
 * the totals. The totals are written only after the input has drained; every way out of the thread
 * goes through Finish.
 */
#include "scanner/SubunitsWriter.h"

#include "SqliteWrapper.h"
#include "foundation/ErrorLog.h"
#include "platform/TextConversion.h"
#include "scanner/ConsumerLoop.h"
#include "scanner/MediaCategory.h"
#include "scanner/ScanQueues.h"

namespace
{
// An entry found directly in the scanned root has this parent number.
constexpr int RootEntryId = 0;
// The root unit's place among the folders.
constexpr int RootSlot = 0;
}

void SubunitsWriter::Start(CSqliteWrapper* db, ScanReceiver* receiver, bool autoCategory, int categoryId, int storageId,
                           int rootUnitId, std::uint64_t totalSize)
{
    // The SubunitData queue is not reset here but in SubunitsProcessor::Start, which has to run
    // first: a finished flag left from the previous run would make the empty queue look drained.
    Thread.StopAndJoin();
    Db = db;
    Receiver = receiver;
    AutoCategory = autoCategory;
    CategoryId = categoryId;
    StorageId = storageId;
    RootUnitId = rootUnitId;
    TotalSize = totalSize;
    ProcessedSize = 0;
    LastPercent = 0;
    // Slot 0 is the root, with no parent slot. Later folders are appended, so a slot number never
    // changes during a run.
    Folders.assign(1, FolderTotals{RootUnitId});
    FolderSlots.clear();
    Thread.Run([this] { return WriteThread(); });
}

ScanResult SubunitsWriter::WriteThread()
{
    switch (RunConsumerLoop(GetSubunitDataQueue(), Thread,
                            [this](const SubunitDataPtr& data) { return WriteSubunit(data); }))
    {
    case ConsumerLoopEnd::Cancelled:
        return Finish(ScanCancelled);
    case ConsumerLoopEnd::Failed:
        return Finish(ScanFailed);
    case ConsumerLoopEnd::Drained:
        break;
    }
    // A cancelled or failed run skips the totals, and an error while writing them turns a drained
    // run into a failed one.
    return Finish(WriteTotals() ? ScanSucceeded : ScanFailed);
}

// Unlike the information stage, this one reports a cancel and a success too.
ScanResult SubunitsWriter::Finish(ScanResult result)
{
    if (Receiver != nullptr)
        Receiver->OnScanFinished(result);
    return result;
}

bool SubunitsWriter::WriteSubunit(const SubunitDataPtr& data)
{
    // The root has no entry number of its own in FolderSlots, so parent number 0 is mapped to its
    // slot directly.
    const int parentSlot = data->GetParentId() == RootEntryId ? RootSlot : FolderSlotOf(data->GetParentId());
    if (parentSlot < 0)
    {
        const wxString message = wxString::Format("No folder unit was added for the entry %d, the folder of \"%s\"",
                                                  data->GetParentId(), TextConversion::FromUtf8(data->GetName()));
        ErrorLog::Instance().WriteEntry(0, message, __FILE__, __LINE__);
        return false;
    }
    const int parent = Folders[parentSlot].UnitId;

    try
    {
        if (data->IsFile())
        {
            const int category = AutoCategory ? Db->GetFileCategoryOfBytes(data->GetName()) : CategoryId;
            // Comes before the unit's row, which stores the new record's id. If the unit's insert
            // then fails, this row is left for the owner's transaction to undo.
            const CNullable<int> mediaId = MediaCategory::StoreRecord(*Db, data->GetInfo().get(), category);
            Db->AddSubunit(UnitType::File, data->GetName(), category, StorageId, parent, mediaId,
                           static_cast<int64_t>(data->GetSize()), data->GetCreated(), data->GetModified());
            // Counted only after the insert succeeded, and only in the direct parent; the folders
            // above get their share in RollUp.
            ++Folders[parentSlot].Files;
            Folders[parentSlot].Size += data->GetSize();
            ProcessedSize += data->GetSize();
            PostProgress();
        }
        else
        {
            const int category = AutoCategory ? FolderCategoryId : CategoryId;
            const int folder =
                Db->AddSubunit(UnitType::Folder, data->GetName(), category, StorageId, parent, {}, 0, {}, {});
            ++Folders[parentSlot].Folders;
            // Files use up entry numbers too, so the gaps are filled with -1. If entries 2 and 4
            // are the first two folders, the vector becomes -1, -1, 1, -1, 2.
            if (data->GetId() >= static_cast<int>(FolderSlots.size()))
                FolderSlots.resize(static_cast<size_t>(data->GetId()) + 1, -1);
            FolderSlots[data->GetId()] = static_cast<int>(Folders.size());
            // This may reallocate the vector, which is why the parent is reached by its index and
            // not through a reference kept across the call.
            Folders.push_back(FolderTotals{folder, parentSlot});
        }
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, true);
        return false;
    }
    return true;
}

int SubunitsWriter::FolderSlotOf(int entryId) const
{
    // A file's number within the range also gives -1, from the filler value.
    return entryId > 0 && entryId < static_cast<int>(FolderSlots.size()) ? FolderSlots[entryId] : -1;
}

void SubunitsWriter::PostProgress()
{
    // Without a known total no percent is told, and the division below is avoided.
    if (TotalSize == 0)
        return;
    // Formed in 128 bits, so no size a file system can report overflows the product.
    const int percent = ProcessedSize >= TotalSize
                            ? 100
                            : static_cast<int>(static_cast<unsigned __int128>(ProcessedSize) * 100 / TotalSize);
    // Each percent is told at most once, and 0 never. With a total of 1000 and files of 4, 6 and 5
    // bytes, the percent is 0, 1 and 1, so one message goes out. Bytes beyond the total stay at
    // 100.
    if (percent <= LastPercent)
        return;
    LastPercent = percent;
    if (Receiver != nullptr)
        Receiver->OnScanProgress(percent);
}

void SubunitsWriter::RollUp()
{
    // Say slot 1 holds 2 files and its subfolder, slot 2, holds 3. Slot 2 first raises slot 1 to
    // 5, then slot 1 adds 5 to the root. In forward order the root would miss the 3.
    for (int slot = static_cast<int>(Folders.size()) - 1; slot > RootSlot; --slot)
    {
        const FolderTotals& folder = Folders[slot];
        FolderTotals& parent = Folders[folder.ParentSlot];
        parent.Files += folder.Files;
        parent.Folders += folder.Folders;
        parent.Size += folder.Size;
    }
}

bool SubunitsWriter::WriteTotals()
{
    // Adds in place, so it must run just once per run; a second call would count the nested
    // folders again.
    RollUp();
    try
    {
        // Starts after the root, which is written last with its own flag.
        for (int slot = RootSlot + 1; slot < static_cast<int>(Folders.size()); ++slot)
        {
            const FolderTotals& folder = Folders[slot];
            Db->SetUnitTotals(folder.UnitId, folder.Files, folder.Folders, static_cast<int64_t>(folder.Size), false);
        }
        const FolderTotals& root = Folders[RootSlot];
        Db->SetUnitTotals(root.UnitId, root.Files, root.Folders, static_cast<int64_t>(root.Size), true);
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, true);
        return false;
    }
    return true;
}
