/*
 * Walks a folder tree on a worker thread with PendingFolders as its work list: SearchThread takes
 * the front folder, and SearchFolder lists it, appends its subfolders at the back and pushes its
 * entries as one batch. A folder's own entry is therefore queued before anything found inside it.
 * Media files are read during the listing, so a slow file delays the batch of its folder.
 */
#include "scanner/SubunitsSearcher.h"

#include "foundation/ErrorLog.h"
#include "platform/FolderListing.h"
#include "platform/TextConversion.h"
#include "scanner/GetUnitInfoReader.h"
#include "scanner/ScanQueues.h"

#include <utility>

namespace
{
// The root has the number 0; every folder found below it has a number from 1 on.
constexpr int RootId = 0;

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // Keeps a root that ends in '/' from getting a second one: "/" and "a" give "/a", "/m" and "a"
    // give "/m/a".
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}
}

void SubunitsSearcher::Start(const std::string& rootPath, ScanReceiver* receiver, bool countSizes)
{
    // The previous walk uses the same queue, entry counter and folder list, so it must have ended
    // before they are reset.
    Thread.StopAndJoin();
    CountSizes = countSizes;
    Receiver = receiver;
    TotalSize = 0;
    SubunitInfo::ResetIdCounter();
    GetSubunitInfoQueue().Clear();
    GetSubunitInfoQueue().SetFinished(false);
    PendingFolders.clear();
    PendingFolders.emplace_back(rootPath, RootId);
    ErrorLog::Instance().ClearFileSystemErrors();
    Thread.Run([this] {
        const ScanResult result = SearchThread();
        VideoReader.End();
        return result;
    });
}

void SubunitsSearcher::SetVideoReaderLimits(VideoReaderProcess::Limits limits)
{
    VideoReader.SetLimits(std::move(limits));
}

ScanResult SubunitsSearcher::SearchThread()
{
    while (!PendingFolders.empty())
    {
        if (Thread.IsCancelled())
            return Cancelled();
        // Stays valid while SearchFolder appends: a deque keeps its elements in place.
        const auto& [path, id] = PendingFolders.front();
        if (!SearchFolder(path, id))
            return Cancelled();
        // Popped only now, because path and id refer into this element.
        PendingFolders.pop_front();
    }
    // Reached only by a complete walk; a cancelled one leaves the flag false.
    GetSubunitInfoQueue().SetFinished(true);
    if (CountSizes && Receiver != nullptr)
        Receiver->OnSizeCounted();
    return ScanSucceeded;
}

ScanResult SubunitsSearcher::Cancelled()
{
    if (Receiver != nullptr)
        Receiver->OnScanFinished(ScanCancelled);
    return ScanCancelled;
}

bool SubunitsSearcher::SearchFolder(const std::string& path, int parentId)
{
    FolderListing listing(path, parentId == RootId);
    if (!listing.IsOpen())
    {
        ErrorLog::Instance().ReportFileSystemError(TextConversion::FromUtf8(path), listing.GetError());
        // A folder that cannot be opened counts as done, since false would end the whole walk as
        // cancelled.
        return true;
    }
    SubunitInfoBatch batch;
    FileEntry entry;
    int error = 0;
    for (;;)
    {
        if (Thread.IsCancelled())
            return false;
        const FolderListing::Step step = listing.Next(entry, error);
        if (step == FolderListing::Step::End)
            break;
        if (step == FolderListing::Step::Unreadable)
        {
            ErrorLog::Instance().ReportFileSystemError(TextConversion::FromUtf8(JoinPath(path, entry.NativeName)),
                                                       error);
            continue;
        }

        // The entry is moved away here, so the code below reads it through found. Both references
        // hold only until the next emplace_back, which may move the batch's elements.
        SubunitInfo& info = batch.emplace_back(parentId, std::move(entry));
        const FileEntry& found = info.GetFindData();
        if (found.IsFolder())
        {
            // The subfolder's number becomes the parentId of its entries: if "b" in "/a" has
            // number 3, "/a/b" is listed later with parent 3.
            PendingFolders.emplace_back(JoinPath(path, found.NativeName), info.GetId());
        }
        else
        {
            if (CountSizes)
                TotalSize += found.Size;
            if (found.Kind == FileKind::Regular && CategoryOf)
            {
                const int category = CategoryOf(found.NativeName);
                if (IsReadCategory(category))
                    info.SetReader(GetUnitInfoReader(JoinPath(path, found.NativeName), category, VideoReader));
            }
        }
    }
    if (!batch.empty())
        GetSubunitInfoQueue().Push(std::move(batch));
    return true;
}
