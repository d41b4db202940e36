#pragma once
#include <cstdint>
#include <vector>

#include "core/BagItem.h"

// The supply boxes and item rewards: prices, the two draws, and putting items into the bag. Every grant
// saves the record, so items the player paid for or watched an advert for are never lost to a crash.
class SupplyBoxes {
  public:
    static constexpr int32_t kAdvancedPrice = 200;
    static constexpr int32_t kAdvancedTenPrice = 2000;

    // The ordinary box's price: 100 gold plus 10 for every ordinary box taken before.
    static int32_t basePrice();

    // How many items one box holds: an ordinary box 2 or 3 with 0.85, 1 or 4 with 0.075 each; an advanced
    // box 2 or 3 with 0.65, 1 or 4 with 0.175 each.
    static int32_t baseCount();
    static int32_t advancedCount();

    // The ordinary templates followed by the advanced ones (a new list; the catalog's stay as they are).
    static std::vector<BagItem> advancedPool();
    // `n` templates drawn uniformly from `pool` (none from an empty pool).
    static std::vector<BagItem> draw(const std::vector<BagItem>& pool, int32_t n);

    // One ordinary box: its items into the bag, one more ordinary box counted, saved. Returns the items.
    static std::vector<BagItem> openBase();
    // `count` advanced boxes: their items into the bag, counted, saved. The ordinary price stays.
    static std::vector<BagItem> openAdvanced(int32_t count);

    // Appends a record of each template's kind to the bag, in order, and saves.
    static void addToBag(const std::vector<BagItem>& items);
};
