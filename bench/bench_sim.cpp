// Simulated seconds per wall-clock second of the whole ship: the new-game world, then 10, 100 and 200 crew
// members (200 is the most a record holds alive) on as many machines over the floors, each ship with space
// nets (one per ten machines) so the bag and the record grow as it runs. Every world runs twice: saving
// into a real SQLite store in a temporary directory, as the game does, and with the store kept in memory
// (MemoryKeyValueStore, as report runs use it).
//
// Each world is warmed up for a simulated minute. The window length is then fixed from the warm-up's own
// speed: a whole number of simulated seconds that takes about --window-wall wall seconds (default 1 s),
// at least kMinWindow simulated seconds, and the same for all five windows; it is printed with every
// world. The figure is the median of the five windows, printed with its spread (slowest..fastest). The
// cost per crew member is the wall time one crew member alive on the ship adds to one simulated second,
// in microseconds (wall seconds per simulated second / crew alive × 10⁶).
//
// Start-up comes first: `startup_ms first=X new=Y [min..max]`, the wall time in this process from nothing
// to the end of the first simulated frame of a new game (the first start, then the median of several),
// and `startup_process_ms median=X [min..max]`, the whole program run headless for no simulated time,
// from its start to its exit, median of 20 runs in one data directory (as a player starts it again).
//
// The last lines printed are
//   sim_speed disk new=X c10=Y c100=Z c200=W (each with its spread)
//   sim_speed memory new=X c10=Y c100=Z c200=W
//   sim_cost_per_crew_us disk c10=A c100=B c200=C   and the memory line
//   cost_ratio c200/c10 disk=R memory=R
// then one line per target of the benchmark, `target NAME >= X: met|MISSED (value)`.
//
// --window-wall S sets the wall length of a window; --crowd-threads N the threads stepping the crowds; --only NAME measures one world alone (startup, new,
// c10, c100 or c200), and --store disk|memory one store, for a profiler; --memory-hours H also runs the
// 100/100 world for H simulated hours and prints its resident memory every simulated hour;
// --write-record N FILE writes the record of the N-crew world as JSON (for `starboat save import`) and ends.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "core/Boat.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {
constexpr int kWindows = 5;
constexpr double kMinWindow = 5;  // simulated seconds
constexpr int kProcessStarts = 20;
int crowdThreads = 0;  // --crowd-threads N; 0: the game's own choice

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A set of measurements: its median and its spread.
struct Spread {
    double median = 0, lo = 0, hi = 0;
    static Spread of(const std::vector<double>& v) {
        if (v.empty()) return {};
        return {medianOf(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    }
    std::string text(const char* format = "%.0f") const {
        char a[32], b[32], c[32];
        std::snprintf(a, sizeof a, format, median);
        std::snprintf(b, sizeof b, format, lo);
        std::snprintf(c, sizeof c, format, hi);
        return std::string(a) + " [" + b + ".." + c + "]";
    }
};

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/starboat-bench-sim-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("bench_sim: mkdtemp");
            std::exit(1);
        }
        dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// A fresh SQLite store in its own temporary directory, removed with it.
class TempStore {
  public:
    TempStore() {
        std::string error;
        store_ = SqliteKeyValueStore::open((dir_.path() / "prefs.sqlite3").string(), &error);
        if (!store_) {
            std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
            std::exit(1);
        }
    }
    ~TempStore() { store_.reset(); }
    KeyValueStore* store() { return store_.get(); }

  private:
    TempDir dir_;
    std::unique_ptr<SqliteKeyValueStore> store_;
};

struct Figure {
    Spread speed;   // simulated seconds per wall second over the windows
    int alive = 0;  // crew members on the ship
    bool measured = false;
};

int crewAlive() {
    const GameController* gc = GameController::instance;
    return gc && gc->boat ? static_cast<int>(gc->boat->HeroList.size()) : 0;
}

Figure measure(const char* label, bool onDisk, std::shared_ptr<SaveDataPo> record, double windowWall) {
    std::unique_ptr<TempStore> temp;
    Scenario::Setup setup;
    setup.seed = 42;
    setup.record = std::move(record);
    setup.crowdThreads = crowdThreads;
    if (onDisk) {
        temp = std::make_unique<TempStore>();
        setup.store = temp->store();
    }
    Scenario s(setup);
    std::string error;
    if (!s.build(error)) {
        std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
        std::exit(1);
    }
    const double w0 = wallSeconds();
    s.run(60);
    const double warm = 60 / std::max(1e-9, wallSeconds() - w0);
    const double window = std::max(kMinWindow, std::round(warm * windowWall));
    Figure f;
    f.measured = true;
    const int saves0 = DataManager::instance->saveCount();
    std::vector<double> speeds;
    for (int i = 0; i < kWindows; ++i) {
        const double t0 = wallSeconds();
        s.run(window);
        const double wall = wallSeconds() - t0;
        speeds.push_back(wall > 0 ? window / wall : 0);
    }
    f.speed = Spread::of(speeds);
    f.alive = crewAlive();
    const int saves = DataManager::instance->saveCount() - saves0;
    std::printf("%-5s %-6s windows of %g sim s:", label, onDisk ? "disk" : "memory", window);
    for (double v : speeds) std::printf(" %.0f", v);
    std::printf("  median %.0f sim s/s, crew alive %d, %.1f saves per sim s, bag %zu items\n",
                f.speed.median, f.alive, saves / (window * kWindows),
                DataManager::instance->saveDataPo->bagItemPoList.size());
    std::fflush(stdout);
    return f;
}

// Wall time from nothing to the end of the first simulated frame of a new game (world data read, mesh
// built or taken from the cache, record loaded): the first start of the process and several starts.
double firstStartMs = 0;
Spread startupMs() {
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        TempStore temp;
        Scenario::Setup setup;
        setup.store = temp.store();
        const double t0 = wallSeconds();
        Scenario s(setup);
        std::string error;
        if (!s.build(error)) {
            std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
            std::exit(1);
        }
        s.run(Scenario::kFrame);
        ms.push_back((wallSeconds() - t0) * 1000);
    }
    firstStartMs = ms.front();
    return Spread::of(ms);
}

// The whole program, headless, for no simulated time: exec to exit.
Spread processStartupMs() {
    TempDir data;
    std::vector<double> ms;
    for (int i = 0; i < kProcessStarts; ++i) {
        const double t0 = wallSeconds();
        const pid_t child = fork();
        if (child < 0) {
            std::perror("bench_sim: fork");
            std::exit(1);
        }
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            execl(SB_STARBOAT_EXE, "starboat", "--headless", "--seconds", "0", "--seed", "1", "--now",
                  "2025-06-01 09:00:00", "--device-id", "bench-sim-device", "--data-dir", data.path().c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const double wall = (wallSeconds() - t0) * 1000;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "bench_sim: the headless start-up run failed (status %d)\n", status);
            std::exit(1);
        }
        ms.push_back(wall);
    }
    return Spread::of(ms);
}

std::shared_ptr<SaveDataPo> ship(int crew) {
    return Scenario::crewAndMachines(crew, crew, std::max(1, crew / 10));
}

Spread costPerCrewUs(const Figure& f) {
    if (!f.measured || f.alive == 0) return {};
    const auto cost = [&](double speed) { return speed > 0 ? 1e6 / (speed * f.alive) : 0; };
    // The fastest window is the cheapest.
    return {cost(f.speed.median), cost(f.speed.hi), cost(f.speed.lo)};
}

void memoryRun(double hours) {
    TempStore temp;
    Scenario::Setup setup;
    setup.seed = 7;
    setup.record = ship(100);
    setup.store = temp.store();
    Scenario s(setup);
    std::string error;
    if (!s.build(error)) {
        std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
        return;
    }
    s.run(0.02);  // the creation step loads the record
    for (int h = 0; h <= static_cast<int>(hours); ++h) {
        const std::size_t bag = DataManager::instance->saveDataPo->bagItemPoList.size();
        std::printf("memory hour=%d rss_kb=%ld bag_items=%zu\n", h, residentKb(), bag);
        std::fflush(stdout);
        if (h < static_cast<int>(hours)) s.run(3600);
    }
}

void target(const char* name, double value, double bound, bool atMost, bool measured) {
    if (!measured) return;
    const bool met = atMost ? value <= bound : value >= bound;
    std::printf("target %s %s %g: %s (%.4g)\n", name, atMost ? "<=" : ">=", bound, met ? "met" : "MISSED",
                value);
}
}  // namespace

int main(int argc, char** argv) {
    Log::setQuiet(true);
    double windowWall = 1.0;
    double memoryHours = 0;
    std::string only;   // one world alone, for a profiler
    std::string store;  // disk or memory alone
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--window-wall"))
            windowWall = std::stod(argv[++i]);
        else if (!std::strcmp(argv[i], "--memory-hours"))
            memoryHours = std::stod(argv[++i]);
        else if (!std::strcmp(argv[i], "--only"))
            only = argv[++i];
        else if (!std::strcmp(argv[i], "--store"))
            store = argv[++i];
        else if (!std::strcmp(argv[i], "--crowd-threads"))
            crowdThreads = std::stoi(argv[++i]);
    }
    for (int i = 1; i + 2 < argc; ++i)
        if (!std::strcmp(argv[i], "--write-record")) {
            // The record of a world as JSON, for `starboat save import` (profiling the program itself).
            std::ofstream(argv[i + 2]) << SaveJson::write(*ship(std::stoi(argv[i + 1])));
            return 0;
        }
    const auto want = [&](const char* name) { return only.empty() || only == name; };
    Spread process;
    if (want("startup")) {
        const Spread inProcess = startupMs();
        std::printf("startup_ms first=%.1f new=%s\n", firstStartMs, inProcess.text("%.1f").c_str());
        process = processStartupMs();
        std::printf("startup_process_ms median=%s (%d runs)\n", process.text("%.1f").c_str(), kProcessStarts);
        std::fflush(stdout);
    }
    const char* worlds[] = {"new", "c10", "c100", "c200"};
    const int crews[] = {0, 10, 100, 200};
    std::map<std::string, Figure> figures;  // "disk c10", "memory new", ...
    for (int disk = 1; disk >= 0; --disk) {
        if (!store.empty() && store != (disk ? "disk" : "memory")) continue;
        for (int w = 0; w < 4; ++w) {
            if (!want(worlds[w])) continue;
            figures[std::string(disk ? "disk " : "memory ") + worlds[w]] =
                measure(worlds[w], disk, crews[w] ? ship(crews[w]) : nullptr, windowWall);
        }
    }
    if (memoryHours > 0) memoryRun(memoryHours);
    for (const char* where : {"disk", "memory"}) {
        std::printf("sim_speed %s", where);
        for (const char* w : worlds) std::printf(" %s=%s", w, figures[std::string(where) + " " + w].speed.text().c_str());
        std::printf("\n");
    }
    for (const char* where : {"disk", "memory"}) {
        std::printf("sim_cost_per_crew_us %s", where);
        for (int w = 1; w < 4; ++w)
            std::printf(" %s=%s", worlds[w],
                        costPerCrewUs(figures[std::string(where) + " " + worlds[w]]).text("%.1f").c_str());
        std::printf("\n");
    }
    const auto ratio = [&](const char* where) {
        const Spread a = costPerCrewUs(figures[std::string(where) + " c200"]);
        const Spread b = costPerCrewUs(figures[std::string(where) + " c10"]);
        return b.median > 0 ? a.median / b.median : 0.0;
    };
    std::printf("cost_ratio c200/c10 disk=%.3f memory=%.3f\n", ratio("disk"), ratio("memory"));
    const auto& d = figures;
    const auto has = [&](const char* k) { return d.count(k) && d.at(k).measured; };
    const auto speed = [&](const char* k) { return has(k) ? d.at(k).speed.median : 0.0; };
    target("sim_speed_disk_new", speed("disk new"), 20000, false, has("disk new"));
    target("sim_speed_disk_c10", speed("disk c10"), 5000, false, has("disk c10"));
    target("sim_speed_disk_c100", speed("disk c100"), 600, false, has("disk c100"));
    target("sim_speed_disk_c200", speed("disk c200"), 250, false, has("disk c200"));
    target("sim_speed_memory_c100", speed("memory c100"), 1200, false, has("memory c100"));
    target("cost_ratio_c200/c10_disk", ratio("disk"), 1.3, true, has("disk c10") && has("disk c200"));
    target("startup_process_ms", process.median, 60, true, want("startup"));
    return 0;
}
