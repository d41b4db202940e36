/*
 * Answers true once per record, as the call itself sets isFirst.
 */
#include "rewards/FirstVisit.h"

#include "core/DataManager.h"

bool FirstVisit::take() {
    SaveDataPo& rec = *DataManager::instance->saveDataPo;
    if (rec.isFirst != 0) return false;
    rec.isFirst = 1;
    return true;
}
