#pragma once
#include <cstdint>

// Progress of one achievement: levels claimed and the counter, which only ever grows.
struct AchiPo {
    int32_t achiType = 0;
    int32_t gainCount = 0;
    int32_t dataCount = 0;

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("achiType", s.achiType);
        v("gainCount", s.gainCount);
        v("dataCount", s.dataCount);
    }
};
