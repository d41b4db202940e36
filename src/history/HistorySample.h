#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "history/HistoryColumns.h"

// One stretch of the ship's history (a minute, an hour or a day): when it starts (game seconds since
// 2020-01-01 00:00 local time) and the values of every column (HistoryColumns). Flows add up when two
// samples of one stretch are merged; the wallet is the later sample's.
struct HistorySample {
    int64_t start = 0;
    std::array<int64_t, HistoryColumns::kCount> v{};

    int64_t operator[](int column) const { return v[static_cast<std::size_t>(column)]; }
    void add(int column, int64_t amount) { v[static_cast<std::size_t>(column)] += amount; }
    // Adds `later`'s flows and takes its wallet.
    void merge(const HistorySample& later);
    // The sum of a column over the three currencies of an income source or spending kind.
    int64_t incomeAll(int source) const;
    int64_t spendAll(int kind) const;
    // Income of one currency over all sources, spending of one over all kinds.
    int64_t incomeOf(int currency) const;
    int64_t spendOf(int currency) const;

    // The stored text: the values in column order separated by commas, a zero written as nothing.
    std::string encode() const;
    // False (and `out` untouched) for a text that is not one: a value that is no whole number, or more
    // columns than a sample has. Fewer columns leave the rest zero (a row of an older layout).
    static bool decode(const std::string& text, HistorySample& out);
};
