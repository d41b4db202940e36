// Simulated seconds per wall-clock second of the whole ship: the new-game world, 10 crew members with 10
// machines, and 100 crew members with 100 machines over the floors. The last line printed is
// `sim_speed new=X c10=Y c100=Z`. With --memory-hours H it also runs the 100/100 world for H simulated
// hours and prints its resident memory every simulated hour.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/Scenario.h"
#include "core/DataManager.h"
#include "platform/Log.h"

namespace {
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

// Builds a world, warms it up for a simulated minute, then measures `seconds` of simulated time.
double speed(std::shared_ptr<SaveDataPo> record, double seconds) {
    Scenario::Setup setup;
    setup.seed = 42;
    setup.record = std::move(record);
    Scenario s(setup);
    std::string error;
    if (!s.build(error)) {
        std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
        return 0;
    }
    s.run(60);
    const double t0 = wallSeconds();
    s.run(seconds);
    const double wall = wallSeconds() - t0;
    return wall > 0 ? seconds / wall : 0;
}

void memoryRun(double hours) {
    Scenario::Setup setup;
    setup.seed = 7;
    setup.record = Scenario::crewAndMachines(100, 100);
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
    double seconds = 600;
    double memoryHours = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::stod(argv[++i]);
        else if (!std::strcmp(argv[i], "--memory-hours"))
            memoryHours = std::stod(argv[++i]);
    }
    const double n = speed(nullptr, seconds);
    const double c10 = speed(Scenario::crewAndMachines(10, 10), seconds);
    const double c100 = speed(Scenario::crewAndMachines(100, 100), seconds / 4);
    if (memoryHours > 0) memoryRun(memoryHours);
    std::printf("sim_speed new=%.0f c10=%.0f c100=%.0f\n", n, c10, c100);
    return 0;
}
