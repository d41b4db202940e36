// The advert settings in assets/world/ads.json: the shipped file, and what a wrong value is told with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "core/AdsConfig.h"
#include "platform/Assets.h"

namespace {
// Reads the advert settings from text and checks both outcomes: the shipped document gives its
// known values, and a document with one damaged entry is refused. Each refusal starts from a fresh
// parse of the shipped file, so the damaged entry is the sole cause. The last test runs the
// program itself with a bad --ads value.
nlohmann::json shipped() {
    return nlohmann::json::parse(Assets::readText(AdsConfig::kFile).value_or("{}"));
}
}  // namespace

TEST(AdsConfigTest, TheShippedSettings) {
    AdsConfig c;
    std::string error;
    ASSERT_TRUE(c.loadFromText(shipped().dump(), error)) << error;
    EXPECT_EQ(c.rewardedAndroidUnit, "Rewarded_Android");
    EXPECT_EQ(c.rewardedIosUnit, "Rewarded_iOS");
    EXPECT_EQ(c.bannerPosition, "top_center");
    EXPECT_FLOAT_EQ(c.houseCountdown, 5.0f);
    EXPECT_TRUE(c.testMode);
    EXPECT_FALSE(c.closeAd);
}

TEST(AdsConfigTest, AWrongValueNamesTheFileAndTheEntryAndChangesNothing) {
    struct Case {
        const char* what;
        nlohmann::json::json_pointer at;
        nlohmann::json value;  // null: the key is removed
        const char* says;
    } cases[] = {
        {"banner position", nlohmann::json::json_pointer("/banner/position"), "middle_left",
         "world/ads.json: banner: position: expected"},
        {"countdown", nlohmann::json::json_pointer("/house/countdown"), -1,
         "world/ads.json: house: countdown"},
        {"switch", nlohmann::json::json_pointer("/offers/closeAd"), "yes", "world/ads.json: offers: closeAd"},
        {"unit", nlohmann::json::json_pointer("/rewardedUnit/android"), "", "world/ads.json: rewardedUnit"},
        {"missing", nlohmann::json::json_pointer("/service/testMode"), nullptr, "world/ads.json: service"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json doc = shipped();
        // A null value means removal, and erase works on the holder: /service/testMode is split
        // into the parent /service and the key testMode.
        if (c.value.is_null())
            doc[c.at.parent_pointer()].erase(c.at.back());
        else
            doc[c.at] = c.value;
        AdsConfig config;
        // 9 differs from the shipped 5, so a loader that stored the countdown before refusing
        // would be noticed below.
        config.houseCountdown = 9;
        std::string error;
        EXPECT_FALSE(config.loadFromText(doc.dump(), error));
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        EXPECT_FLOAT_EQ(config.houseCountdown, 9.0f);
    }
}

TEST(AdsConfigTest, TheCommandLineKnowsTheFiveAdvertModesOnly) {
    const RunResult bad = runStarboat("--headless --seconds 0 --ads sometimes", true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--ads"), std::string::npos) << bad.out;
}
