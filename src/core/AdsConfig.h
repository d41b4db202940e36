#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// The advert settings (assets/world/ads.json): the service's game identifiers per platform, its test-mode
// and per-placement switches, the rewarded and banner unit names per platform, where the banner sits, how
// long the house advert runs before it counts as watched, and the switch that stops the advert offers.
struct AdsConfig {
    std::string androidGameId = "5100001";
    std::string iosGameId = "5100000";
    bool testMode = true;
    bool enablePerPlacementMode = false;
    std::string rewardedAndroidUnit = "Rewarded_Android";
    std::string rewardedIosUnit = "Rewarded_iOS";
    std::string bannerAndroidUnit = "Banner_Android";
    std::string bannerIosUnit = "Banner_iOS";
    std::string bannerPosition = "bottom_center";  // top_left ... bottom_right, center
    float houseCountdown = 5.0f;                   // seconds
    bool closeAd = false;

    static constexpr const char* kFile = "world/ads.json";

    // Reads and checks the text; false with a one-line reason naming the file and entry (values unchanged).
    bool loadFromText(const std::string& text, std::string& error);
};
