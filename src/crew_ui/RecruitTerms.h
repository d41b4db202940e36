#pragma once
#include <cstdint>

// What a recruitment candidate costs for a crew of n records: its experience is drawn from [low, high) and
// its price is that experience times the factor. Prices climb steeply with the crew's size; the largest
// stays below 500 000 000 gold.
class RecruitTerms {
  public:
    static constexpr int32_t kRefreshCost = 1000;  // gold for three new candidates

    struct Row {
        int32_t low, high, factor;
    };
    static Row forCount(int32_t n);
};
