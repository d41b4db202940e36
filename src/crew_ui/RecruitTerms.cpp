/*
 * Looks up a candidate's experience range and price factor by crew size.
 */
#include "crew_ui/RecruitTerms.h"

RecruitTerms::Row RecruitTerms::forCount(int32_t n) {
    struct Band {
        int32_t from;
        Row row;
    };
    static constexpr Band bands[] = {
        {50, {5000, 50000, 10000}}, {35, {4000, 25000, 2000}}, {25, {3000, 20000, 500}},
        {20, {2000, 20000, 100}},   {18, {1000, 15000, 50}},   {15, {500, 10000, 25}},
        {12, {500, 8000, 16}},      {8, {500, 4000, 8}},       {4, {100, 1000, 4}},
    };
    // The first match wins, so bands must stay in descending order: n = 13 stops at 12 and gives
    // {500, 8000, 16}.
    for (const Band& b : bands)
        if (n >= b.from) return b.row;
    return {50, 500, 2};
}
