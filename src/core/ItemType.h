#pragma once
#include <cstdint>

// The kinds of item. The text-table keys "item_name_" and "item_desc_" end with the value.
enum class ItemType : int32_t {
    m1_书籍 = 0,         // book
    m2_罐头 = 1,         // canned food
    m3_包子 = 2,         // steamed buns
    m4_豆腐脑 = 3,       // tofu pudding
    m5_南瓜派 = 4,       // pumpkin pie
    m6_肉夹馍 = 5,       // stuffed flatbread
    m7_蘑菇煲 = 6,       // mushroom casserole
    m8_茶 = 7,           // tea
    m9_东坡肉 = 8,       // braised pork
    m10_压缩饼干 = 9,    // compressed biscuit
    m11_芯片模块 = 10,   // chip module
    m12_红色药丸 = 11,   // red pill
    m13_蓝色药丸 = 12,   // blue pill
    m14_绿色药丸 = 13,   // green pill
    m15_太空垃圾1 = 14,  // space junk, only the research institute can use it
    m16_太空垃圾2 = 15,
    m17_太空垃圾3 = 16,
};

constexpr int kItemTypeCount = 17;
