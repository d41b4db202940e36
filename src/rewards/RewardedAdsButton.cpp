#include "rewards/RewardedAdsButton.h"

#include "platform/Log.h"

void RewardedAdsButton::ShowAd(std::function<void()> action) {
    _action = std::move(action);
    Log::notice("RewardedAdsButton: no advert service yet");
}
