/*
 * Produces a summary and a history table in one of three ways, then writes and checks them through
 * one shared ending. It merges existing folders, or starts this same program once per seed and
 * merges the folders those runs leave, or plays a single run in this process. Seed runs hand their
 * results to the parent through files and an exit status, so each seed has a folder of its own.
 * Bounds are parsed first and tested last, on the final summary.
 */
#include "app/ReportCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/BalanceRun.h"
#include "app/ExpectBounds.h"
#include "app/InputFile.h"
#include "app/ReportWriter.h"
#include "core/SaveJson.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
struct ReportOptions {
    double days = 7;
    uint64_t seed = 1;
    std::string strategy = "idle";
    std::string script;
    std::string from;
    std::string out = "report";
    std::string seeds;
    int jobs = 1;
    std::string expect;
    std::string store = "memory";
    std::vector<std::string> merge;
};

bool readText(const std::string& path, std::string& text, std::string& why) {
    return InputFile::read(path, 64LL * 1024 * 1024, text, why);
}

// The merged summary and history of finished runs' folders.
bool mergeDirs(const std::vector<std::string>& dirs, json& summary, std::string& csv, std::string& error) {
    std::vector<json> all;
    // The header is written once here, and each folder's own header line is cut off below, so the
    // merged table has a single one.
    csv = ReportWriter::csvHeader();
    for (const std::string& d : dirs) {
        std::string text, why;
        const std::string path = (fs::path(d) / "summary.json").string();
        if (!readText(path, text, why)) {
            error = "cannot read " + path + ": " + why;
            return false;
        }
        try {
            all.push_back(json::parse(text));
        } catch (const std::exception& e) {
            error = path + " is no summary: " + e.what();
            return false;
        }
        std::string rows;
        // A folder without a readable history adds no rows and is no error, unlike a missing
        // summary, which stops the merge.
        if (readText((fs::path(d) / "history.csv").string(), rows, why)) {
            const auto nl = rows.find('\n');
            if (nl != std::string::npos) csv += rows.substr(nl + 1);
        }
    }
    summary = ReportWriter::merge(all);
    return true;
}

// Runs `argv` of every seed as child processes, at most `jobs` at once; false naming the first that failed.
bool runChildren(const std::vector<std::vector<std::string>>& commands, int jobs, std::string& error) {
    // Maps each live child to its index in commands, so a failed one can be named when it ends.
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    bool ok = true;
    while (next < commands.size() || !running.empty()) {
        while (ok && next < commands.size() && static_cast<int>(running.size()) < jobs) {
            // These pointers borrow the strings in commands, which outlive the call; execv wants a
            // null pointer after the last one.
            std::vector<char*> args;
            for (const std::string& a : commands[next]) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            const pid_t pid = fork();
            if (pid < 0) {
                error = "cannot start a run";
                ok = false;
                break;
            }
            if (pid == 0) {
                // Runs the executable of this process through Linux's /proc, whatever name the
                // first argument gives. execv comes back only on failure.
                execv("/proc/self/exe", args.data());
                std::perror("starboat report: cannot run a seed");
                // _exit skips exit handlers and the flush of stdio buffers copied from the parent;
                // 127 then reaches the parent as a failed run.
                _exit(127);
            }
            running[pid] = next++;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        const auto it = running.find(done);
        if (it == running.end()) continue;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // Only the first failure is kept. Entries 2 and 3 are the seed option and its value,
            // for example --seed 3.
            if (ok) error = "the run `" + commands[it->second][2] + " " + commands[it->second][3] + "` failed";
            ok = false;
        }
        running.erase(it);
        // Stops new runs from starting; those already going are still waited for.
        if (!ok) next = commands.size();
    }
    return ok;
}

// Accepts "5" as 5 to 5 and "1-20" as 1 to 20, both ends included. After a false return a and b
// may have changed and must not be used.
bool parseSeeds(const std::string& text, uint64_t& a, uint64_t& b) {
    const auto dash = text.find('-');
    try {
        if (dash == std::string::npos) {
            a = b = std::stoull(text);
        } else {
            a = std::stoull(text.substr(0, dash));
            b = std::stoull(text.substr(dash + 1));
        }
    } catch (...) {
        return false;
    }
    // The character test catches what stoull lets pass, as in "1-20x". a <= b comes before the
    // subtraction, which would otherwise wrap for unsigned values, and the last test limits a
    // range to 100000 seeds.
    return text.find_first_not_of("0123456789-") == std::string::npos && a <= b && b - a < 100000;
}
}  // namespace

// Status 2 means bad arguments or an unreadable bounds, script or record file; 1 means a failed
// run, merge or write, or a missed bound; 0 means success or help.
int ReportCommand::main(int argc, char** argv) {
    ReportOptions o;
    CLI::App app{"Balance runs headless in memory and their report", "starboat report"};
    app.add_option("--days", o.days, "Simulated days of each run (default 7)")->check(CLI::Range(0.0, 3650.0));
    app.add_option("--seed", o.seed, "Seed of the run (default 1)");
    app.add_option("--strategy", o.strategy, "How the runs play: idle or greedy")->check(CLI::IsMember({"idle", "greedy"}));
    app.add_option("--script", o.script, "Play this script (as --script of a headless run) instead of a strategy");
    app.add_option("--from", o.from, "Start from this record (JSON, as `starboat save export` prints it) instead of a new game");
    app.add_option("--out", o.out, "Folder of report.html, history.csv and summary.json (default ./report)");
    app.add_option("--seeds", o.seeds, "Run the seeds A to B (A-B) as separate processes and report their median and spread");
    app.add_option("--jobs", o.jobs, "Runs at once with --seeds (default 1)")->check(CLI::Range(1, 1024));
    app.add_option("--expect", o.expect, "Bounds to hold, one a line: KEY <= NUMBER or KEY >= NUMBER");
    app.add_option("--store", o.store, "Where a run keeps its record and history: memory (the only choice)")
        ->check(CLI::IsMember({"memory"}));
    app.add_option("--merge", o.merge, "Merge the reports in these folders into one (no run)")->expected(1, -1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "starboat report: %s\n", e.what());
        return 2;
    }
    Log::setQuiet(true);
    // The bounds are read before anything runs: an unreadable line costs no run.
    std::vector<ExpectBounds::Bound> bounds;
    if (!o.expect.empty()) {
        std::string text, why;
        if (!readText(o.expect, text, why)) {
            std::fprintf(stderr, "starboat report: cannot read the bounds %s: %s\n", o.expect.c_str(), why.c_str());
            return 2;
        }
        std::vector<std::string> problems;
        if (!ExpectBounds::parse(text, bounds, problems)) {
            for (const std::string& p : problems) std::fprintf(stderr, "starboat report: %s: %s\n", o.expect.c_str(), p.c_str());
            return 2;
        }
    }
    const auto wallStart = std::chrono::steady_clock::now();
    json summary;
    std::string csv, error;
    // --merge wins over --seeds, and both win over a single run; a merge ignores the options that
    // describe a run.
    if (!o.merge.empty()) {
        if (!mergeDirs(o.merge, summary, csv, error)) {
            std::fprintf(stderr, "starboat report: %s\n", error.c_str());
            return 1;
        }
    } else if (!o.seeds.empty()) {
        uint64_t a = 0, b = 0;
        if (!parseSeeds(o.seeds, a, b)) {
            std::fprintf(stderr, "starboat report: --seeds wants A-B (A <= B), got \"%s\"\n", o.seeds.c_str());
            return 2;
        }
        std::vector<std::vector<std::string>> commands;
        std::vector<std::string> dirs;
        for (uint64_t s = a; s <= b; ++s) {
            const std::string dir = (fs::path(o.out) / ("seed-" + std::to_string(s))).string();
            std::ostringstream days;
            // Seventeen digits let the child read back exactly the same double; the default six
            // would turn 1.2345678 into 1.23457.
            days.precision(17);
            days << o.days;
            // With seed 3 and 7 days the swaps below turn this into starboat report --seed 3
            // --days 7 --out DIR, which puts the seed at the entries runChildren quotes.
            std::vector<std::string> c = {"starboat", "report", "--days", days.str(), "--seed", std::to_string(s),
                                          "--out", dir};
            // The seed's own options follow the two the failure message names.
            std::swap(c[2], c[4]);
            std::swap(c[3], c[5]);
            // A script replaces the strategy, so the child gets one of the two. --expect is not
            // handed on: the parent checks the bounds against the merged summary.
            if (!o.script.empty()) c.insert(c.end(), {"--script", o.script});
            else c.insert(c.end(), {"--strategy", o.strategy});
            if (!o.from.empty()) c.insert(c.end(), {"--from", o.from});
            commands.push_back(c);
            dirs.push_back(dir);
        }
        if (!runChildren(commands, o.jobs, error) || !mergeDirs(dirs, summary, csv, error)) {
            std::fprintf(stderr, "starboat report: %s\n", error.c_str());
            return 1;
        }
    } else {
        BalanceRun::Setup setup;
        setup.days = o.days;
        setup.seed = o.seed;
        setup.strategy = o.script.empty() ? o.strategy : "script";
        if (!o.script.empty()) {
            std::string why;
            if (!readText(o.script, setup.scriptText, why)) {
                std::fprintf(stderr, "starboat report: cannot read the script %s: %s\n", o.script.c_str(), why.c_str());
                return 2;
            }
            setup.scriptName = o.script;
        }
        if (!o.from.empty()) {
            std::string text, why;
            // The record is read in full before setup gets it, and setup.from takes just the file
            // name, without its folders.
            auto record = std::make_shared<SaveDataPo>();
            if (!readText(o.from, text, why) || !SaveJson::read(text, *record, &why)) {
                std::fprintf(stderr, "starboat report: cannot read the record %s: %s\n", o.from.c_str(), why.c_str());
                return 2;
            }
            setup.record = record;
            setup.from = fs::path(o.from).filename().string();
        }
        BalanceRun run(setup);
        if (!run.run(error)) {
            std::fprintf(stderr, "starboat report: %s\n", error.c_str());
            return 1;
        }
        summary = run.summary();
        csv = ReportWriter::csvHeader() + ReportWriter::csvRows(o.seed, run.history(), run.historyStretch());
    }
    if (!ReportWriter::write(o.out, summary, csv, error)) {
        std::fprintf(stderr, "starboat report: %s\n", error.c_str());
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::fprintf(stderr, "starboat report: wrote %s/report.html, history.csv and summary.json in %.1f s\n", o.out.c_str(), wall);
    // The report is already on disk here, so a missed bound changes the exit status and not the
    // files.
    const std::vector<std::string> missed = ExpectBounds::check(bounds, summary);
    for (const std::string& m : missed) std::fprintf(stderr, "starboat report: bound missed: %s\n", m.c_str());
    return missed.empty() ? 0 : 1;
}
