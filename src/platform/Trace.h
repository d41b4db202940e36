#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The event trace of a run: one JSON line per event with `t` (seconds since start on the run's clock)
// and `event`, then the event's values. Off unless a file was opened; callers test on() first so an
// untraced run pays nothing. A trace that cannot be written (a full disk) stops at the first failed
// write, logs it once, and close() reports it; the play itself goes on.
class Trace {
  public:
    // `path` or "-" for standard output; false with the reason when it cannot be opened.
    static bool open(const std::string& path, std::string* why = nullptr);
    // Ends the trace. False with the reason when any of it could not be written; a trace file left half
    // written is then removed.
    static bool close(std::string* why = nullptr);
    static bool on();
    static void emit(const char* event, const nlohmann::ordered_json& values = {});
};
