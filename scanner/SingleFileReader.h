#pragma once

#include "UnitInfo.h"
#include "scanner/ScanReceiver.h"
#include "scanner/VideoReaderProcess.h"
#include "scanner/WorkerThread.h"

#include <string>

/// Reads the media record of the one file of a single-file add on a thread of its own,
/// so that a file the readers take long over (a stalled video holds its helper for up to
/// its time limit) never holds the interface. The reader is chosen as the walker chooses
/// it, by the category given, and videos are read by a helper of the read's own, which a
/// stop ends at once.
class SingleFileReader
{
public:
    /// The helper program and limits of the video reader; set while no read runs.
    void SetVideoReaderLimits(VideoReaderProcess::Limits limits);

    /// Starts reading the file at path (native bytes) with the reader of the category,
    /// after stopping and joining a previous read. When the read has ended, the receiver
    /// is told ScanSucceeded, or ScanCancelled when the read was stopped.
    void Start(const std::string& path, int categoryId, ScanReceiver* receiver);

    /// Asks the read to stop; returns at once.
    void Stop() { Thread.Stop(); }
    /// Waits until the read's thread has ended.
    void Join() { Thread.Join(); }

    /// The record read, once joined after a read that was not stopped; null when no
    /// reader serves the file or it could not be read.
    UnitInfoPtr GetRecord() const { return Record; }

private:
    ScanResult ReadThread();

    std::string Path;
    int CategoryId = 0;
    ScanReceiver* Receiver = nullptr;
    UnitInfoPtr Record;
    VideoReaderProcess VideoReader{[this] { return Thread.IsCancelled(); }};
    WorkerThread Thread;  // last: the thread ends before the members above go
};
