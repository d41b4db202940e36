/*
 * Answers what an item kind does, applies it to a crew record and describes it in words. One table
 * indexed by kind feeds all three, so the numbers shown match the numbers applied. The order in
 * which a description names its additions is kept separately, in orderOf(). Applying an item
 * changes just the record: removing the item from the bag and marking the save dirty are left to
 * the caller.
 */
#include "crew_ui/ItemEffects.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/GameTexts.h"
#include "core/ItemType.h"

namespace {
using Effect = ItemEffects::Effect;

constexpr int kUsableCount = 14;  // kinds 0..13; 14..16 are space junk

Effect make(int32_t exp, int32_t ba, int32_t bb, int32_t bc, int32_t bd, int32_t pa, int32_t pb, int32_t pc,
            int32_t pd) {
    Effect e;
    e.exp = exp;
    e.ba = ba;
    e.bb = bb;
    e.bc = bc;
    e.bd = bd;
    e.pa = pa;
    e.pb = pb;
    e.pc = pc;
    e.pd = pd;
    return e;
}

// The row position is the item kind, so rows must not be reordered or removed from the middle. The
// table is built once, on first use.
const std::array<Effect, kUsableCount>& table() {
    // clang-format off
    static const std::array<Effect, kUsableCount> t = {
        //   exp    ba  bb  bc  bd  pa  pb  pc  pd
        make(0,     0,  0,  0,  0,  0,  0,  1,  0),   // book
        make(0,     0,  0,  1,  0,  0,  0,  0,  0),   // canned food
        make(0,     0,  0,  0,  0,  0,  1,  0,  0),   // steamed buns
        make(10,    0,  0,  0,  0,  0,  0,  0,  0),   // tofu pudding
        make(0,     1,  0,  0,  0,  0,  0,  0,  0),   // pumpkin pie
        make(0,     0,  0,  0,  1,  0,  0,  0,  0),   // stuffed flatbread
        make(0,     0,  1,  0,  0,  0,  0,  0,  0),   // mushroom casserole
        make(0,     0,  0,  0,  0,  1,  0,  0,  0),   // tea
        make(300,   0,  0,  2,  0,  1,  1,  0,  0),   // braised pork
        make(500,   5,  2,  0,  0,  0,  0,  4,  0),   // compressed biscuit
        make(500,   0,  0,  0,  0,  4,  8,  0,  1),   // chip module
        make(10000, 0,  0,  0,  0,  5,  5,  0,  5),   // red pill
        make(5000,  50, 0,  0,  0,  0,  0,  20, 5),   // blue pill
        make(5000,  0,  0,  50, 50, 0,  0,  0,  5),   // green pill
    };
    // clang-format on
    return t;
}

// The order the item descriptions name the additions in, per kind: experience first, then the stats as
// the catalog lists them.
struct Part {
    // A pointer to member, so one Part can read its amount from any Effect with `e.*p.field`.
    int32_t Effect::*field;
    const char* key;  // the text naming the addition
};

constexpr Part kExp{&Effect::exp, "effect_exp"};
constexpr Part kBa{&Effect::ba, "effect_ba"};
constexpr Part kBb{&Effect::bb, "effect_bb"};
constexpr Part kBc{&Effect::bc, "effect_bc"};
constexpr Part kBd{&Effect::bd, "effect_bd"};
constexpr Part kPa{&Effect::pa, "effect_pa"};
constexpr Part kPb{&Effect::pb, "effect_pb"};
constexpr Part kPc{&Effect::pc, "effect_pc"};
constexpr Part kPd{&Effect::pd, "effect_pd"};

// Only the first `count` parts are meaningful; the rest are filler for the fixed-size array.
struct Order {
    std::array<Part, 4> parts;
    int count;
};

// Expects a usable kind, because the table lookup below does no range check. Kinds with several
// additions need their own case: in the default branch just the first nonzero field would be
// named.
Order orderOf(int32_t kind) {
    switch (kind) {
        case 8:
            return {{kExp, kBc, kPa, kPb}, 4};
        case 9:
            return {{kExp, kPc, kBa, kBb}, 4};
        case 10:
            return {{kExp, kPb, kPa, kPd}, 4};
        case 11:
            return {{kExp, kPa, kPb, kPd}, 4};
        case 12:
            return {{kExp, kPc, kBa, kPd}, 4};
        case 13:
            return {{kExp, kBc, kBd, kPd}, 4};
        default:
            break;
    }
    // A single addition: whichever field the kind raises.
    const Effect& e = table()[static_cast<std::size_t>(kind)];
    // Kind 3 has only exp = 10, so the scan stops at kExp and returns a count of 1. A row of zeros
    // would give a count of 0 and so an empty description.
    for (const Part& p : {kExp, kBa, kBb, kBc, kBd, kPa, kPb, kPc, kPd})
        if (e.*p.field != 0) return {{p, p, p, p}, 1};
    return {{kExp, kExp, kExp, kExp}, 0};
}

bool usable(int32_t kind) {
    return kind >= 0 && kind < kUsableCount;
}
bool junk(int32_t kind) {
    return kind >= static_cast<int32_t>(ItemType::m15_太空垃圾1) &&
           kind <= static_cast<int32_t>(ItemType::m17_太空垃圾3);
}

// Adds in 64 bits and then clamps, so the sum cannot overflow: 2147483000 + 1000 becomes
// 2147483647 rather than wrapping to a negative number.
void addTo(int32_t& field, int32_t amount) {
    const int64_t s = static_cast<int64_t>(field) + amount;
    field = static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}
}  // namespace

std::optional<ItemEffects::Effect> ItemEffects::effect(int32_t itemType) {
    if (!usable(itemType)) return std::nullopt;
    return table()[static_cast<std::size_t>(itemType)];
}

bool ItemEffects::canUse(int32_t itemType) {
    return usable(itemType);
}

// The kind is checked before the first addition, so a refused item changes no field.
bool ItemEffects::apply(int32_t itemType, HeroPo& po) {
    const auto e = effect(itemType);
    if (!e) return false;
    addTo(po.exp, e->exp);
    addTo(po.ba, e->ba);
    addTo(po.bb, e->bb);
    addTo(po.bc, e->bc);
    addTo(po.bd, e->bd);
    addTo(po.pa, e->pa);
    addTo(po.pb, e->pb);
    addTo(po.pc, e->pc);
    addTo(po.pd, e->pd);
    return true;
}

std::string ItemEffects::effectText(int32_t itemType, bool chinese) {
    // Junk is tested first because effect() returns nothing both for junk and for unknown values,
    // and the two need different texts.
    if (junk(itemType)) return GameTexts::get("effect_none", chinese);
    const auto e = effect(itemType);
    if (!e) return "";
    const Order order = orderOf(itemType);
    std::string out;
    for (int k = 0; k < order.count; ++k) {
        const Part& p = order.parts[static_cast<std::size_t>(k)];
        if (k > 0) out += GameTexts::get("effect_sep", chinese);
        out += GameTexts::get(p.key, chinese);
        // The amount comes from the table and the name from the Part. Kind 9 therefore lists +500,
        // +4, +5 and +2, for exp, pc, ba and bb in that order.
        out += " +" + std::to_string((*e).*p.field);
    }
    return out;
}
