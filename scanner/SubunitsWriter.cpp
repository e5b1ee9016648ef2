#include "scanner/SubunitsWriter.h"

#include "SqliteWrapper.h"
#include "foundation/ErrorLog.h"
#include "scanner/ConsumerLoop.h"
#include "scanner/MediaCategory.h"
#include "scanner/ScanQueues.h"

#include <utility>

namespace
{
// An entry found directly in the scanned root has this parent number.
constexpr int RootEntryId = 0;
}

void SubunitsWriter::Start(CSqliteWrapper* db, ScanReceiver* receiver, bool autoCategory, int categoryId,
                           int storageId, int rootUnitId, std::uint64_t totalSize)
{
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
    UnitIds.clear();
    Parents.clear();
    FileCounts.clear();
    FolderCounts.clear();
    Sizes.clear();
    Ancestors.clear();
    FileCounts[RootUnitId] = 0;
    FolderCounts[RootUnitId] = 0;
    Sizes[RootUnitId] = 0;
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
    return Finish(WriteTotals() ? ScanSucceeded : ScanFailed);
}

ScanResult SubunitsWriter::Finish(ScanResult result)
{
    if (Receiver != nullptr)
        Receiver->OnScanFinished(result);
    return result;
}

bool SubunitsWriter::WriteSubunit(const SubunitDataPtr& data)
{
    int parent = RootUnitId;
    if (data->GetParentId() != RootEntryId)
    {
        const auto folder = UnitIds.find(data->GetParentId());
        if (folder == UnitIds.end())
        {
            ErrorLog::Instance().WriteEntry(
                0, wxString::Format("No folder unit was added for the entry %d, the folder of \"%s\"",
                                    data->GetParentId(), data->GetName()),
                __FILE__, __LINE__);
            return false;
        }
        parent = folder->second;
    }

    try
    {
        if (data->IsFile())
        {
            const int category = AutoCategory ? Db->GetFileCategory(data->GetName()) : CategoryId;
            const CNullable<int> mediaId = MediaCategory::StoreRecord(*Db, data->GetInfo().get(), category);
            Db->AddUnit(UnitType::File, data->GetName(), "", category, StorageId, parent, mediaId,
                        static_cast<int64_t>(data->GetSize()), data->GetCreated(), data->GetModified(), 0, false);
            AddFile(parent);
            AddSize(parent, data->GetSize());
            ProcessedSize += data->GetSize();
            PostProgress();
        }
        else
        {
            const int category = AutoCategory ? FolderCategoryId : CategoryId;
            const int folder =
                Db->AddUnit(UnitType::Folder, data->GetName(), "", category, StorageId, parent, {}, 0, {}, {}, 0, false);
            UnitIds[data->GetId()] = folder;
            Parents[folder] = parent;
            FileCounts[folder] = 0;
            FolderCounts[folder] = 0;
            Sizes[folder] = 0;
            AddFolder(parent);
        }
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, true);
        return false;
    }
    return true;
}

void SubunitsWriter::PostProgress()
{
    if (TotalSize == 0)
        return;
    // Formed in 128 bits, so no size a file system can report overflows the product.
    const int percent = ProcessedSize >= TotalSize
                            ? 100
                            : static_cast<int>(static_cast<unsigned __int128>(ProcessedSize) * 100 / TotalSize);
    if (percent <= LastPercent)
        return;
    LastPercent = percent;
    if (Receiver != nullptr)
        Receiver->OnScanProgress(percent);
}

bool SubunitsWriter::WriteTotals()
{
    try
    {
        for (const auto& [folder, parent] : Parents)
            Db->SetUnitTotals(folder, FileCounts.at(folder), FolderCounts.at(folder),
                              static_cast<int64_t>(Sizes.at(folder)), false);
        Db->SetUnitTotals(RootUnitId, FileCounts.at(RootUnitId), FolderCounts.at(RootUnitId),
                          static_cast<int64_t>(Sizes.at(RootUnitId)), true);
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, true);
        return false;
    }
    return true;
}

void SubunitsWriter::AddFile(int unitId)
{
    ++FileCounts[unitId];
    for (const int ancestor : GetAncestors(unitId))
        ++FileCounts[ancestor];
}

void SubunitsWriter::AddFolder(int unitId)
{
    ++FolderCounts[unitId];
    for (const int ancestor : GetAncestors(unitId))
        ++FolderCounts[ancestor];
}

void SubunitsWriter::AddSize(int unitId, std::uint64_t size)
{
    Sizes[unitId] += size;
    for (const int ancestor : GetAncestors(unitId))
        Sizes[ancestor] += size;
}

const SubunitsWriter::AncestorList& SubunitsWriter::GetAncestors(int unitId)
{
    const auto cached = Ancestors.find(unitId);
    if (cached != Ancestors.end())
        return cached->second;
    AncestorList ancestors;
    for (auto link = Parents.find(unitId); link != Parents.end(); link = Parents.find(link->second))
        ancestors.push_back(link->second);
    // A map keeps its elements in place, so the reference stays valid as others are added.
    return Ancestors.emplace(unitId, std::move(ancestors)).first->second;
}
