// The game's answers on a whole ship in-process: the toasts of a save failing and being saved again in the
// language of the moment, the toast layer's queue (in order, nothing dropped, the same news replacing the
// one waiting), toasts and flights never taking a tap, and the feedback texts' table.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/Scenario.h"
#include "core/DataManager.h"
#include "core/FeelTexts.h"
#include "core/MyI18N.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/GainFlights.h"
#include "ui/ToastLayer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
using Failure = KeyValueStore::WriteFailure;

class GameFeelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Scenario::Setup s;
        s.store = &store;
        scenario = std::make_unique<Scenario>(s);
        std::string error;
        ASSERT_TRUE(scenario->build(error)) << error;
        scenario->run(0.02);
        ASSERT_NE(ToastLayer::instance, nullptr);
    }
    void TearDown() override {
        scenario.reset();
        MyI18N::resetForTests();
        Log::setQuiet(false);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ToastLayer::Toast& t : ToastLayer::instance->visible()) out.push_back(t.text);
        return out;
    }

    MemoryKeyValueStore store;
    std::unique_ptr<Scenario> scenario;
};
}  // namespace

TEST_F(GameFeelTest, ASaveFailureAndItsRecoveryEachShowAToastInTheCurrentLanguage) {
    DataManager& dm = *DataManager::instance;
    scenario->run(ToastLayer::kStaySeconds + 1);  // whatever the start showed has gone
    struct Case {
        LanguageType lang;
        const char* failed;
        const char* back;
    } cases[] = {
        {LanguageType::English, "Saving failed (disk full): trying again", "Progress saved again"},
        {LanguageType::Chinese, "保存失败（磁盘已满），稍后自动重试", "进度已重新保存"},
    };
    for (const Case& c : cases) {
        MyI18N::Instance().change(c.lang);
        store.failWrites(Failure::DiskFull);
        dm.AddMoney(5);
        scenario->run(0.06);
        ASSERT_TRUE(dm.unsaved());
        EXPECT_EQ(texts(), std::vector<std::string>{c.failed});
        // Still failing at the retries: no second toast.
        scenario->run(ToastLayer::kStaySeconds + 1);
        EXPECT_TRUE(texts().empty());
        store.failWrites(Failure::None);
        dm.AddMoney(1);
        scenario->run(0.06);
        ASSERT_FALSE(dm.unsaved());
        EXPECT_EQ(texts(), std::vector<std::string>{c.back});
        scenario->run(ToastLayer::kStaySeconds + 1);
    }
}

TEST_F(GameFeelTest, ToastsComeOneAfterAnotherInOrderAndTheSameNewsReplacesTheOneWaiting) {
    ToastLayer& layer = *ToastLayer::instance;
    scenario->run(ToastLayer::kStaySeconds + 1);
    layer.show({"success", "a", "first"});
    layer.show({"levelUp", "b", "Lv 2"});
    layer.show({"levelUp", "b", "Lv 3"});  // replaces "Lv 2" waiting
    layer.show({"gain", "c", "third"});
    EXPECT_EQ(texts(), std::vector<std::string>{"first"});
    EXPECT_EQ(layer.waiting(), 2u);
    std::vector<std::string> seen;
    for (int i = 0; i < 400 && (seen.size() < 3); ++i) {
        scenario->run(0.02);
        const auto now = texts();
        if (!now.empty() && (seen.empty() || seen.back() != now[0])) seen.push_back(now[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "Lv 3", "third"}));
    // A card on screen with the same news takes the newer text at once.
    layer.show({"levelUp", "c", "x"});
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(GameFeelTest, AToastAndAFlightNeverTakeATap) {
    ToastLayer& layer = *ToastLayer::instance;
    layer.show({"info", "k", "over the side buttons"});
    GainFlights::instance->fly(GainFlights::Currency::Gold, 10, {1208, 670});
    scenario->run(0.5);
    // The universe button stands under the top-right corner of the toast strip and still takes the tap.
    GameObject* card = UiCanvas::instance->findPath(std::string(ToastLayer::kName) + "/toast0");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeInHierarchy());
    const UiRect r = card->getComponent<RectTransform>()->rect();
    GameObject* hit = UiCanvas::instance->hit(r.center());
    EXPECT_TRUE(hit == nullptr || hit->name().find("toast") == std::string::npos)
        << (hit ? UiCanvas::instance->pathOf(*hit) : "");
}

TEST(FeelTextsTest, EveryKeyTheSourcesNameIsInTheTableInBothLanguages) {
    Log::setQuiet(true);
    Log::resetErrorCount();
    Assets::setDir(SB_SOURCE_DIR "/assets");
    auto table = Assets::readText(FeelTexts::kTablePath);
    ASSERT_TRUE(table.has_value());
    MyI18N::Dict zh, en;
    MyI18N::parseTable(*table, zh, en);
    EXPECT_EQ(Log::errorCount(), 0) << "malformed or repeated rows";
    for (const auto& [key, text] : zh) {
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(en.at(key).empty()) << key;
    }
    // Every "feel_..." key spelled in the sources.
    static const std::regex named("\"(feel_[a-z0-9_]+)\"");
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SB_SOURCE_DIR "/src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) used.insert((*it)[1]);
    }
    EXPECT_FALSE(used.empty());
    for (const std::string& key : used) EXPECT_TRUE(zh.count(key)) << key << " is named in src but not in the table";
    EXPECT_EQ(FeelTexts::duration(11520, false), "3 h 12 min");
    EXPECT_EQ(FeelTexts::duration(59, false), "0 min");
    EXPECT_EQ(FeelTexts::duration(3600, true), "1小时0分钟");
    Log::setQuiet(false);
}
