#pragma once

class GameController;

// The item catalog's part of the start-up: the item templates sorted by quality into the three lists the
// boxes, the space net and the research institute draw from.
class ItemTemplates {
  public:
    // Appends each template of BagItemPrefabList, in list order, to BagItemBaseList, BagItemAdvinceList or
    // BagItemRmbList by its quality.
    static void initItems(GameController& gc);
};
