#pragma once

#include "scanner/MediaCategory.h"
#include "scanner/ScanReceiver.h"
#include "scanner/VideoReaderProcess.h"
#include "scanner/WorkerThread.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

/// The first stage of an add: on a thread of its own it walks a folder tree breadth
/// first and queues a SubunitInfo for every entry in the SubunitInfo queue, the entries
/// of each folder as one batch. In
/// counting mode (a folder add) it also adds up the file sizes and tells the receiver
/// when the walk is done; in streaming mode (a disc add) it runs beside the later
/// stages. Symbolic links are never followed and only regular files are ever opened
/// (by the media readers). A folder that cannot be listed is recorded as a file-system
/// error and skipped.
class SubunitsSearcher
{
public:
    /// The category seam by which the media readers are chosen; set by the owner of the
    /// catalogue while no walk runs. Without one, no file is read.
    void SetFileCategoryLookup(FileCategoryLookup lookup) { CategoryOf = std::move(lookup); }
    /// The helper program and limits of the video reader; set while no walk runs.
    void SetVideoReaderLimits(VideoReaderProcess::Limits limits);

    /// Starts a walk of rootPath (native bytes; it may end in '/'), after stopping and
    /// joining a previous one: numbers the entries from 1, empties the SubunitInfo queue
    /// and the error log's file-system errors.
    void Start(const std::string& rootPath, ScanReceiver* receiver, bool countSizes);

    /// Counting mode: the sum of the file sizes, once the receiver was told that the
    /// size is counted.
    std::uint64_t GetTotalSize() const { return TotalSize.load(); }

    /// Asks the walk to stop; returns at once.
    void Stop() { Thread.Stop(); }
    /// Waits until the walk's thread has ended.
    void Join() { Thread.Join(); }
    /// ScanSucceeded (walk done) or ScanCancelled, once joined.
    ScanResult GetResult() const { return Thread.GetResult(); }

private:
    ScanResult SearchThread();
    /// Lists one folder; false when the walk was cancelled during it.
    bool SearchFolder(const std::string& path, int parentId);
    ScanResult Cancelled();

    ScanReceiver* Receiver = nullptr;
    bool CountSizes = false;
    std::deque<std::pair<std::string, int>> PendingFolders;
    std::atomic<std::uint64_t> TotalSize{0};
    FileCategoryLookup CategoryOf;
    /// The helper of one walk: it ends with the walk, and a cancel ends a file's read.
    VideoReaderProcess VideoReader{[this] { return Thread.IsCancelled(); }};
    WorkerThread Thread;  // last: the thread ends before the members above go
};
