// The real program played through its panels, as a player would: every action leaves exactly one
// `command` line in the trace, with what it changed, after the events of its own run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptedRun.h"
#include "core/DataUtils.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kNow = "2025-03-04 05:06:07";

// Signs in, takes the offline earnings and claims the sign-in achievement, then researches, builds,
// upgrades, sells, buys a floor, recruits, uses an item and buys a box of each kind.
constexpr const char* kPlay = R"(wait 2
tap SignPanel/button
wait 2.5
tap OfflinePanel/button
wait 1
tap achiButton
wait 1.2
drag 640 150 640 520
wait 0.2
drag 640 150 640 520
wait 0.2
tap AchiPanel/AchiItem9/getButton
wait 1.2
tap AchiPanel/up/CloseButton
wait 1
tap buildButton
wait 1
tap BuildPanel/BuildItem2/researchButton
wait 0.3
tap BuildPanel/BuildItem0/buildButton
wait 0.6
drag 430 420 900 250
wait 0.2
tap PreviewBuildButtons/ok
wait 0.6
tapon machine1_0
wait 0.8
tap UpPanel/upButton
wait 0.3
tap UpPanel/up/CloseButton
wait 1
tapon machine1_1
wait 0.8
tap UpPanel/sellButton
wait 0.6
tap MsgBoxUI/tipBox2/tipBox2_okButton
wait 1
tap boatButton
wait 0.8
tap BoatShopPanel/buyButton
wait 0.3
tap BoatShopPanel/up/CloseButton
wait 1
tap buyPeopleButton
wait 0.8
tap HeroZhaomPanel/h1_bgButton
tap HeroZhaomPanel/buyButton
wait 0.5
tap HeroZhaomPanel/up/CloseButton
wait 1
tap heroButton
wait 0.8
tap HeroPanel/useButton
wait 0.8
tap BagPanel/upButton
wait 0.3
tap BagPanel/up/CloseButton
wait 1
tap HeroPanel/up/CloseButton
wait 1
tap shopButton
wait 0.8
tap ShopManager/image1_buyButton
wait 1.1
tapxy 150 40
wait 0.6
tap ShopManager/image2_buyButton
wait 1.1
tapxy 150 40
wait 0.6
tap ShopManager/image2_buyButton10
wait 1.1
tapxy 150 40
wait 0.6
tap ShopManager/image1_adButton
wait 1
wait 1.1
tapxy 150 40
wait 0.6
)";

class CommandScriptTest : public ScriptedRun {};
}  // namespace

TEST_F(CommandScriptTest, EveryActionThroughThePanelsLeavesOneCommandLine) {
    nlohmann::json record;
    std::ifstream(std::string(SB_TEST_DATA_DIR) + "/commands.json") >> record;
    // Saved an hour before the start: offline earnings are offered.
    record["save_lastTime"] = DataUtils::date2Second(*DateTime::parse(kNow)) - 3600;
    std::ofstream(dir / "record.json") << record.dump();
    fs::create_directories(dir / "data");
    const std::string where = " --data-dir " + (dir / "data").string() + " --device-id script-device";
    ASSERT_EQ(runStarboat("save import " + (dir / "record.json").string() + " --restamp" + where).status, 0);
    std::ofstream(dir / "play.txt") << kPlay;
    const fs::path trace = dir / "trace.jsonl";
    const RunResult r = runStarboat("--headless --seed 4 --ads instant --now \"" + std::string(kNow) + "\"" + where +
                                        " --trace " + trace.string() + " --script " + (dir / "play.txt").string(),
                                    true);
    ASSERT_EQ(r.status, 0) << r.out;

    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    std::vector<nlohmann::json> commands;
    std::map<std::string, int> count;
    long long frame = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]["event"] != "command") continue;
        const nlohmann::json& c = lines[i];
        SCOPED_TRACE(c.dump());
        EXPECT_EQ(c["result"]["ok"], true);
        EXPECT_GE(c["frame"].get<long long>(), frame);
        frame = c["frame"];
        ++count[c["name"].get<std::string>() + (c["name"] == "buyBox" ? "/" + c["args"]["box"].get<std::string>() : "")];
        commands.push_back(c);
    }
    const std::map<std::string, int> expected = {
        {"signIn", 1},           {"claimOffline", 1},     {"claimAchievement", 1}, {"research", 1},
        {"startBuild", 1},       {"build", 1},            {"upgrade", 1},          {"sell", 1},
        {"buyFloor", 1},         {"recruit", 1},          {"useItem", 1},          {"buyBox/ordinary", 1},
        {"buyBox/advanced", 1},  {"buyBox/advanced10", 1}, {"buyBox/free", 1}};
    EXPECT_EQ(count, expected);

    // What the results say, against the prices the panels show.
    const auto of = [&](const std::string& name) {
        for (const auto& c : commands)
            if (c["name"] == name) return c;
        return nlohmann::json();
    };
    EXPECT_EQ(of("signIn")["result"]["diamond"], 600);  // the third day: (2 * 100 + 100) * 2
    EXPECT_EQ(of("research")["args"]["kind"], 2);
    EXPECT_EQ(of("research")["result"]["gold"], -1000);
    EXPECT_EQ(of("build")["result"]["floor"], 1);
    EXPECT_EQ(of("upgrade")["result"]["level"], 2);
    EXPECT_EQ(of("sell")["result"]["gold"], 500);
    EXPECT_EQ(of("buyFloor")["result"]["gold"], -4000);
    EXPECT_EQ(of("buyFloor")["result"]["boatMaxFloor"], 3);
    EXPECT_EQ(of("recruit")["result"]["crew"], 1);
    EXPECT_EQ(of("claimAchievement")["result"]["diamond"], 10);

    // A command line closes the events of its own run: the floor's payment and save come before it.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i]["event"] == "command" && lines[i]["name"] == "buyFloor") {
            ASSERT_GE(i, 3u);
            EXPECT_EQ(lines[i - 3]["event"], "Cost");
            EXPECT_EQ(lines[i - 2]["event"], "CostMoney");
            EXPECT_EQ(lines[i - 1]["event"], "saveData");
        }
}
