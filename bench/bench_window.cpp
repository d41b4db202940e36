// The cost of watching: CPU time per wall second (a fraction of one core) of the game in a window, idle
// (the ship working, no panel open), first shown and then minimised, for two ships: the new-game ship and a
// ship of 100 crew members with 100 machines. Each ship runs the program once: a warm-up, kWindows windows
// shown, a moment for the window to go, kWindows windows minimised. Each figure is the median window; the
// spread is the lowest and highest. Needs a display: run it under Xvfb (`xvfb-run -a
// build/bench/bench_window`; `make bench` does). An argument sets the seconds of each phase (default 20) for
// a quicker look. The last line reads
//   window_cpu new_visible=A new_minimised=B c100_visible=C c100_minimised=D
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Scenario.h"
#include "core/DataManager.h"
#include "core/SaveDataPo.h"
#include "core/SaveJson.h"

namespace fs = std::filesystem;

namespace {
constexpr int kWindows = 5;
constexpr double kWarmUp = 5;
const char* const kNow = "2025-06-01 09:00:00";

// User plus system time of a process in seconds, from /proc.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepUntil(double t) {
    const double d = t - now();
    if (d > 0) std::this_thread::sleep_for(std::chrono::duration<double>(d));
}

std::string quiet(const std::string& command) {
    return command + " >/dev/null 2>&1";
}

// The record as a player who signed in today and heard the story has it: no panel opens.
bool importWatched(SaveDataPo record, const fs::path& dir, std::string& why) {
    record.isFirst = 1;
    record.sign_lastTime = "2025-06-01 08:00:00";
    const fs::path file = dir / "watcher.json";
    std::ofstream(file) << SaveJson::write(record);
    const std::string import = std::string(SB_STARBOAT_EXE) + " save import " + file.string() +
                               " --restamp --data-dir " + dir.string();
    if (std::system(quiet(import).c_str()) != 0) {
        why = "cannot import the record";
        return false;
    }
    return true;
}

// The record a new game starts with, as the game makes it on a first start.
bool newGameRecord(const fs::path&, SaveDataPo& out, std::string& why) {
    Scenario sc(Scenario::Setup{});
    if (!sc.build(why)) return false;
    sc.run(1.0);
    if (!DataManager::instance || !DataManager::instance->saveDataPo) {
        why = "the new game has no record";
        return false;
    }
    out = *DataManager::instance->saveDataPo;
    return true;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

// Runs the program on the store in `dir` shown, then minimised, sampling its CPU time window by window.
bool watch(const fs::path& dir, double phase, Spread& visible, Spread& minimised, std::string& why) {
    const std::string seconds = std::to_string(kWarmUp + 2 * phase + 2);
    const std::string hideAfter = std::to_string(kWarmUp + phase);
    const double t0 = now();
    const pid_t child = fork();
    if (child == 0) {
        // The software renderer, as on a machine without a graphics driver; silence instead of a sound card.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (std::FILE* devnull = std::fopen("/dev/null", "w")) {
            dup2(fileno(devnull), 1);
            dup2(fileno(devnull), 2);
        }
        execl(SB_STARBOAT_EXE, "starboat", "--seed", "1", "--now", kNow, "--data-dir", dir.c_str(),
              "--seconds", seconds.c_str(), "--hide-after", hideAfter.c_str(), static_cast<char*>(nullptr));
        std::perror("bench_window: exec");
        _exit(127);
    }
    if (child < 0) {
        why = "cannot start the program";
        return false;
    }
    const double window = phase / kWindows;
    auto sample = [&](double from, std::vector<double>& out) {
        for (int i = 0; i < kWindows; ++i) {
            sleepUntil(t0 + from + window * i);
            const double c0 = cpuSeconds(child), w0 = now();
            sleepUntil(t0 + from + window * (i + 1));
            const double c1 = cpuSeconds(child), w1 = now();
            if (c0 < 0 || c1 < 0) return false;
            out.push_back((c1 - c0) / (w1 - w0));
        }
        return true;
    };
    std::vector<double> shown, hidden;
    // A second after the hide for the window to go.
    const bool sampled = sample(kWarmUp, shown) && sample(kWarmUp + phase + 1, hidden);
    int status = 0;
    waitpid(child, &status, 0);
    if (!sampled || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the game did not run through (status " + std::to_string(status) + "); see " + dir.string() +
              "/starboat.log";
        return false;
    }
    visible = spreadOf(shown);
    minimised = spreadOf(hidden);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    double phase = 20;
    if (argc > 1) phase = std::atof(argv[1]);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_window: no display; run it under xvfb-run -a\n");
        return 2;
    }
    const fs::path root = fs::temp_directory_path() / ("starboat-bench-window-" + std::to_string(getpid()));
    fs::remove_all(root);
    struct Ship {
        const char* name;
        std::function<bool(const fs::path&, SaveDataPo&, std::string&)> record;
    };
    const std::vector<Ship> ships = {
        {"new", newGameRecord},
        {"c100",
         [](const fs::path&, SaveDataPo& out, std::string&) {
             out = *Scenario::crewAndMachines(100, 100);
             return true;
         }},
    };
    std::printf(
        "per ship: %.0f s warm-up, then %d windows of %.1f s shown and %d minimised; figures the median "
        "window (lowest-highest), in cores\n",
        kWarmUp, kWindows, phase / kWindows, kWindows);
    std::string last = "window_cpu";
    for (const Ship& ship : ships) {
        const fs::path dir = root / ship.name;
        fs::create_directories(dir);
        SaveDataPo record;
        std::string why;
        Spread visible, minimised;
        if (!ship.record(dir, record, why) || !importWatched(record, dir, why) ||
            !watch(dir, phase, visible, minimised, why)) {
            std::fprintf(stderr, "bench_window: %s: %s\n", ship.name, why.c_str());
            return 1;
        }
        std::printf("%-5s visible %.3f (%.3f-%.3f)  minimised %.3f (%.3f-%.3f)\n", ship.name, visible.median,
                    visible.low, visible.high, minimised.median, minimised.low, minimised.high);
        char part[96];
        std::snprintf(part, sizeof part, " %s_visible=%.3f %s_minimised=%.3f", ship.name, visible.median,
                      ship.name, minimised.median);
        last += part;
    }
    std::printf("targets: visible new <= 0.25, c100 <= 0.35; minimised <= 0.01\n");
    std::printf("%s\n", last.c_str());
    fs::remove_all(root);
    return 0;
}
