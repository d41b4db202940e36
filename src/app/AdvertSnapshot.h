#pragma once
#include <nlohmann/json.hpp>

// The advert part of the state snapshot: whether the service has started, whether a rewarded advert is
// loaded, a reward waiting for its moment, the banner, the house advert, and the offer on screen.
class AdvertSnapshot {
  public:
    static nlohmann::ordered_json make();
};
