#pragma once
#include <cstdint>

// One item in the inventory.
struct BagItemPo {
    int32_t itemType = 0;  // ItemType value

    template <class Self, class V>
    static void visitFields(Self& s, V&& v) {
        v("itemType", s.itemType);
    }
};
