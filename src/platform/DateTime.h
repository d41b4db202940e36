#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A local calendar date and time without a time zone, with milliseconds.
// Arithmetic is on the proleptic Gregorian calendar, so it never depends on the machine's zone rules.
struct DateTime {
    int year = 2020, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    // Days since 1970-01-01 of the date part.
    int64_t daysSinceEpoch() const;
    // Milliseconds since 1970-01-01 00:00:00 of this local time.
    int64_t toMillis() const;
    static DateTime fromMillis(int64_t ms);
    DateTime plusMillis(int64_t ms) const { return fromMillis(toMillis() + ms); }

    // "yyyy-MM-dd HH:mm:ss"
    std::string format() const;
    // Reads "yyyy-M-d", "yyyy-M-d H:m", "yyyy-M-d H:m:s" (with '-' or '/', one or two digits, an optional
    // ".fff" fraction and an optional 'T' between date and time). Nothing else; no out-of-range fields.
    static std::optional<DateTime> parse(const std::string& text);

    bool operator==(const DateTime&) const = default;
};
