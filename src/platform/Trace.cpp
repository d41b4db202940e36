#include "platform/Trace.h"

#include <cmath>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"

namespace {
std::FILE*& file() {
    static std::FILE* f = nullptr;
    return f;
}
}  // namespace

bool Trace::open(const std::string& path) {
    close();
    file() = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!file()) {
        Log::error("cannot open trace file " + path);
        return false;
    }
    return true;
}

void Trace::close() {
    if (file() && file() != stdout) std::fclose(file());
    file() = nullptr;
}

bool Trace::on() {
    return file() != nullptr;
}

void Trace::emit(const char* event, const nlohmann::ordered_json& values) {
    if (!file()) return;
    nlohmann::ordered_json line;
    // Simulated time is a sum of 0.02 s frames: to the millisecond it reads cleanly.
    const double t = Host::installed() ? Host::clock().realtimeSinceStartup() : 0.0;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["event"] = event;
    if (values.is_object())
        for (auto it = values.begin(); it != values.end(); ++it) line[it.key()] = it.value();
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file());
}
