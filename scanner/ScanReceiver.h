#pragma once

#include "scanner/ScanResult.h"

/// What the workers of a scan tell the add dialog. The calls come on the workers' own
/// threads and must return at once: the dialog queues an event for its own thread, a
/// test records them. The owner of the workers joins every one of them before the
/// receiver goes, so no call ever reaches a receiver that is gone.
class ScanReceiver
{
public:
    virtual ~ScanReceiver() = default;

    /// A worker stopped: the walker when cancelled, the information stage when it
    /// failed, the database writer with any result as its last act, and the reader of a
    /// single file when its read has ended.
    virtual void OnScanFinished(ScanResult result) = 0;

    /// The percent done grew (1 to 100); posted by the database writer.
    virtual void OnScanProgress(int percent) = 0;

    /// The counting walk of a folder is done; its total is the walker's GetTotalSize().
    virtual void OnSizeCounted() = 0;
};
