#pragma once

#include "scanner/ScanReceiver.h"
#include "scanner/SubunitData.h"
#include "scanner/WorkerThread.h"

#include <cstdint>
#include <vector>

class CSqliteWrapper;

/// The last stage of an add and the only one that writes to the catalogue: on a thread
/// of its own it inserts each SubunitData of the information stage as a file or folder
/// unit under its parent, keeps the number of files and folders and the bytes below
/// every folder in memory, tells the receiver the percent done whenever it grows, and
/// at the end writes every folder's totals and the root's (which also go into the
/// storage's). It runs inside the add's transaction, which its owner opened and
/// commits or rolls back only after this thread has ended.
class SubunitsWriter
{
public:
    /// The category of every folder in an add with automatic categories; the owner of
    /// the catalogue sets it to the default category when it opens one.
    void SetFolderCategoryId(int categoryId) { FolderCategoryId = categoryId; }

    /// Starts writing below rootUnitId, a disc or folder unit already inserted in the
    /// open transaction, after stopping and joining a previous run. Without
    /// autoCategory every unit takes categoryId; totalSize is what the percent is
    /// measured against (the counted size of a folder, a disc's length). The connection
    /// is the thread's alone until it has been joined.
    void Start(CSqliteWrapper* db, ScanReceiver* receiver, bool autoCategory, int categoryId, int storageId,
               int rootUnitId, std::uint64_t totalSize);

    /// Asks the writer to stop; returns at once. It then tells the receiver it was
    /// cancelled and ends.
    void Stop() { Thread.Stop(); }
    /// Waits until the writer's thread has ended.
    void Join() { Thread.Join(); }
    /// ScanSucceeded (input drained and totals written), ScanFailed or ScanCancelled,
    /// once joined.
    ScanResult GetResult() const { return Thread.GetResult(); }

private:
    /// The root or a folder unit of the add, with what lies directly in it and, once
    /// rolled up, everything below it at any depth.
    struct FolderTotals
    {
        int UnitId = 0;
        int ParentSlot = -1;  ///< where the folder it lies in is kept; -1 for the root
        int Files = 0;
        int Folders = 0;
        std::uint64_t Size = 0;
    };

    ScanResult WriteThread();
    /// Tells the receiver how the run ended, as the thread's last act.
    ScanResult Finish(ScanResult result);
    /// Inserts one unit; false on a catalogue error or a parent that was never inserted.
    bool WriteSubunit(const SubunitDataPtr& data);
    /// Where the folder of the entry number is kept, or -1 when it is none of this add's.
    int FolderSlotOf(int entryId) const;
    /// Tells the receiver the percent of TotalSize written, when it grew.
    void PostProgress();
    /// Adds every folder's totals to the folder it lies in, deepest first: a folder is
    /// always kept after its parent, so the reverse order of keeping is bottom-up.
    void RollUp();
    /// Rolls up, then writes every folder's totals and the root's with the storage's;
    /// false on a catalogue error.
    bool WriteTotals();

    int FolderCategoryId = -1;
    int RootUnitId = 0;
    ScanReceiver* Receiver = nullptr;
    CSqliteWrapper* Db = nullptr;
    bool AutoCategory = false;
    int CategoryId = 0;
    int StorageId = 0;
    std::uint64_t TotalSize = 0;
    std::uint64_t ProcessedSize = 0;
    int LastPercent = 0;
    std::vector<FolderTotals> Folders;  ///< the root first, then each folder as it is inserted
    std::vector<int> FolderSlots;       ///< an entry number -> its slot in Folders, or -1
    WorkerThread Thread;                // last: the thread ends before the members above go
};
