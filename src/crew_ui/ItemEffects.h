#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/HeroPo.h"

// What using one item does to a crew member's record: additions to the experience total and stat points.
class ItemEffects {
  public:
    struct Effect {
        int32_t exp = 0;
        int32_t ba = 0, bb = 0, bc = 0, bd = 0;  // life, stamina, attack, defence
        int32_t pa = 0, pb = 0, pc = 0, pd = 0;  // diligence, strength, knowledge, luck
    };

    // The additions of a usable kind; nothing for space junk and values that name no kind.
    static std::optional<Effect> effect(int32_t itemType);
    static bool canUse(int32_t itemType);
    // Adds the kind's effect to the record (each field stops at the 32-bit limit). False, and the
    // record untouched, for space junk and unknown values. The level follows the new experience total
    // only when the member is next built from its record.
    static bool apply(int32_t itemType, HeroPo& po);
    // Short description of the effect, e.g. "知识 +1" or "Experience +300, Attack +2, ...", in the order
    // the item descriptions list them; "不能使用" / "Cannot be used" for space junk, "" for unknown values.
    static std::string effectText(int32_t itemType, bool chinese);
};
