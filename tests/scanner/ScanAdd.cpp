/*
 * Carries out one add on the calling thread, with the recorder as the meeting point between it and
 * the workers. Run counts a folder with the searcher alone, lets StartAdd open the transaction and
 * start the workers still needed, then sleeps until the first finished message and commits or
 * rolls back.
 */
#include "ScanAdd.h"

#include "SqliteWrapper.h"

#include <chrono>

ScanAdd::ScanAdd(CSqliteWrapper& db)
    : Db(db)
{
    Searcher.SetFileCategoryLookup([this](std::string_view name) { return Db.GetFileCategoryOfBytes(name); });
    Writer.SetFolderCategoryId(DefaultCategoryId());
}

ScanResult ScanAdd::Run(const AddRequest& request)
{
    Recorder.Clear();
    RootUnitId = 0;
    if (request.IsDisc)
    {
        StartAdd(request, request.DiscLength);
    }
    else
    {
        Searcher.Start(request.Path, &Recorder, true);
        Recorder.WaitForSizeCountedOrFinished(std::chrono::hours(24));
        Searcher.Join();
        // StartAdd has not run yet, so there is no transaction to roll back and RootUnitId stays
        // 0.
        if (Searcher.GetResult() != ScanSucceeded)
            return Recorder.WaitForFinished();
        StartAdd(request, Searcher.GetTotalSize());
    }

    const ScanResult result = Recorder.WaitForFinished();
    if (result == ScanSucceeded)
    {
        JoinAll();
        Db.CommitTransaction();
    }
    else
    {
        // Joining alone could wait long for workers that are still busy, so they are told to stop
        // first.
        Cancel();
        JoinAll();
        Db.RollbackTransaction();
    }
    return result;
}

void ScanAdd::Cancel()
{
    Searcher.Stop();
    Processor.Stop();
    Writer.Stop();
}

void ScanAdd::StartAdd(const AddRequest& request, std::uint64_t totalSize)
{
    // The root unit is inserted inside the transaction, so a rollback removes it, while RootUnitId
    // keeps its number.
    Db.BeginTransaction();
    const int category = request.AutoCategory ? DefaultCategoryId() : request.CategoryId;
    const int discInfoId =
        request.IsDisc ? Db.AddDiscInfo({request.Name, 0, static_cast<int64_t>(request.DiscLength)}) : 0;
    RootUnitId = Db.AddUnit(request.IsDisc ? UnitType::Disc : UnitType::Folder, request.Name, "", category,
                            request.StorageId, -1, {}, 0, {}, {}, discInfoId, true);
    // A folder's searcher has already run to its end in Run.
    if (request.IsDisc)
        Searcher.Start(request.Path, &Recorder, false);
    Processor.Start(&Recorder);
    Writer.Start(&Db, &Recorder, request.AutoCategory, request.CategoryId, request.StorageId, RootUnitId, totalSize);
}

void ScanAdd::JoinAll()
{
    Writer.Join();
    Searcher.Join();
    Processor.Join();
}
