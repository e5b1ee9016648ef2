#pragma once

#include "scanner/ScanResult.h"

#include <atomic>
#include <functional>
#include <thread>

/// The thread of one scan worker, with its cancel flag and the result of its last run.
/// Its owner starts, stops and joins it from one thread (the interface thread); the
/// running body reads the cancel flag. Destroying it stops and joins the thread, so no
/// thread outlives its worker: a worker declares it as its last member, so the thread
/// ends before any other member goes.
class WorkerThread
{
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Clears the cancel flag and runs the body on a new thread; its answer becomes the
    /// result. A previous run is stopped and joined first.
    void Run(std::function<ScanResult()> body);

    /// Asks the running body to stop; returns at once.
    void Stop();

    /// Waits until the thread has ended; returns at once when none runs.
    void Join();

    /// Stop, then Join: what a worker's start does before it touches its fields.
    void StopAndJoin();

    bool IsCancelled() const { return Cancel.load() != 0; }

    /// The result of the last run, once it has been joined.
    ScanResult GetResult() const { return Result; }

private:
    std::thread Thread;
    std::atomic<int> Cancel{0};
    ScanResult Result = ScanSucceeded;
};
