/*
 * Derives the game's local date from a stored start plus elapsed seconds, so later changes to the
 * machine's date do not reach it.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

Clock::Clock() : start_(systemLocalNow()) {}

DateTime Clock::localNow() const {
    // Part milliseconds are dropped: 1.2345 s adds 1234.
    return start_.plusMillis(static_cast<int64_t>(std::floor(realtimeSinceStartup() * 1000.0)));
}

DateTime Clock::systemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    DateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

static long long steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

WallClock::WallClock() : startNanos_(steadyNanos()) {}

double WallClock::realtimeSinceStartup() const {
    // Subtracting whole nanoseconds before scaling keeps small differences exact however large the
    // steady clock's own count is.
    return (steadyNanos() - startNanos_) * 1e-9;
}
