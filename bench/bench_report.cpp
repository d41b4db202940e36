// Wall time of a balance run as `starboat report` plays it: the greedy strategy from a new game, in
// memory, for --days D (7 by default), --runs N times (1 by default) with the seeds 1 to N. Prints one
// line per run, `report_run seed=S days=D wall_s=X frames=F crew=C machines=M`, then
//   report_week_s median=X min=Y max=Z
// (seconds per simulated week, scaled from D days).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/BalanceRun.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    double days = 7;
    int runs = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--days")) days = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    Log::setQuiet(true);
    std::vector<double> week;
    for (int r = 1; r <= runs; ++r) {
        BalanceRun::Setup s;
        s.days = days;
        s.seed = static_cast<uint64_t>(r);
        s.strategy = "greedy";
        BalanceRun run(s);
        const auto t0 = std::chrono::steady_clock::now();
        std::string error;
        if (!run.run(error)) {
            std::fprintf(stderr, "bench_report: %s\n", error.c_str());
            return 1;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const auto& final = run.summary()["greedy"]["final"];
        std::printf("report_run seed=%d days=%g wall_s=%.1f frames=%lld crew=%d machines=%d\n", r, days, wall,
                    static_cast<long long>(run.frames()), final["crew"].get<int>(), final["machines"].get<int>());
        week.push_back(wall * 7 / days);
    }
    std::sort(week.begin(), week.end());
    const double median = week.size() % 2 ? week[week.size() / 2] : (week[week.size() / 2 - 1] + week[week.size() / 2]) / 2;
    std::printf("report_week_s median=%.1f min=%.1f max=%.1f\n", median, week.front(), week.back());
    return 0;
}
