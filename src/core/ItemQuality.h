#pragma once
#include <cstdint>

// Which catalog list an item template belongs to.
enum class ItemQuality : int32_t {
    base_ = 0,    // ordinary
    advince = 1,  // advanced
    rmb = 2,      // premium
};
