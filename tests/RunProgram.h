#pragma once
// Runs the real starboat program with arguments and collects its standard output and exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct RunResult {
    int status;
    std::string out;
};

// Runs `cmd` through the shell: its standard output, and its exit status (-1 when it did not exit).
inline RunResult runCommand(const std::string& cmd) {
    RunResult r{0, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline RunResult runStarboat(const std::string& args, bool keepStderr = false) {
    return runCommand(std::string(SB_STARBOAT_EXE) + " " + args + (keepStderr ? " 2>&1" : " 2>/dev/null"));
}
