#pragma once
#include <functional>
#include <string>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"

// The rewarded-advert client: keeps one rewarded advert loaded and runs a caller's reward action once the
// advert has been watched to the end.
//   if (!RewardedAdsButton::ready()) { MsgBoxUI::AdNotPrepare(); return; }
//   RewardedAdsButton::instance->ShowAd([] { /* the reward */ });
// Callers test `loadSuccess` first; ShowAd itself does not. The reward action runs from this component's
// frame update, 0.7 s after the service reported the viewing completed; a skip or a failure runs nothing.
// A load is retried every 20 seconds while nothing is loaded, and the next advert is asked for as soon as
// one has been watched.
class RewardedAdsButton : public ComponentBase<RewardedAdsButton>, public SingleInstance<RewardedAdsButton> {
  public:
    std::string _androidAdUnitId, _iOsAdUnitId, _adUnitId;
    bool loadSuccess = false;
    float refreshTime = 0;
    std::function<void()> after5Action;
    float actionStartTime = 0;
    std::function<void()> _action;

    static constexpr float kReloadSeconds = 20.0f;
    static constexpr float kActionDelay = 0.7f;

    void awake() override;
    void update() override;

    // Asks the service for the rewarded advert, once the service has started.
    void LoadAd();
    // Shows the rewarded advert; `action` runs once, 0.7 s after a viewing that was watched to the end.
    void ShowAd(std::function<void()> action);

    // What the service reports.
    void OnUnityAdsAdLoaded(const std::string& unit);
    void OnUnityAdsFailedToLoad(const std::string& unit, const std::string& message);
    void OnUnityAdsShowFailure(const std::string& unit, const std::string& message);
    void OnUnityAdsShowComplete(const std::string& unit, AdService::CompletionState state);

    // Whether a client exists and has an advert loaded.
    static bool ready() { return instance && instance->loadSuccess; }
};
