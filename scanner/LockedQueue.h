#pragma once

#include <atomic>
#include <cassert>
#include <deque>
#include <mutex>
#include <utility>

/// The queue between two scan threads: one producer pushes, one consumer pops, and the
/// producer marks the queue finished after its last push. Each operation holds the lock
/// for itself alone; the finished flag is read without it.
template <typename T>
class LockedQueue
{
public:
    LockedQueue() = default;
    LockedQueue(const LockedQueue&) = delete;
    LockedQueue& operator=(const LockedQueue&) = delete;

    void Push(T item)
    {
        std::lock_guard lock(Lock);
        Items.push_back(std::move(item));
    }

    /// Removes and gives the oldest item. Only for a queue that is not empty: its one
    /// consumer tests first.
    T Pop()
    {
        std::lock_guard lock(Lock);
        assert(!Items.empty());
        T item = std::move(Items.front());
        Items.pop_front();
        return item;
    }

    bool IsEmpty() const
    {
        std::lock_guard lock(Lock);
        return Items.empty();
    }

    /// Whether the producer has put its last item. A consumer reads this before it tests
    /// for emptiness, so an empty queue seen afterwards is truly drained.
    bool IsFinished() const { return Finished.load() != 0; }

    void SetFinished(bool finished) { Finished.exchange(finished ? 1 : 0); }

    /// Removes every item; its producer's start calls it while no thread uses the queue.
    void Clear()
    {
        std::deque<T> removed;
        {
            std::lock_guard lock(Lock);
            removed.swap(Items);
        }
    }

private:
    std::deque<T> Items;
    std::atomic<int> Finished{0};
    mutable std::mutex Lock;
};
