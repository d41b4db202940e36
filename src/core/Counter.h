#pragma once
#include <cstdint>

// The record's signed 32-bit counters and the amounts made from them stop at the 32-bit limits instead
// of wrapping: a counter at its top stays there, and so does a price or reward computed from it.
class Counter {
  public:
    // v held to the 32-bit range.
    static int32_t saturate(int64_t v);
    // counter += amount, stopping at the limits.
    static void add(int32_t& counter, int64_t amount);
};
