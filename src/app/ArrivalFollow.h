#pragma once
#include "platform/Component.h"
#include "crew/Hero.h"
#include "platform/LiveRef.h"

// A new crew member arrives in view: after a recruitment the floor view follows the recruit from the
// hatch where it boards to the floor it goes to (as a tap on that floor's button would), once no panel is
// open, for as long as it is on its way. Over the whole-ship overview nothing moves: the overview shows
// it coming. The start floor and every other change of floor stay the player's.
class ArrivalFollow : public ComponentBase<ArrivalFollow> {
  public:
    static constexpr double kFollowSeconds = 40;

    ArrivalFollow();
    ArrivalFollow(const ArrivalFollow& other);
    ~ArrivalFollow() override;

    void update() override;
    // The recruit followed now, if any.
    const Hero* following() const { return recruit_.get(); }

  private:
    int listener_ = -1;
    LiveRef<Hero> recruit_;
    double until_ = 0;
};
