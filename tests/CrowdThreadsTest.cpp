// The floors' crowds stepped on several threads: the worker pool itself, the same game with one thread and
// with four, and a full ship whose every crew member gets walking.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Scenario.h"
#include "core/Boat.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/Trace.h"
#include "platform/WorkerPool.h"

namespace {

TEST(WorkerPoolTest, EveryItemOfEveryBatchRunsOnceAndTheCallerWaitsForAll) {
    for (int threads : {1, 2, 4}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        // Batches of every size, back to back and after pauses long enough for the workers to sleep.
        for (int round = 0; round < 300; ++round) {
            const int n = 1 + round % 9;
            std::vector<std::atomic<int>> hits(static_cast<std::size_t>(n));
            pool.run(n, [&](int i) { hits[static_cast<std::size_t>(i)].fetch_add(1); });
            for (int i = 0; i < n; ++i) ASSERT_EQ(hits[static_cast<std::size_t>(i)].load(), 1) << threads;
            if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}

TEST(WorkerPoolTest, ItemsKeepTheirThreadFromBatchToBatchAndNoneWaitsForASleepingWorker) {
    WorkerPool pool(3);
    // Back to back, each item runs where it ran the batch before (its crowd stays in that core's cache),
    // apart from the odd one a thread took over from a late worker (more of them on a busy machine).
    std::vector<std::thread::id> last(6), now(6);
    int moved = 0, compared = 0;
    for (int round = 0; round < 400; ++round) {
        pool.run(6, [&](int i) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
            while (std::chrono::steady_clock::now() < until) {
            }
            now[static_cast<std::size_t>(i)] = std::this_thread::get_id();
        });
        if (round >= 100) {
            for (int i = 0; i < 6; ++i) moved += now[static_cast<std::size_t>(i)] != last[static_cast<std::size_t>(i)];
            compared += 6;
        }
        last = now;
    }
    EXPECT_LT(moved, compared / 2) << moved << " of " << compared << " items changed thread";

    // After a long pause the workers sleep; a batch then still ends, the caller taking what they are late
    // for, and a batch longer than the pool hands out item by item runs every item once.
    for (int n : {2, 64, 65, 200}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(n));
        pool.run(n, [&](int i) { hits[static_cast<std::size_t>(i)].fetch_add(1); });
        for (int i = 0; i < n; ++i) ASSERT_EQ(hits[static_cast<std::size_t>(i)].load(), 1) << n << " items, item " << i;
    }
}

TEST(WorkerPoolTest, WorkersBlockEverySignalSoQuitSignalsReachTheMainThread) {
    WorkerPool pool(4);
    std::mutex m;
    std::set<std::thread::id> workers;
    bool allBlocked = true;
    const std::thread::id caller = std::this_thread::get_id();
    // Enough slow items that the workers take some of them.
    for (int round = 0; round < 50 && workers.size() < 3; ++round)
        pool.run(16, [&](int) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            if (std::this_thread::get_id() == caller) return;
            sigset_t now;
            pthread_sigmask(SIG_SETMASK, nullptr, &now);
            std::lock_guard<std::mutex> lock(m);
            workers.insert(std::this_thread::get_id());
            for (int s : {SIGTERM, SIGINT, SIGHUP}) allBlocked = allBlocked && sigismember(&now, s) == 1;
        });
    EXPECT_FALSE(workers.empty());
    EXPECT_TRUE(allBlocked);
    sigset_t mine;
    pthread_sigmask(SIG_SETMASK, nullptr, &mine);
    EXPECT_EQ(sigismember(&mine, SIGTERM), 0) << "the caller's own mask is left as it was";
}

// One seeded run of a crowded ship: its whole trace and every crew member's position at the end.
std::string playedRun(int threads, double seconds) {
    const std::string trace = ::testing::TempDir() + "starboat_crowd_threads_" + std::to_string(::getpid()) + "_" +
                              std::to_string(threads) + ".jsonl";
    Log::setQuiet(true);
    std::ostringstream out;
    {
        Scenario::Setup s;
        s.seed = 99;
        s.record = Scenario::crewAndMachines(80, 80, 8);
        s.crowdThreads = threads;
        EXPECT_TRUE(Trace::open(trace));
        Scenario scenario(s);
        std::string error;
        EXPECT_TRUE(scenario.build(error)) << error;
        EXPECT_EQ(scenario.world().navMesh().crowdThreads(), threads);
        scenario.run(seconds);
        out.precision(9);
        for (Hero* h : GameController::instance->boat->HeroList) {
            const glm::vec3 p = h->gameObject().position();
            out << p.x << ' ' << p.y << ' ' << p.z << '\n';
        }
        Trace::close();
    }
    Log::setQuiet(false);
    std::ifstream in(trace);
    out << in.rdbuf();
    std::remove(trace.c_str());
    return out.str();
}

// Threads of this process now.
int processThreads() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(CrowdThreadsTest, ASmallShipStartsNoWorkerAndACrowdedOneStartsThem) {
    // Until enough walkers are out to share, the game stays one thread (its shared pointers and allocator
    // then skip their atomic operations); once they are, the workers asked for start.
    Log::setQuiet(true);
    for (const int crew : {3, 80}) {
        const int before = processThreads();
        Scenario::Setup s;
        s.seed = 5;
        s.record = Scenario::crewAndMachines(crew, crew, 1);
        s.crowdThreads = 4;
        Scenario scenario(s);
        std::string error;
        ASSERT_TRUE(scenario.build(error)) << error;
        scenario.run(120);
        if (crew == 3)
            EXPECT_EQ(processThreads(), before) << "three crew started crowd workers";
        else
            EXPECT_EQ(processThreads(), before + 3) << "eighty crew on four threads";
    }
    Log::setQuiet(false);
}

TEST(CrowdThreadsTest, OneThreadAndFourPlayTheSameGame) {
    const std::string one = playedRun(1, 600);
    const std::string four = playedRun(4, 600);
    EXPECT_GT(one.size(), 10000u) << "the run did something";
    EXPECT_TRUE(one == four) << "the trace or the crew's positions differ between one and four threads";
}

TEST(CrowdThreadsTest, EveryCrewMemberOfAFullShipWalksWithinAMinute) {
    Log::setQuiet(true);
    Scenario::Setup s;
    s.seed = 5;
    s.record = Scenario::crewAndMachines(200, 200, 20);
    Scenario scenario(s);
    std::string error;
    ASSERT_TRUE(scenario.build(error)) << error;
    scenario.run(0.02);
    std::vector<Hero*>& crew = GameController::instance->boat->HeroList;
    ASSERT_EQ(crew.size(), 200u);
    std::vector<glm::vec3> from;
    for (Hero* h : crew) from.push_back(h->gameObject().position());
    std::vector<bool> walked(crew.size(), false);
    for (int frame = 0; frame < 50 * 60; ++frame) {
        scenario.run(0.02);
        for (std::size_t i = 0; i < crew.size(); ++i)
            if (glm::distance(crew[i]->gameObject().position(), from[i]) > 1.0f) walked[i] = true;
    }
    Log::setQuiet(false);
    int still = 0;
    for (bool w : walked) still += w ? 0 : 1;
    EXPECT_EQ(still, 0) << still << " of 200 crew members never walked a unit in the first minute";
}

}  // namespace
