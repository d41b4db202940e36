#pragma once
#include <cstdint>

// The one seedable random source (xoshiro256**, seeded through splitmix64). The same seed gives the same
// sequence on every machine, so a headless run replays exactly.
class Random {
  public:
    explicit Random(uint64_t seed = 0) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform integer in [a, b), b excluded; a when the range is empty.
    int32_t range(int32_t a, int32_t b);
    // Uniform float in [a, b], both ends included (the bounds may come in either order).
    float range(float a, float b);

  private:
    uint64_t s_[4];
};
