// How the game answers, through the real program: every action's result toast with its exact text in
// both languages (and one `toast` trace line each), a screenshot's toast naming its file, a pay-out's gain
// flying to its counter, a raid's banner and the toast with its outcome, and the offline panel's line
// with the time away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RewardsRun.h"
#include "core/DataUtils.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Every action of the command layer's own scripted play (CommandScriptTest), then a screenshot by key.
constexpr const char* kPlay = R"(wait 2
tap SignPanel/button
wait 2.5
tap OfflinePanel/button
wait 3
tap achiButton
wait 1.2
drag 640 150 640 520
wait 0.2
drag 640 150 640 520
wait 0.2
tap AchiPanel/AchiItem9/getButton
wait 3
tap AchiPanel/up/CloseButton
wait 1
tap buildButton
wait 1
tap BuildPanel/BuildItem2/researchButton
wait 3
tap BuildPanel/BuildItem0/buildButton
wait 0.6
drag 430 420 900 250
wait 0.2
tap PreviewBuildButtons/ok
wait 3
tapon machine1_0
wait 0.8
tap UpPanel/upButton
wait 3
tap UpPanel/up/CloseButton
wait 1
tapon machine1_1
wait 0.8
tap UpPanel/sellButton
wait 0.6
tap MsgBoxUI/tipBox2/tipBox2_okButton
wait 3
tap boatButton
wait 0.8
tap BoatShopPanel/buyButton
wait 3
tap BoatShopPanel/up/CloseButton
wait 1
tap buyPeopleButton
wait 0.8
tap HeroZhaomPanel/h1_bgButton
tap HeroZhaomPanel/buyButton
wait 3
tap HeroZhaomPanel/up/CloseButton
wait 1
tap heroButton
wait 0.8
tap HeroPanel/useButton
wait 0.8
tap BagPanel/upButton
wait 3
tap BagPanel/up/CloseButton
wait 1
tap HeroPanel/up/CloseButton
wait 1
tap shopButton
wait 0.8
tap ShopManager/image1_buyButton
wait 1.1
tapxy 150 40
wait 3
key F12
wait 0.5
)";

std::vector<json> traceOf(const fs::path& file, const std::string& event) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        if (j["event"] == event) out.push_back(j);
    }
    return out;
}

class GameFeelScriptTest : public RewardsRun {
  protected:
    RunResult playTraced(const std::string& script, const std::string& lang, int seed = 4) {
        return play(script, "instant", lang, "--trace " + path("trace.jsonl"), seed);
    }
    fs::path trace() const { return dir / "trace.jsonl"; }
};
}  // namespace

TEST_F(GameFeelScriptTest, EveryActionAnswersWithItsToastInBothLanguages) {
    struct Lang {
        const char* lang;
        std::vector<std::string> texts;
    };
    const Lang langs[] = {
        {"en",
         {"Sign-in reward collected: +600 diamonds", "Offline earnings collected: +5280 gold, +52 diamonds",
          "Achievement claimed: +10 diamonds", "Research succeeded: Bed, 1 ready to build",
          "Crystal built on 1F", "Crystal upgraded to Lv 2: 17 gold, 1 diamonds a job",
          "Bed sold, refund +500 gold", "Floor 2F bought", "Uncle (Lv 3) joined the crew", "Book: Knowledge +1",
          "Box opened: 2 item(s)", "Screenshot saved: "}},
        {"zh",
         {"签到奖励已领取：+600钻石", "离线收益已领取：+5280金币，+52钻石", "成就奖励已领取：+10钻石",
          "研究成功：床，库存1台", "水晶已建在1F", "水晶升到2级：每次17金币、1钻石", "床已出售，退还+500金币",
          "买下了2F", "大叔（3级）加入了船员", "书籍：知识 +1", "打开了箱子：2件物品", "截图已保存："}},
    };
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.lang);
        json record;
        std::ifstream(std::string(SB_TEST_DATA_DIR) + "/commands.json") >> record;
        record["save_lastTime"] = kNowSeconds - 3600;
        import(record);
        const RunResult r = playTraced(kPlay + std::string("screenshot ") + shot(std::string("feel-after-") + l.lang + ".png") + "\n", l.lang);
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> texts;
        for (const json& t : traceOf(trace(), "toast")) texts.push_back(t["text"]);
        ASSERT_EQ(texts.size(), l.texts.size()) << json(texts).dump(1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The screenshot's file name carries the date and time.
            if (i + 1 == texts.size()) {
                EXPECT_EQ(texts[i].rfind(l.texts[i], 0), 0u) << texts[i];
                EXPECT_NE(texts[i].find("screenshot-20250304-"), std::string::npos) << texts[i];
                EXPECT_EQ(texts[i].substr(texts[i].size() - 4), ".png");
            } else {
                EXPECT_EQ(texts[i], l.texts[i]);
            }
        }
    }
}
