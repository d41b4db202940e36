#pragma once
#include <cstdint>

// Research counters of one machine type.
struct BuildPanelPo {
    int32_t machineType = 0;
    int32_t totalYanjiuCount = 0;  // research attempts
    int32_t totalFailCount = 0;    // failed attempts
    int32_t failCount = 0;         // failures since the last success
    int32_t successCount = 0;      // successful attempts
    int32_t haveCount = 0;         // researched machines not yet built

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("machineType", s.machineType);
        v("totalYanjiuCount", s.totalYanjiuCount);
        v("totalFailCount", s.totalFailCount);
        v("failCount", s.failCount);
        v("successCount", s.successCount);
        v("haveCount", s.haveCount);
    }
};
