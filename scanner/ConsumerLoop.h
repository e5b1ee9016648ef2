#pragma once

#include "scanner/LockedQueue.h"
#include "scanner/WorkerThread.h"

#include <chrono>
#include <thread>

/// How long an idle consumer sleeps between two looks at its queue.
constexpr std::chrono::milliseconds ConsumerPollInterval{100};

/// How a consumer's loop over its input queue ended.
enum class ConsumerLoopEnd
{
    Drained,    ///< the producer finished and every item was processed
    Cancelled,  ///< the worker's cancel flag was seen
    Failed,     ///< processing an item failed
};

/// The loop of the information stage and the database writer: before each item and at
/// each poll the cancel flag is tested; the producer's finished flag is read before the
/// queue is tested for emptiness, so an item put just before the end is never left
/// behind. process(item) -> bool handles one item; the item is dropped after it.
template <typename T, typename Process>
ConsumerLoopEnd RunConsumerLoop(LockedQueue<T>& queue, const WorkerThread& thread, Process process)
{
    for (;;)
    {
        if (thread.IsCancelled())
            return ConsumerLoopEnd::Cancelled;
        const bool finished = queue.IsFinished();
        if (queue.IsEmpty())
        {
            if (finished)
                return ConsumerLoopEnd::Drained;
            std::this_thread::sleep_for(ConsumerPollInterval);
            continue;
        }
        if (!process(queue.Pop()))
            return ConsumerLoopEnd::Failed;
    }
}
