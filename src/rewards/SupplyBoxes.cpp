/*
 * Prices the boxes, rolls their contents and books the result in the save record. Both open
 * functions follow one path: roll an item count, draw that many templates, raise the box counter,
 * then hand the items to addToBag, which writes the save. The counter has to rise before addToBag,
 * because that save is what stores it. No gold or diamonds are taken here.
 */
#include "rewards/SupplyBoxes.h"

#include <algorithm>
#include <limits>

#include "core/Counter.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Trace.h"

int32_t SupplyBoxes::basePrice() {
    // With three boxes taken this gives (3000 + 10000) / 100 = 130.
    const int32_t taken = DataManager::instance->saveDataPo->AchiDataPo.shop_buy1_count;
    // Wide enough not to wrap; a price past the 32-bit range stays at its top.
    return Counter::saturate((static_cast<int64_t>(taken) * 1000 + 10000) / 100);
}

// range leaves out its upper bound, so the usual branch gives 2 or 3 and the other 1 to 4. Half of
// the second branch also lands on 2 or 3: 0.7 + 0.3 * 0.5 = 0.85.
int32_t SupplyBoxes::baseCount() {
    const float v = Host::random().value();
    return v < 0.7f ? Host::random().range(2, 4) : Host::random().range(1, 5);
}

int32_t SupplyBoxes::advancedCount() {
    const float v = Host::random().value();
    return v > 0.7f ? Host::random().range(2, 4) : Host::random().range(1, 5);
}

std::vector<BagItem> SupplyBoxes::advancedPool() {
    const GameController& gc = *GameController::instance;
    std::vector<BagItem> pool = gc.BagItemBaseList;
    pool.insert(pool.end(), gc.BagItemAdvinceList.begin(), gc.BagItemAdvinceList.end());
    return pool;
}

// Draws with replacement, so one box can hold the same kind twice; an n of 0 or less gives an
// empty list.
std::vector<BagItem> SupplyBoxes::draw(const std::vector<BagItem>& pool, int32_t n) {
    std::vector<BagItem> out;
    if (pool.empty()) return out;
    for (int32_t i = 0; i < n; ++i) out.push_back(DataUtils::randomEle(pool));
    return out;
}

void SupplyBoxes::addToBag(const std::vector<BagItem>& items) {
    auto& bag = DataManager::instance->saveDataPo->bagItemPoList;
    for (const BagItem& item : items) {
        BagItemPo po;
        po.itemType = static_cast<int32_t>(item.itemType);
        bag.push_back(po);
    }
    if (Trace::on()) {
        nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
        for (const BagItem& item : items) kinds.push_back(static_cast<int32_t>(item.itemType));
        Trace::emit("addItems", {{"items", kinds}});
    }
    DataManager::instance->saveData();
}

std::vector<BagItem> SupplyBoxes::openBase() {
    const std::vector<BagItem>& pool = GameController::instance->BagItemBaseList;
    std::vector<BagItem> items = draw(pool, baseCount());
    Counter::add(DataManager::instance->saveDataPo->AchiDataPo.shop_buy1_count, 1);
    addToBag(items);
    return items;
}

// Each box rolls its own count, so ten boxes give 10 to 40 items, yet they end in one save.
std::vector<BagItem> SupplyBoxes::openAdvanced(int32_t count) {
    const std::vector<BagItem> pool = advancedPool();
    std::vector<BagItem> items;
    for (int32_t i = 0; i < count; ++i) {
        std::vector<BagItem> box = draw(pool, advancedCount());
        items.insert(items.end(), box.begin(), box.end());
    }
    Counter::add(DataManager::instance->saveDataPo->AchiDataPo.shop_buy2_count, count);
    addToBag(items);
    return items;
}
