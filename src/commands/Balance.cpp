#include "commands/Balance.h"

#include "core/DataManager.h"

namespace {
const SaveDataPo& rec() {
    return *DataManager::instance->saveDataPo;
}
}  // namespace

// The single payments refuse only a balance below the amount; a negative amount passes.
bool Balance::coversGold(int32_t gold) {
    return rec().money >= gold;
}

bool Balance::coversDiamond(int32_t diamond) {
    return rec().diamond >= diamond;
}

bool Balance::covers(int32_t gold, int32_t diamond, int32_t iron) {
    const SaveDataPo& r = rec();
    return !(gold > 0 && r.money < gold) && !(diamond > 0 && r.diamond < diamond) && !(iron > 0 && r.iron < iron);
}
