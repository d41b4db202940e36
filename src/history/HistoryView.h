#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "history/HistoryRecorder.h"

// What the statistics panel plots, worked out from the history: one of five views over one of four
// spans, cut into kBuckets columns. The wallet is each bucket's last balance per currency; income (by
// source), spending (by kind) and crew time (by activity) are sums in the bucket, as totals or as rates
// per hour (crew time as a rate: how many crew on it on average); raids are counts.
class HistoryView {
  public:
    enum class Kind { Wallet = 0, Income, Spending, Crew, Raids, kKinds };
    enum class Span { Hour = 0, Day, Week, All, kSpans };
    static constexpr int kBuckets = 24;
    static constexpr int kMaxSeries = 8;

    struct Plot {
        Kind kind = Kind::Wallet;
        bool stacked = false;                  // the series add up in a column
        std::vector<std::string> series;       // their ids ("gold", "crystal", "research", "working", ...)
        std::vector<std::vector<double>> values;  // [bucket][series]
        std::vector<double> totals;            // per series over the span (rates: per hour over the span)
        int64_t from = 0, to = 0;              // game seconds since 2020
        double top = 0;                        // the tallest column (or value), for the axis
        bool empty = true;                     // no sample falls in the span
    };

    // `currency` selects income and spending in gold, diamonds or iron; `shown` (by series) leaves the
    // series switched off at zero.
    static Plot make(const HistoryRecorder& history, Kind kind, Span span, bool rates, int currency,
                     const std::vector<bool>& shown, int64_t now);
    static std::vector<std::string> seriesOf(Kind kind);
    static int64_t spanSeconds(Span span);
};
