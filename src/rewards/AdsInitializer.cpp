/*
 * Starts the advert service on awake and repeats the attempt from update until a completion
 * callback sets isReady. That callback also asks the rewarded-advert client for its first advert,
 * which checks isReady before loading.
 */
#include "rewards/AdsInitializer.h"

#include "platform/AdService.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "rewards/RewardedAdsButton.h"

void AdsInitializer::awake() {
    refreshTime = static_cast<float>(Time::realtimeSinceStartup());
    InitializeAds();
}

void AdsInitializer::update() {
    if (isReady) return;
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    if (now - refreshTime > kRetrySeconds) {
        // Stamped before the attempt, so a failure waits the full interval instead of retrying
        // every frame.
        refreshTime = now;
        InitializeAds();
    }
}

void AdsInitializer::InitializeAds() {
    // Only a desktop or Android build here: the iOS identifier is kept for the iOS build.
    _gameId = _androidGameId;
    AdService* service = AdService::current();
    if (!service) {
        OnInitializationFailed("no advert service in this run");
        return;
    }
    AdService::InitListener listener;
    // The callbacks look the component up when the answer arrives instead of capturing it, and do
    // nothing if there is none.
    listener.onComplete = [] {
        if (AdsInitializer* self = AdsInitializer::instance) self->OnInitializationComplete();
    };
    listener.onFailed = [](const std::string& message) {
        if (AdsInitializer* self = AdsInitializer::instance) self->OnInitializationFailed(message);
    };
    service->initialize(_gameId, _testMode, _enablePerPlacementMode, std::move(listener));
}

void AdsInitializer::OnInitializationComplete() {
    isReady = true;
    Log::notice("adverts: service started (game " + _gameId + ")");
    if (RewardedAdsButton* ads = RewardedAdsButton::instance) ads->LoadAd();
}

// isReady stays false, which is what makes update try again.
void AdsInitializer::OnInitializationFailed(const std::string& message) {
    Log::notice("adverts: the service did not start: " + message);
}
