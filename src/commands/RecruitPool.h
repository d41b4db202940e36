#pragma once
#include <array>
#include <cstdint>

#include "platform/LiveRef.h"
#include "platform/SingleInstance.h"

class Hero;

// The three recruitment candidates on offer: crew members made hidden, off the crew list, priced by the
// crew's size when they were drawn. Only in memory; the recruitment panel owns the one in use and shows
// it, the recruitment commands change it. A candidate that was destroyed reads as none.
class RecruitPool : public SingleInstance<RecruitPool> {
  public:
    static constexpr int kSlots = 3;

    RecruitPool() = default;
    RecruitPool(const RecruitPool&) = default;
    RecruitPool& operator=(const RecruitPool&) = default;

    // The candidate in slot 1, 2 or 3, or null.
    Hero* candidate(int slot) const;
    // 1..3, or 0 for a hero that is not on offer (null included).
    int slotOf(const Hero* hero) const;
    bool empty() const;

    // Three new candidates for a crew of `haveCount` records (the old ones stay until cleared).
    void refill(int32_t haveCount);
    // Destroys every candidate.
    void clear();
    // One candidate for a crew of `haveCount` records: experience drawn from the size's range, price that
    // experience times its factor. Null (and a log line) when none could be made.
    static Hero* spawnOne(int32_t haveCount);

  private:
    std::array<LiveRef<Hero>, kSlots> heroes_{};
};
