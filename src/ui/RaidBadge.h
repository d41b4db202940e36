#pragma once
#include "platform/Component.h"

class CanvasGroup;

// A pulsing badge on the floor-0 button while raiders are aboard, so a player looking at another floor
// sees the raid. A look only: it reads the boat's raiders and changes nothing.
class RaidBadge : public ComponentBase<RaidBadge> {
  public:
    static constexpr float kPulseSeconds = 1.0f;  // one beat of the pulse

    void awake() override;
    void update() override;

    bool shown() const;

  private:
    CanvasGroup* group_ = nullptr;
};
