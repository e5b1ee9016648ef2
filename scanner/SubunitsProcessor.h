#pragma once

#include "platform/FileEntry.h"
#include "platform/LocalTime.h"
#include "scanner/ScanReceiver.h"
#include "scanner/SubunitInfo.h"
#include "scanner/WorkerThread.h"

/// The middle stage of an add: on a thread of its own it turns each SubunitInfo of the
/// walker into the SubunitData that the database writer stores (the name; for a file
/// its size, its times in local time and the record its media reader read) and queues
/// it in the SubunitData queue. It fails the add at the first file time that cannot be
/// converted. It opens no file.
class SubunitsProcessor
{
public:
    /// Starts the stage, after stopping and joining a previous run: empties the
    /// SubunitData queue and clears its finished flag.
    void Start(ScanReceiver* receiver);

    /// Asks the stage to stop; returns at once. It then ends without a message.
    void Stop() { Thread.Stop(); }
    /// Waits until the stage's thread has ended.
    void Join() { Thread.Join(); }
    /// ScanSucceeded (input drained), ScanFailed or ScanCancelled, once joined.
    ScanResult GetResult() const { return Thread.GetResult(); }

private:
    ScanResult ProcessThread();
    /// Queues the record of every entry of the batch; false at the first that fails.
    static bool ProcessBatch(const SubunitInfoBatch& batch);
    static bool ProcessSubunit(const SubunitInfo& info);

    ScanReceiver* Receiver = nullptr;
    WorkerThread Thread;  // last: the thread ends before the members above go
};

/// The local time of a file time, by the time zone's rules for that moment. A moment
/// that cannot be converted is logged silently and gives false.
bool FileTimeToLocalSystemTime(const FileTime& time, DateTime& local);
