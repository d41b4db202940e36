/*
 * Does the arithmetic of one sample and turns it into its stored text and back, relying throughout
 * on the column order of HistoryColumns.
 */
#include "history/HistorySample.h"

#include <charconv>

void HistorySample::merge(const HistorySample& later) {
    for (int c = 0; c < HistoryColumns::kCount; ++c) {
        // Columns below kIncome are balances, not flows: a wallet of 80 merged into one of 100
        // gives 80, while incomes of 5 and 3 give 8.
        if (c < HistoryColumns::kIncome)
            v[static_cast<std::size_t>(c)] = later[c];
        else
            add(c, later[c]);
    }
}

int64_t HistorySample::incomeAll(int source) const {
    int64_t n = 0;
    for (int c = 0; c < HistoryColumns::kCurrencies; ++c) n += (*this)[HistoryColumns::income(source, c)];
    return n;
}

int64_t HistorySample::spendAll(int kind) const {
    int64_t n = 0;
    for (int c = 0; c < HistoryColumns::kCurrencies; ++c) n += (*this)[HistoryColumns::spending(kind, c)];
    return n;
}

int64_t HistorySample::incomeOf(int currency) const {
    int64_t n = 0;
    for (int s = 0; s < HistoryColumns::kSources; ++s) n += (*this)[HistoryColumns::income(s, currency)];
    return n;
}

int64_t HistorySample::spendOf(int currency) const {
    int64_t n = 0;
    for (int k = 0; k < HistoryColumns::kSpends; ++k) n += (*this)[HistoryColumns::spending(k, currency)];
    return n;
}

// Trailing zeros are cut but inner ones keep their comma: 5, 0, 7 and then only zeros become
// "5,,7", and a sample of zeros becomes an empty text.
std::string HistorySample::encode() const {
    std::string out;
    int last = HistoryColumns::kCount - 1;
    while (last > 0 && v[static_cast<std::size_t>(last)] == 0) --last;
    char buf[24];
    for (int c = 0; c <= last; ++c) {
        if (c) out += ',';
        const int64_t x = v[static_cast<std::size_t>(c)];
        if (x == 0) continue;
        const auto r = std::to_chars(buf, buf + sizeof buf, x);
        out.append(buf, r.ptr);
    }
    return out;
}

bool HistorySample::decode(const std::string& text, HistorySample& out) {
    // Filled aside and copied at the end, so a failure leaves out alone. The text does not hold
    // the start, which is taken over from out.
    HistorySample s;
    s.start = out.start;
    const char* p = text.data();
    const char* end = p + text.size();
    int c = 0;
    while (true) {
        const char* comma = p;
        while (comma < end && *comma != ',') ++comma;
        if (c >= HistoryColumns::kCount) return false;
        if (comma > p) {
            int64_t x = 0;
            const auto r = std::from_chars(p, comma, x);
            // The number must fill its whole field: "12x" parses as 12 but stops before the comma
            // and is refused.
            if (r.ec != std::errc() || r.ptr != comma) return false;
            s.v[static_cast<std::size_t>(c)] = x;
        }
        ++c;
        if (comma == end) break;
        p = comma + 1;
    }
    out = s;
    return true;
}
