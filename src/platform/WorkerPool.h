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
// so a worker that has finished one keeps watching for the next for kSpinMicros before it goes to sleep,
// and the caller waits for the last item the same way: waking a sleeping thread costs more than such a
// batch. Between bursts (a window's frame after its steps, a paused game) the workers sleep.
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
    // How long a worker watches for the next batch before it sleeps. [Units: µs]
    static constexpr int kSpinMicros = 200;

  private:
    void workerLoop();
    // Runs items of batch `batch` until none is left or another batch has begun.
    void drain(uint32_t batch);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // The batch and its next item in one word (batch << 32 | item), so a late worker can never take an
    // item of a batch it has not read.
    std::atomic<uint64_t> ticket_{0};
    std::atomic<const std::function<void(int)>*> work_{nullptr};
    std::atomic<int> count_{0};
    std::atomic<int> done_{0};
    std::atomic<int> sleepers_{0};
    std::atomic<bool> stopping_{false};
    uint32_t batch_ = 0;
};
