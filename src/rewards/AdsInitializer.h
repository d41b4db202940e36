#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

// Starts the advert service with the game identifier of this platform, and tries again every 15 seconds
// until it has started. Once it has, the rewarded-advert client loads its first advert.
class AdsInitializer : public ComponentBase<AdsInitializer>, public SingleInstance<AdsInitializer> {
  public:
    std::string _androidGameId, _iOsGameId;
    bool _testMode = true;
    bool _enablePerPlacementMode = false;
    std::string _gameId;
    bool isReady = false;
    float refreshTime = 0;

    static constexpr float kRetrySeconds = 15.0f;

    void awake() override;
    void update() override;

    void InitializeAds();
    // The service has started: mark it ready and load the first rewarded advert.
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& message);

    // Whether an initializer exists and the service has started.
    static bool ready() { return instance && instance->isReady; }
};
