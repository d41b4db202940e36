// The cost of watching: CPU time per wall second (a fraction of one core) of the game in a window, idle
// (the ship working, no panel open) for 30 s while shown, then 30 s minimised, in one run. Needs a display:
// run it under Xvfb
// (`xvfb-run -a build/bench/bench_window`). The last line reads
//   window_cpu visible=X minimised=Y
// against the targets visible <= 0.5 (software renderer) and minimised <= 0.03.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {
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
}  // namespace

int main(int argc, char** argv) {
    double phase = 30;
    if (argc > 1) phase = std::atof(argv[1]);  // a shorter run for a quick look
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_window: no display; run it under xvfb-run -a\n");
        return 2;
    }
    const double warmUp = 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "starboat-bench-window";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A player who has signed in today and heard the story: no panel open, the ship just working. The
    // record is the example ship with all its floors, crew and machines.
    {
        std::ifstream in(std::string(SB_SOURCE_DIR) + "/scripts/examples/all-floors.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string record = text.str();
        const auto brace = record.find('{');
        if (brace == std::string::npos) {
            std::fprintf(stderr, "bench_window: cannot read the example ship\n");
            return 1;
        }
        record.insert(brace + 1, "\"isFirst\": 1, \"sign_lastTime\": \"2025-06-01 08:00:00\", ");
        std::ofstream(dir / "watcher.json") << record;
        const std::string import = std::string(SB_STARBOAT_EXE) + " save import " +
                                   (dir / "watcher.json").string() + " --restamp --data-dir " + dir.string() +
                                   " >/dev/null 2>&1";
        if (std::system(import.c_str()) != 0) {
            std::fprintf(stderr, "bench_window: cannot import the record\n");
            return 1;
        }
    }
    const std::string seconds = std::to_string(warmUp + 2 * phase + 2);
    const std::string hideAfter = std::to_string(warmUp + phase);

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
        execl(SB_STARBOAT_EXE, "starboat", "--seed", "1", "--now", "2025-06-01 09:00:00", "--data-dir",
              dir.c_str(), "--seconds", seconds.c_str(), "--hide-after", hideAfter.c_str(),
              static_cast<char*>(nullptr));
        std::perror("bench_window: exec");
        _exit(127);
    }
    if (child < 0) return 1;
    sleepUntil(t0 + warmUp);
    const double c0 = cpuSeconds(child), w0 = now();
    sleepUntil(t0 + warmUp + phase);
    const double c1 = cpuSeconds(child), w1 = now();
    // A moment for the window to go, then the minimised phase.
    sleepUntil(t0 + warmUp + phase + 1);
    const double c2 = cpuSeconds(child), w2 = now();
    sleepUntil(t0 + warmUp + 2 * phase);
    const double c3 = cpuSeconds(child), w3 = now();
    int status = 0;
    waitpid(child, &status, 0);
    if (c0 < 0 || c3 < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_window: the game did not run through (status %d); see %s/starboat.log\n",
                     status, dir.c_str());
        return 1;
    }
    const double visible = (c1 - c0) / (w1 - w0);
    const double minimised = (c3 - c2) / (w3 - w2);
    std::printf("visible: %.2f s of CPU in %.1f s (target <= 0.5 of a core)\n", c1 - c0, w1 - w0);
    std::printf("minimised: %.2f s of CPU in %.1f s (target <= 0.03 of a core)\n", c3 - c2, w3 - w2);
    std::printf("window_cpu visible=%.3f minimised=%.3f\n", visible, minimised);
    std::filesystem::remove_all(dir);
    return 0;
}
