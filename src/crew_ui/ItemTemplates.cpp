/*
 * Sorts the item templates into one list per quality.
 */
#include "crew_ui/ItemTemplates.h"

#include "core/GameController.h"

void ItemTemplates::initItems(GameController& gc) {
    // Appends without clearing, so a second call would add every matching template again; other
    // qualities are skipped.
    for (const BagItem& b : gc.BagItemPrefabList) {
        if (b.itemQuality == ItemQuality::base_)
            gc.BagItemBaseList.push_back(b);
        else if (b.itemQuality == ItemQuality::advince)
            gc.BagItemAdvinceList.push_back(b);
        else if (b.itemQuality == ItemQuality::rmb)
            gc.BagItemRmbList.push_back(b);
    }
}
