#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few worker threads that run the items of one batch of independent work side by side: run(n, work)
// calls work(0) .. work(n - 1), each exactly once, on the workers and on the calling thread, and returns
// when every one has returned. The items must touch disjoint data; whatever they produce is applied by the
// caller afterwards, in its own fixed order, so the outcome never depends on which thread ran which item.
//
// Batches are small and come often (one per fixed step of the game, some tens of microseconds of work),
// so while they come back to back (a headless run) a worker that has finished one keeps watching for the
// next a little longer than the last gap between them (at most kSpinMicros) before it goes to sleep, and
// the caller waits for the last item by watching too: waking a sleeping thread costs more than such a
// batch. When they come further apart than that (a window steps once a frame) the workers sleep between
// them at once, and between bursts (a paused game) too.
//
// Item i has a home thread (i modulo the thread count, the caller being thread 0), which takes it first,
// so from one batch to the next the same item runs on the same core and finds its data in that core's
// cache (a crowd's agents, grid and path nodes are some tens of kilobytes: moving them between cores every
// step cost more than the step itself). A thread whose own items are done takes whatever is left of the
// others', so a late or sleeping worker never holds a batch up.
//
// The workers are started with every signal blocked, so a signal sent to the process (a quit signal, the
// terminal's) is delivered to the main thread and its handlers, never to a worker; they are joined when
// the pool goes.
class WorkerPool {
  public:
    // `threads` counts the calling thread: 1 (or less) starts no worker and run() works alone.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    void run(int n, const std::function<void(int)>& work);

    // The most threads a pool takes. [Limit: >= 1]
    static constexpr int kMaxThreads = 16;
    // The longest a worker watches for the next batch before it sleeps: four times the last gap between
    // batches, at least 20 µs, when that gap was shorter than this; not at all otherwise. [Units: µs]
    static constexpr int kSpinMicros = 200;

  private:
    void workerLoop(int self);
    // Thread `self` runs items of batch `batch`, its own first, until none is left or another batch has begun.
    void drain(uint32_t batch, int self);
    bool claim(int item, uint32_t batch);

    // The most items a batch hands out one by one; a longer batch runs its items beyond these on the caller.
    static constexpr int kMaxItems = 64;

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // The batch now running. An item's claim word is (batch << 1) while it is open in that batch and
    // (batch << 1 | 1) once a thread has taken it, so a late worker holding an older batch number can never
    // take an item of a batch it has not read.
    std::atomic<uint32_t> ticket_{0};
    std::atomic<uint32_t> claims_[kMaxItems] = {};
    std::atomic<const std::function<void(int)>*> work_{nullptr};
    std::atomic<int> count_{0};
    std::atomic<int> done_{0};
    std::atomic<int> sleepers_{0};
    std::atomic<bool> stopping_{false};
    uint32_t batch_ = 0;
};
