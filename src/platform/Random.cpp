/*
 * Expands one seed into four state words and steps them to give 64-bit numbers. The float and
 * integer draws both take their bits from next(), so they share and advance a single sequence.
 */
#include "platform/Random.h"

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: exactly representable, and 1 is reachable.
    return static_cast<float>(next() >> 40) / 16777215.0f;
}

int32_t Random::range(int32_t a, int32_t b) {
    // An empty range draws nothing, so the sequence does not move.
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw uniform for every span.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span. With span 10, UINT64_MAX % 10 is 5, so the top few values are
    // redrawn and no remainder is favoured.
    uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int32_t>(a + static_cast<int64_t>(r % span));
}

float Random::range(float a, float b) {
    return a + (b - a) * value();
}
