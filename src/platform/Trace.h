#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The event trace of a run: one JSON line per event with `t` (seconds since start on the run's clock)
// and `event`, then the event's values. Off unless a file was opened; callers test on() first so an
// untraced run pays nothing.
class Trace {
  public:
    static bool open(const std::string& path);
    static void close();
    static bool on();
    static void emit(const char* event, const nlohmann::ordered_json& values = {});
};
