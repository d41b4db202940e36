/*
 * Loads a rewarded advert, shows it on request and runs the caller's action once it was watched to
 * the end. ShowAd stores the action, the completion callback moves it on to after5Action, and
 * update runs it after a delay, outside the service's callback. loadSuccess tells whether an
 * advert is ready; while it is false, update asks for one again at each reload interval.
 */
#include "rewards/RewardedAdsButton.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "rewards/AchiProgress.h"
#include "rewards/AchiType.h"
#include "rewards/AdsInitializer.h"

namespace {
float now() {
    return static_cast<float>(Time::realtimeSinceStartup());
}
}  // namespace

void RewardedAdsButton::awake() {
    // Only a desktop or Android build here: the iOS unit is kept for the iOS build.
    _adUnitId = _androidAdUnitId;
    refreshTime = now();
}

void RewardedAdsButton::update() {
    const float t = now();
    if (t - refreshTime > kReloadSeconds) {
        refreshTime = t;
        // The interval restarts even when an advert is ready, so a lost one is noticed at the next
        // check.
        if (!loadSuccess) LoadAd();
    }
    if (after5Action && t - actionStartTime > kActionDelay) {
        // Taken out first: the action may ask for the next advert, and it must never run twice.
        std::function<void()> action = std::move(after5Action);
        after5Action = nullptr;
        action();
    }
}

void RewardedAdsButton::LoadAd() {
    // Before the service is ready this does nothing; the initializer calls it again on completion,
    // and update keeps asking too.
    if (!AdsInitializer::ready()) return;
    AdService* service = AdService::current();
    if (!service) return;
    AdService::LoadListener listener;
    listener.onLoaded = [](const std::string& unit) {
        if (RewardedAdsButton* self = RewardedAdsButton::instance) self->OnUnityAdsAdLoaded(unit);
    };
    listener.onFailed = [](const std::string& unit, const std::string& message) {
        if (RewardedAdsButton* self = RewardedAdsButton::instance)
            self->OnUnityAdsFailedToLoad(unit, message);
    };
    service->load(_adUnitId, std::move(listener));
}

void RewardedAdsButton::ShowAd(std::function<void()> action) {
    // Kept until the service answers; a failed or skipped show does not pass it on to update.
    _action = std::move(action);
    if (Trace::on()) Trace::emit("adShow", {{"unit", _adUnitId}});
    AdService* service = AdService::current();
    if (!service) {
        OnUnityAdsShowFailure(_adUnitId, "no advert service in this run");
        return;
    }
    AdService::ShowListener listener;
    listener.onFailure = [](const std::string& unit, const std::string& message) {
        if (RewardedAdsButton* self = RewardedAdsButton::instance) self->OnUnityAdsShowFailure(unit, message);
    };
    listener.onComplete = [](const std::string& unit, AdService::CompletionState state) {
        if (RewardedAdsButton* self = RewardedAdsButton::instance) self->OnUnityAdsShowComplete(unit, state);
    };
    service->show(_adUnitId, std::move(listener));
}

void RewardedAdsButton::OnUnityAdsAdLoaded(const std::string& unit) {
    // Answers for other advert units are ignored.
    if (unit == _adUnitId) loadSuccess = true;
}

void RewardedAdsButton::OnUnityAdsFailedToLoad(const std::string& unit, const std::string& message) {
    if (unit != _adUnitId) return;
    loadSuccess = false;
    Log::notice("adverts: " + unit + " did not load: " + message);
}

void RewardedAdsButton::OnUnityAdsShowFailure(const std::string& unit, const std::string& message) {
    // Marks the advert as gone, so the next interval check in update loads another.
    loadSuccess = false;
    Log::notice("adverts: " + unit + " could not be shown: " + message);
    if (Trace::on()) Trace::emit("adFail", {{"unit", unit}, {"message", message}});
}

void RewardedAdsButton::OnUnityAdsShowComplete(const std::string& unit, AdService::CompletionState state) {
    // Only a show of this unit that ran to its end earns the action and the achievement step.
    if (unit != _adUnitId || state != AdService::CompletionState::Completed) {
        if (Trace::on()) Trace::emit("adSkip", {{"unit", unit}, {"state", AdService::stateName(state)}});
        return;
    }
    after5Action = _action;
    // The delay counts from the end of the advert, not from the request to show it.
    actionStartTime = now();
    // Cleared before LoadAd below, because clearing it afterwards could wipe out the success of a
    // load that answers at once.
    loadSuccess = false;
    if (Trace::on()) Trace::emit("adComplete", {{"unit", unit}});
    AchiProgress::addAchiByType(AchiType::WatchADs, 1);
    LoadAd();
}
