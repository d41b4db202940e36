#pragma once
#include <string>

#include "platform/AdService.h"
#include "platform/Component.h"

// The banner advert: once the service has started, loads the banner and shows it at its position. It is
// shown once and stays. Checked every 2 seconds, with 3 seconds more after a load request.
class BannerAdExample : public ComponentBase<BannerAdExample> {
  public:
    std::string _androidAdUnitId, _iOSAdUnitId, _adUnitId;
    AdService::BannerPosition _bannerPosition = AdService::BannerPosition::BottomCenter;
    bool isLoad = false;
    bool isShow = false;
    float refreshLastTime1 = 0;

    static constexpr float kCheckSeconds = 2.0f;
    static constexpr float kLoadWait = 3.0f;

    void awake() override;
    void update() override;

  private:
    void LoadBanner();
};
