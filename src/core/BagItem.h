#pragma once
#include <string>

#include "core/ItemQuality.h"
#include "core/ItemType.h"

// One item template of the catalog: its kind, its quality and the picture shown in bag cells and reward
// lists. The kind is called itemType here because a member named ItemType would hide the type's name.
struct BagItem {
    ItemType itemType = ItemType::m1_书籍;
    ItemQuality itemQuality = ItemQuality::base_;
    std::string png;
};
