#pragma once
#include <cstdint>

#include "commands/Command.h"
#include "rewards/AchiType.h"

// Claims the level reached of one achievement (a row's buttons in the achievement list): 10 diamonds, or
// 50 when `fivefold` (after a watched advert), and the next level becomes the target. Refused while the
// counter is below the level's target, so a late advert reward for a level claimed meanwhile pays
// nothing. The result tells the levels claimed ("gainCount").
class ClaimAchievementCommand : public Command {
  public:
    static constexpr int32_t kClaim = 10;
    static constexpr int32_t kFivefoldClaim = 50;

    ClaimAchievementCommand(AchiType type, bool fivefold) : type_(type), fivefold_(fivefold) {}
    const char* name() const override { return "claimAchievement"; }
    nlohmann::ordered_json args() const override {
        return {{"type", static_cast<int32_t>(type_)}, {"fivefold", fivefold_}};
    }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    AchiType type_;
    bool fivefold_;
};
