// Simulated seconds per wall-clock second of the whole ship, saving into a real SQLite store in a
// temporary directory as the game does: the new-game world, then 10, 100 and 1000 crew members on as many
// machines over the floors, each ship with space nets (one per ten machines) so the bag and the record grow
// as it runs. Each world is warmed up for a simulated minute, then measured over several windows; the
// figure is their median. The cost per crew member is the wall time one crew member adds to one simulated
// second, in microseconds (wall seconds per simulated second / crew × 10⁶).
//
// It first prints `startup_ms first=X new=Y`, the wall time of a headless start to the end of its first
// frame (the process's first start, and the median of several).
// The last two lines printed are
//   sim_speed new=X c10=Y c100=Z c1000=W
//   sim_cost_per_crew_us c10=A c100=B c1000=C
// --seconds S sets the length of the 10-crew windows (the others scale from it); --memory-hours H also runs
// the 100/100 world for H simulated hours and prints its resident memory every simulated hour; --only NAME
// measures one world alone (startup, new, c10, c100 or c1000), for a profiler.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "core/DataManager.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {
constexpr int kWindows = 5;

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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A fresh SQLite store in its own temporary directory, removed with it.
class TempStore {
  public:
    TempStore() {
        char pattern[] = "/tmp/starboat-bench-sim-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("bench_sim: mkdtemp");
            std::exit(1);
        }
        dir_ = pattern;
        std::string error;
        store_ = SqliteKeyValueStore::open((dir_ / "prefs.sqlite3").string(), &error);
        if (!store_) {
            std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
            std::exit(1);
        }
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    KeyValueStore* store() { return store_.get(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<SqliteKeyValueStore> store_;
};

struct Figure {
    double speed = 0;  // simulated seconds per wall second, median of the windows
    int saves = 0;     // writes of the record during the windows
    double simulated = 0;
};

Figure measure(const char* label, std::shared_ptr<SaveDataPo> record, double window) {
    TempStore temp;
    Scenario::Setup setup;
    setup.seed = 42;
    setup.record = std::move(record);
    setup.store = temp.store();
    Scenario s(setup);
    std::string error;
    if (!s.build(error)) {
        std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
        std::exit(1);
    }
    s.run(60);
    Figure f;
    const int saves0 = DataManager::instance->saveCount();
    std::vector<double> speeds;
    for (int i = 0; i < kWindows; ++i) {
        const double t0 = wallSeconds();
        s.run(window);
        const double wall = wallSeconds() - t0;
        speeds.push_back(wall > 0 ? window / wall : 0);
    }
    f.speed = median(speeds);
    f.saves = DataManager::instance->saveCount() - saves0;
    f.simulated = window * kWindows;
    std::printf("%-6s windows of %g s:", label, window);
    for (double v : speeds) std::printf(" %.0f", v);
    std::printf("  median %.0f sim s/s, %.1f saves per sim s, bag %zu items\n", f.speed,
                f.saves / f.simulated, DataManager::instance->saveDataPo->bagItemPoList.size());
    std::fflush(stdout);
    return f;
}

// Wall time from nothing to the end of the first simulated frame of a new game (world data read, mesh
// built, sounds made, record loaded): the first start of the process (which also makes the sound effects
// once for all) and the median of several starts.
double firstStartMs = 0;
double startupMs() {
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
    return median(ms);
}

std::shared_ptr<SaveDataPo> ship(int crew) {
    return Scenario::crewAndMachines(crew, crew, std::max(1, crew / 10));
}

double costPerCrewUs(const Figure& f, int crew) {
    return f.speed > 0 ? 1e6 / (f.speed * crew) : 0;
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
}  // namespace

int main(int argc, char** argv) {
    Log::setQuiet(true);
    double seconds = 120;
    double memoryHours = 0;
    std::string only;  // one world alone, for a profiler
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::stod(argv[++i]);
        else if (!std::strcmp(argv[i], "--memory-hours"))
            memoryHours = std::stod(argv[++i]);
        else if (!std::strcmp(argv[i], "--only"))
            only = argv[++i];
    }
    const auto want = [&](const char* name) { return only.empty() || only == name; };
    if (want("startup")) {
        const double m = startupMs();
        std::printf("startup_ms first=%.1f new=%.1f\n", firstStartMs, m);
    }
    const Figure n = want("new") ? measure("new", nullptr, seconds * 2) : Figure{};
    const Figure c10 = want("c10") ? measure("c10", ship(10), seconds) : Figure{};
    const Figure c100 = want("c100") ? measure("c100", ship(100), seconds / 4) : Figure{};
    const Figure c1000 = want("c1000") ? measure("c1000", ship(1000), seconds / 20) : Figure{};
    if (memoryHours > 0) memoryRun(memoryHours);
    std::printf("sim_speed new=%.0f c10=%.0f c100=%.0f c1000=%.0f\n", n.speed, c10.speed, c100.speed,
                c1000.speed);
    std::printf("sim_cost_per_crew_us c10=%.1f c100=%.1f c1000=%.1f\n", costPerCrewUs(c10, 10),
                costPerCrewUs(c100, 100), costPerCrewUs(c1000, 1000));
    return 0;
}
