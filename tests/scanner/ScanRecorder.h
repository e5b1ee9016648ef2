#pragma once

#include "scanner/ScanReceiver.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

/// A receiver that records what the scan workers tell it and lets a test wait for it.
class ScanRecorder : public ScanReceiver
{
public:
    void OnScanFinished(ScanResult result) override
    {
        std::lock_guard lock(Mutex);
        Finished.push_back(result);
        Changed.notify_all();
    }

    void OnScanProgress(int percent) override
    {
        std::lock_guard lock(Mutex);
        Progress.push_back(percent);
        Changed.notify_all();
    }

    void OnSizeCounted() override
    {
        std::lock_guard lock(Mutex);
        ++SizeCounted;
        Changed.notify_all();
    }

    std::vector<ScanResult> GetFinished() const
    {
        std::lock_guard lock(Mutex);
        return Finished;
    }

    int GetSizeCounted() const
    {
        std::lock_guard lock(Mutex);
        return SizeCounted;
    }

    /// Waits until the count has been reported or a finished message arrived.
    bool WaitForSizeCountedOrFinished(std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock lock(Mutex);
        return Changed.wait_for(lock, timeout, [this] { return SizeCounted > 0 || !Finished.empty(); });
    }

private:
    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<ScanResult> Finished;
    std::vector<int> Progress;
    int SizeCounted = 0;
};
