/*
 * Does counter sums in 64 bits, then clamps them: 2147483647 plus 1 stays 2147483647, where 32-bit
 * addition would overflow.
 */
#include "core/Counter.h"

#include <algorithm>
#include <limits>

int32_t Counter::saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void Counter::add(int32_t& counter, int64_t amount) {
    counter = saturate(static_cast<int64_t>(counter) + amount);
}
