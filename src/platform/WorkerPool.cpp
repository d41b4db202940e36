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

}  // namespace

WorkerPool::WorkerPool(int threads) {
    const int workers = std::clamp(threads, 1, kMaxThreads) - 1;
    if (workers == 0) return;
    // A new thread inherits the signal mask of the one that makes it: block everything around the start.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this, i] { workerLoop(i + 1); });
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

bool WorkerPool::claim(int item, uint32_t batch) {
    std::atomic<uint32_t>& c = claims_[item];
    uint32_t open = batch << 1;
    return c.load(std::memory_order_relaxed) == open &&
           c.compare_exchange_strong(open, open | 1, std::memory_order_acq_rel, std::memory_order_relaxed);
}

void WorkerPool::drain(uint32_t batch, int self) {
    const int n = std::min(count_.load(std::memory_order_relaxed), kMaxItems);
    const int threads = this->threads();
    const std::function<void(int)>* work = work_.load(std::memory_order_relaxed);
    auto runIf = [&](int item) {
        if (!claim(item, batch)) return;
        (*work)(item);
        done_.fetch_add(1, std::memory_order_release);
    };
    // Its own items first, then what the others have not begun, starting past its own place.
    for (int i = self; i < n; i += threads) runIf(i);
    for (int k = 1; k < threads; ++k)
        for (int i = (self + k) % threads; i < n; i += threads) {
            if (ticket_.load(std::memory_order_acquire) != batch) return;
            runIf(i);
        }
}

void WorkerPool::run(int n, const std::function<void(int)>& work) {
    if (n <= 0) return;
    if (workers_.empty() || n == 1) {
        for (int i = 0; i < n; ++i) work(i);
        return;
    }
    const int shared = std::min(n, kMaxItems);
    const uint32_t batch = ++batch_;
    work_.store(&work, std::memory_order_relaxed);
    count_.store(shared, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    for (int i = 0; i < shared; ++i) claims_[i].store(batch << 1, std::memory_order_relaxed);
    {
        // Under the lock, so a worker about to sleep sees the batch in its wait's check.
        std::lock_guard<std::mutex> lock(mutex_);
        ticket_.store(batch, std::memory_order_seq_cst);
    }
    if (sleepers_.load() > 0) wake_.notify_all();
    drain(batch, 0);
    for (int i = shared; i < n; ++i) work(i);
    for (int spins = 0; done_.load(std::memory_order_acquire) < shared; ++spins) {
        if (spins < 4096)
            relax();
        else
            std::this_thread::yield();
    }
}

void WorkerPool::workerLoop(int self) {
    using Clock = std::chrono::steady_clock;
    const auto spinFor = std::chrono::microseconds(kSpinMicros);
    uint32_t seen = 0;
    // When the last batch came and how long after the one before: batches that come back to back (a
    // headless run, a frame catching up several steps) are watched for; ones a frame apart (a window at
    // 60 frames a second) are slept for, so the workers burn no core between frames.
    Clock::time_point lastBatch{};
    Clock::duration lastGap = Clock::duration::max();
    for (;;) {
        uint32_t batch = ticket_.load(std::memory_order_acquire);
        if (lastGap < spinFor) {
            // A few times the last gap covers its jitter; the tail after the last batch of a burst (a
            // window catching up several steps) then costs little.
            const Clock::duration watch =
                std::min<Clock::duration>(spinFor, std::max<Clock::duration>(4 * lastGap, std::chrono::microseconds(20)));
            const auto until = Clock::now() + watch;
            for (int spins = 0; batch == seen && !stopping_.load(std::memory_order_relaxed); ++spins) {
                relax();
                if (spins % 64 == 63 && Clock::now() >= until) break;
                batch = ticket_.load(std::memory_order_acquire);
            }
        }
        if (batch == seen) {
            std::unique_lock<std::mutex> lock(mutex_);
            sleepers_.fetch_add(1);
            wake_.wait(lock, [&] { return stopping_.load() || ticket_.load(std::memory_order_acquire) != seen; });
            sleepers_.fetch_sub(1);
            batch = ticket_.load(std::memory_order_acquire);
        }
        if (stopping_.load()) return;
        const auto now = Clock::now();
        lastGap = now - lastBatch;
        lastBatch = now;
        seen = batch;
        drain(batch, self);
    }
}
