#include "rewards/BannerAdExample.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "rewards/AdsInitializer.h"

void BannerAdExample::awake() {
    // Only a desktop or Android build here: the iOS unit is kept for the iOS build.
    _adUnitId = _androidAdUnitId;
}

void BannerAdExample::update() {
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    if (!(now - refreshLastTime1 > kCheckSeconds)) return;
    refreshLastTime1 = now;
    AdService* service = AdService::current();
    if (!service || !AdsInitializer::ready() || isShow) return;
    if (!isLoad) {
        isLoad = true;
        refreshLastTime1 += kLoadWait;
        LoadBanner();
    }
    if (isLoad && service->bannerIsLoaded()) {
        service->showBanner(_adUnitId, _bannerPosition);
        isShow = true;
    }
}

void BannerAdExample::LoadBanner() {
    AdService::BannerLoadListener listener;
    listener.onLoaded = [] { Log::notice("adverts: banner loaded"); };
    // Asked for again on a later check rather than never.
    BannerAdExample* self = this;
    listener.onError = [self](const std::string& message) {
        Log::notice("adverts: banner did not load: " + message);
        self->isLoad = false;
    };
    AdService::current()->loadBanner(_adUnitId, std::move(listener));
}
