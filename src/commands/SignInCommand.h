#pragma once
#include <cstdint>

#include "commands/Command.h"
#include "core/Counter.h"

// Collects today's sign-in reward (the sign-in panel's buttons): diamonds for the days signed so far,
// twice over when `doubled` (after a watched advert); one more day signed, the date kept, counted for the
// achievements. Refused once today is signed. Owns the reward table. The result tells "signTimes".
class SignInCommand : public Command {
  public:
    explicit SignInCommand(bool doubled) : doubled_(doubled) {}
    // Today's reward for k earlier sign-ins, and tomorrow's: (k * 100 + 100) * 2, (k * 100 + 200) * 2.
    // Worked out in 64 bits; a reward past the 32-bit range stays at its top.
    static int32_t todayReward(int32_t k) { return Counter::saturate((int64_t{k} * 100 + 100) * 2); }
    static int32_t nextReward(int32_t k) { return Counter::saturate((int64_t{k} * 100 + 200) * 2); }

    const char* name() const override { return "signIn"; }
    nlohmann::ordered_json args() const override { return {{"double", doubled_}}; }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    bool doubled_;
};
