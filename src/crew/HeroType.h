#pragma once
#include <cstdint>

// Which side a figure on the boat is on.
enum class HeroType : int32_t {
    yj_友军 = 0,  // crew member
    dj_敌军 = 1,  // boarding enemy
};
