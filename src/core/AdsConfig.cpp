/*
 * Turns the advert settings text into an AdsConfig, checking the entries in turn and stopping at
 * the first bad one. The helpers hand a problem to WorldJson and return the result of its fail(),
 * so reporting and leaving are one statement. Values gather in a scratch object that replaces the
 * current settings once the last check has passed.
 */
#include "core/AdsConfig.h"

#include <nlohmann/json.hpp>

#include "core/WorldJson.h"
#include "platform/AdService.h"

namespace {
// A missing switch is an error rather than a default, and a number or a string in its place is
// refused.
bool flag(WorldJson& in, const nlohmann::json& obj, const char* key, const std::string& where, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return in.fail(where, std::string("missing required key \"") + key + "\"");
    if (!it->is_boolean()) return in.fail(where, std::string(key) + ": expected true or false");
    out = it->get<bool>();
    return true;
}

// Reads the Android and iOS names from the object under key; neither may be empty.
bool perPlatform(WorldJson& in, const nlohmann::json& doc, const char* key, std::string& android,
                 std::string& ios) {
    const nlohmann::json* obj = nullptr;
    if (!in.object(doc, key, "", obj) || !in.text(*obj, "android", key, android) ||
        !in.text(*obj, "ios", key, ios))
        return false;
    if (android.empty() || ios.empty()) return in.fail(key, "the names must not be empty");
    return true;
}
}  // namespace

bool AdsConfig::loadFromText(const std::string& text, std::string& error) {
    WorldJson in(kFile, error);
    nlohmann::json doc;
    if (!in.parse(text, doc)) return false;
    // Filled instead of the object itself, so a failure further down leaves the settings in use
    // unchanged.
    AdsConfig read;
    const nlohmann::json *service = nullptr, *banner = nullptr, *house = nullptr, *offers = nullptr;
    if (!perPlatform(in, doc, "gameId", read.androidGameId, read.iosGameId) ||
        !perPlatform(in, doc, "rewardedUnit", read.rewardedAndroidUnit, read.rewardedIosUnit) ||
        !perPlatform(in, doc, "bannerUnit", read.bannerAndroidUnit, read.bannerIosUnit))
        return false;
    if (!in.object(doc, "service", "", service) ||
        !flag(in, *service, "testMode", "service", read.testMode) ||
        !flag(in, *service, "enablePerPlacementMode", "service", read.enablePerPlacementMode))
        return false;
    if (!in.object(doc, "banner", "", banner) || !in.text(*banner, "position", "banner", read.bannerPosition))
        return false;
    // The parsed value is not used afterwards: the call checks the spelling, and the text is what
    // is kept.
    AdService::BannerPosition position;
    if (!AdService::parsePosition(read.bannerPosition, position))
        return in.fail("banner",
                       "position: expected top_left, top_center, top_right, bottom_left, "
                       "bottom_center, bottom_right or center");
    if (!in.object(doc, "house", "", house) || !in.number(*house, "countdown", "house", read.houseCountdown))
        return false;
    // The negated range also refuses NaN, which fails both comparisons; 0 and 120 themselves pass.
    if (!(read.houseCountdown >= 0.0f && read.houseCountdown <= 120.0f))
        return in.fail("house", "countdown: must be within 0..120 seconds");
    if (!in.object(doc, "offers", "", offers) || !flag(in, *offers, "closeAd", "offers", read.closeAd))
        return false;
    *this = read;
    return true;
}
