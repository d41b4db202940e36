#pragma once
#include <cstdint>

// Whether the wallet covers a price, checked as its payments check it (an amount of 0 or less is not
// checked), so a query says no exactly when the payment would fail.
class Balance {
  public:
    static bool coversGold(int32_t gold);
    static bool coversDiamond(int32_t diamond);
    static bool covers(int32_t gold, int32_t diamond, int32_t iron);
};
