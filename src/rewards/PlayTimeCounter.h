#pragma once
#include "platform/Component.h"

// Counts play time towards its achievement: every frame, once more than 31 s of real time (unscaled) have
// passed since the last count, 31 more seconds are counted. The last count's time is the game
// controller's `refTime`. Sits on the controller's object, right after the controller.
class PlayTimeCounter : public ComponentBase<PlayTimeCounter> {
  public:
    void update() override;
};
