/*
 * Gathers the live advert objects into one ordered JSON object, so the fields keep the order in
 * which they are assigned. The service, the button and the panels are looked up at each call, and
 * one that is absent gives null or false instead of failing.
 */
#include "app/AdvertSnapshot.h"

#include "platform/HouseAdService.h"
#include "rewards/AdsInitializer.h"
#include "rewards/RewardedAdsButton.h"
#include "rewards/panels/AdPanel.h"
#include "rewards/panels/HouseAdPanel.h"

nlohmann::ordered_json AdvertSnapshot::make() {
    nlohmann::ordered_json j;
    auto* house = dynamic_cast<HouseAdService*>(AdService::current());
    j["mode"] = house ? nlohmann::ordered_json(HouseAdService::modeName(house->mode()))
                      : nlohmann::ordered_json(nullptr);
    j["isReady"] = AdsInitializer::ready();
    j["loadSuccess"] = RewardedAdsButton::ready();
    j["rewardPending"] =
        RewardedAdsButton::instance && static_cast<bool>(RewardedAdsButton::instance->after5Action);
    j["bannerShown"] = house && house->bannerShown();
    j["houseShowing"] = HouseAdPanel::instance && HouseAdPanel::instance->showing;
    const AdPanel* offers = AdPanel::instance;
    // shownIndex counts from 0 and the names from 1, so index 2 gives "bgImage3".
    j["offer"] = offers && offers->shownIndex >= 0
                     ? nlohmann::ordered_json("bgImage" + std::to_string(offers->shownIndex + 1))
                     : nlohmann::ordered_json(nullptr);
    j["closeAd"] = offers && offers->closeAd;
    return j;
}
