#pragma once

#include "scanner/ScanReceiver.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

/// A receiver that records what the scan workers tell it and lets a test wait for it.
class ScanRecorder : public ScanReceiver
{
public:
    /// An action run on the writer's thread after each recorded percent, as a user
    /// pressing Cancel when the progress bar moves.
    void WhenProgress(std::function<void(int percent)> action) { ProgressAction = std::move(action); }

    void OnScanFinished(ScanResult result) override
    {
        std::lock_guard lock(Mutex);
        Finished.push_back(result);
        Changed.notify_all();
    }

    void OnScanProgress(int percent) override
    {
        {
            std::lock_guard lock(Mutex);
            Progress.push_back(percent);
            Changed.notify_all();
        }
        if (ProgressAction)
            ProgressAction(percent);
    }

    void OnSizeCounted() override
    {
        std::lock_guard lock(Mutex);
        ++SizeCounted;
        SizeCountedAt = std::chrono::steady_clock::now();
        Changed.notify_all();
    }

    std::vector<ScanResult> GetFinished() const
    {
        std::lock_guard lock(Mutex);
        return Finished;
    }

    /// When the count was last reported.
    std::chrono::steady_clock::time_point GetSizeCountedAt() const
    {
        std::lock_guard lock(Mutex);
        return SizeCountedAt;
    }

    std::vector<int> GetProgress() const
    {
        std::lock_guard lock(Mutex);
        return Progress;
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

    /// Waits, without a time limit, for the first finished message; gives its result.
    ScanResult WaitForFinished()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return !Finished.empty(); });
        return Finished.front();
    }

    /// Forgets what was recorded, for the next scan.
    void Clear()
    {
        std::lock_guard lock(Mutex);
        Finished.clear();
        Progress.clear();
        SizeCounted = 0;
    }

private:
    std::function<void(int)> ProgressAction;
    mutable std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<ScanResult> Finished;
    std::vector<int> Progress;
    int SizeCounted = 0;
    std::chrono::steady_clock::time_point SizeCountedAt;
};
