#pragma once
#include <cstdint>

// The chatter category of a crew template: which kind of line its members say while walking.
enum class LiuxyType : int32_t {
    l1_悲伤 = 0,    // sad
    l2_尬 = 1,      // awkward
    l3_废话 = 2,    // stating the obvious
    l4_脑血栓 = 3,  // absurd questions
    l5_励志 = 4,    // encouraging
    l6_矫情 = 5,    // sulky and sentimental
    l7_诗句 = 6,    // lines of poetry
    l8_歌词 = 7,    // song fragments
    l9_萌萌 = 8,    // cute
};

constexpr int kLiuxyTypeCount = 9;
