#pragma once
#include <cstdint>

#include "core/AchiPo.h"
#include "rewards/AchiDef.h"
#include "rewards/AchiType.h"

// The achievement counters: every progress step lands here and is saved at once.
// (The achievement list the player opens is built on top of these.)
class AchiPanel {
  public:
    // Adds `data` to the counter of `type`, making its record on the first progress; saves; returns it.
    static AchiPo& addAchiByType(AchiType type, int32_t data);
    // The record of `type`, or nullptr; never creates one.
    static AchiPo* getAchiByType(AchiType type);
    // The target of the level being worked on (gainCount + 1).
    static void calcSection(const AchiDef& def, const AchiPo& po, int32_t& needData);
};
