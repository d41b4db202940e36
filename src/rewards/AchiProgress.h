#pragma once
#include <cstdint>

#include "core/AchiPo.h"
#include "rewards/AchiDef.h"
#include "rewards/AchiType.h"

// The achievement counters: every progress step lands here and is saved at once. Rule code counts through
// this class; the achievement list the player opens (AchiPanel) shows these records and inherits the same
// operations, so AchiPanel::addAchiByType is the same hook.
class AchiProgress {
  public:
    // Adds `data` to the counter of `type`, making its record on the first progress; saves; returns it.
    static AchiPo& addAchiByType(AchiType type, int32_t data);
    // The record of `type`, or nullptr; never creates one.
    static AchiPo* getAchiByType(AchiType type);
    // The record of `type`, made with both counts 0 (not saved) when there is none.
    static AchiPo& getOrMake(AchiType type);
    // The target of the level being worked on (gainCount + 1).
    static void calcSection(const AchiDef& def, const AchiPo& po, int32_t& needData);
};
