/*
 * Converts between calendar fields and a count of milliseconds by way of a day number, and reads
 * and writes the text form. Going out, the fields become days and then milliseconds; coming back,
 * floored division splits off the days first, so times before 1970 keep a non-negative time of
 * day. Parsing checks the range of each field, while the conversions take the fields as they are.
 */
#include "platform/DateTime.h"

#include <cstdio>

namespace {
// Howard Hinnant's days_from_civil / civil_from_days.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too: y = -1 gives era -1, and yoe below becomes 399 instead
    // of a negative number.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year, from 0. For 1 May, (153 * 2 + 2) / 5 = 61, the days of
    // March and April together.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int daysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must be 1 to 12, since it indexes the table.
    return m == 2 && leap ? 29 : kDays[m - 1];
}

int64_t floorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero, so one is taken off when a remainder is left and the
    // signs differ. For -1 ms this gives day -1, and fromMillis ends at 1969-12-31 23:59:59.999.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

int64_t DateTime::daysSinceEpoch() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t DateTime::toMillis() const {
    return ((daysSinceEpoch() * 24 + hour) * 60 + minute) * 60000 + second * 1000LL + millisecond;
}

DateTime DateTime::fromMillis(int64_t ms) {
    DateTime t;
    const int64_t days = floorDiv(ms, 86400000);
    int64_t rest = ms - days * 86400000;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    t.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::string DateTime::format() const {
    char buf[48];
    // Milliseconds are not written, so parsing this text back loses them.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::parse(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    // Reads up to maxDigits digits and leaves `i` on the first character not taken; too few digits
    // give no value.
    auto number = [&](int minDigits, int maxDigits) -> std::optional<int> {
        int digits = 0, v = 0;
        while (i < n && digits < maxDigits && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits < minDigits) return std::nullopt;
        return v;
    };
    skipSpaces();
    DateTime t;
    auto y = number(4, 4);
    if (!y || i >= n || (text[i] != '-' && text[i] != '/')) return std::nullopt;
    const char sep = text[i++];
    auto mo = number(1, 2);
    if (!mo || i >= n || text[i] != sep) return std::nullopt;
    ++i;
    auto d = number(1, 2);
    if (!d) return std::nullopt;
    t.year = *y;
    t.month = *mo;
    t.day = *d;
    // The month is tested before daysInMonth is called, because that call would index outside its
    // table otherwise.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    if (i < n && (text[i] == ' ' || text[i] == 'T')) {
        ++i;
        skipSpaces();
        if (i < n) {
            auto h = number(1, 2);
            if (!h || i >= n || text[i] != ':') return std::nullopt;
            ++i;
            auto mi = number(1, 2);
            if (!mi) return std::nullopt;
            int s = 0, ms = 0;
            if (i < n && text[i] == ':') {
                ++i;
                auto sv = number(1, 2);
                if (!sv) return std::nullopt;
                s = *sv;
                if (i < n && text[i] == '.') {
                    ++i;
                    int scale = 100, digits = 0;
                    while (i < n && text[i] >= '0' && text[i] <= '9') {
                        // The first three digits count and the rest are read and dropped: ".5"
                        // gives 500 and ".1239" gives 123.
                        if (digits < 3) ms += (text[i] - '0') * scale;
                        scale /= 10;
                        ++digits;
                        ++i;
                    }
                    if (digits == 0) return std::nullopt;
                }
            }
            if (*h > 23 || *mi > 59 || s > 59) return std::nullopt;
            t.hour = *h;
            t.minute = *mi;
            t.second = s;
            t.millisecond = ms;
        }
    }
    skipSpaces();
    // Leftover text makes the whole parse fail.
    if (i != n) return std::nullopt;
    return t;
}
