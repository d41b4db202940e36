#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

// The rewarded-advert client: keeps one rewarded advert loaded and runs a caller's reward action once the
// advert has been watched to the end.
//   if (!RewardedAdsButton::ready()) { MsgBoxUI::AdNotPrepare(); return; }
//   RewardedAdsButton::instance->ShowAd([] { /* the reward */ });
// Callers test `loadSuccess` first; ShowAd itself does not.
class RewardedAdsButton : public ComponentBase<RewardedAdsButton>, public SingleInstance<RewardedAdsButton> {
  public:
    std::string _androidAdUnitId, _iOsAdUnitId, _adUnitId;
    bool loadSuccess = false;
    float refreshTime = 0;
    std::function<void()> after5Action;
    float actionStartTime = 0;
    std::function<void()> _action;

    // Shows the rewarded advert; `action` runs once, 0.7 s after a viewing that was watched to the end.
    void ShowAd(std::function<void()> action);

    // Whether a client exists and has an advert loaded.
    static bool ready() { return instance && instance->loadSuccess; }
};
