#pragma once
#include <cstdint>

// Counters the achievements and the shop read.
struct AchiDataPo {
    int32_t shop_buy1_count = 0;        // basic supply boxes bought
    int32_t shop_buy2_count = 0;        // advanced supply boxes bought
    int32_t defense_total_count = 0;    // boardings fought
    int32_t defense_success_count = 0;  // boardings repelled

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("shop_buy1_count", s.shop_buy1_count);
        v("shop_buy2_count", s.shop_buy2_count);
        v("defense_total_count", s.defense_total_count);
        v("defense_success_count", s.defense_success_count);
    }
};
