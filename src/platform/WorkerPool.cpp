#include "platform/WorkerPool.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {
void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

uint32_t batchOf(uint64_t ticket) {
    return static_cast<uint32_t>(ticket >> 32);
}

// The item part of a batch being set up: nothing may be taken until the caller opens it at item 0.
constexpr uint64_t kClosed = 0xffffffffu;
}  // namespace

WorkerPool::WorkerPool(int threads) {
    const int workers = std::clamp(threads, 1, kMaxThreads) - 1;
    if (workers == 0) return;
    // A new thread inherits the signal mask of the one that makes it: block everything around the start.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { workerLoop(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void WorkerPool::drain(uint32_t batch) {
    uint64_t t = ticket_.load(std::memory_order_acquire);
    for (;;) {
        if (batchOf(t) != batch) return;
        if ((t & 0xffffffffu) == kClosed) {
            relax();
            t = ticket_.load(std::memory_order_acquire);
            continue;
        }
        const int item = static_cast<int>(t & 0xffffffffu);
        if (item >= count_.load(std::memory_order_relaxed)) return;
        // The claim succeeds only while the batch is still this one, so its work and count are the ones read.
        if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        (*work_.load(std::memory_order_relaxed))(item);
        done_.fetch_add(1, std::memory_order_release);
        t = ticket_.load(std::memory_order_acquire);
    }
}

void WorkerPool::run(int n, const std::function<void(int)>& work) {
    if (n <= 0) return;
    if (workers_.empty() || n == 1) {
        for (int i = 0; i < n; ++i) work(i);
        return;
    }
    const uint32_t batch = ++batch_;
    // The new batch is closed while its work and count are set: a worker still holding a ticket of the
    // last batch then fails its claim instead of taking an item under the new count.
    {
        // Under the lock, so a worker about to sleep sees the batch in its wait's check.
        std::lock_guard<std::mutex> lock(mutex_);
        ticket_.store(static_cast<uint64_t>(batch) << 32 | kClosed, std::memory_order_seq_cst);
    }
    work_.store(&work, std::memory_order_relaxed);
    count_.store(n, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    ticket_.store(static_cast<uint64_t>(batch) << 32, std::memory_order_release);
    if (sleepers_.load() > 0) wake_.notify_all();
    drain(batch);
    for (int spins = 0; done_.load(std::memory_order_acquire) < n; ++spins) {
        if (spins < 4096)
            relax();
        else
            std::this_thread::yield();
    }
}

void WorkerPool::workerLoop() {
    uint32_t seen = 0;
    for (;;) {
        // Watch for the next batch a while, then sleep until one comes.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicros);
        uint32_t batch = batchOf(ticket_.load(std::memory_order_acquire));
        for (int spins = 0; batch == seen && !stopping_.load(std::memory_order_relaxed); ++spins) {
            relax();
            if (spins % 64 == 63 && std::chrono::steady_clock::now() >= until) break;
            batch = batchOf(ticket_.load(std::memory_order_acquire));
        }
        if (batch == seen) {
            std::unique_lock<std::mutex> lock(mutex_);
            sleepers_.fetch_add(1);
            wake_.wait(lock, [&] {
                return stopping_.load() || batchOf(ticket_.load(std::memory_order_acquire)) != seen;
            });
            sleepers_.fetch_sub(1);
            batch = batchOf(ticket_.load(std::memory_order_acquire));
        }
        if (stopping_.load()) return;
        seen = batch;
        drain(batch);
    }
}
