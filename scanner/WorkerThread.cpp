/*
 * Runs one body at a time on its own thread; a new run and the destructor both stop and join the
 * previous one first.
 */
#include "scanner/WorkerThread.h"

#include <utility>

WorkerThread::~WorkerThread()
{
    StopAndJoin();
}

void WorkerThread::Run(std::function<ScanResult()> body)
{
    StopAndJoin();
    // Cleared only after the join: earlier, the old body could miss its request to stop.
    Cancel.exchange(0);
    Result = ScanSucceeded;
    Thread = std::thread([this, body = std::move(body)] { Result = body(); });
}

void WorkerThread::Stop()
{
    Cancel.exchange(1);
}

void WorkerThread::Join()
{
    if (Thread.joinable())
        Thread.join();
}

void WorkerThread::StopAndJoin()
{
    Stop();
    Join();
}
