#pragma once
#include <cstdint>

// What a hero is doing right now. Fight is never set: a fighting hero stands in Idle.
enum class HeroStatus : int32_t {
    Idle = 0,
    Move = 1,
    Work = 2,
    Fight = 3,
    Sleep = 4,
    Die = 5,
};
