#pragma once
// Scripted runs of the real program for the reward panels: a data directory per test, crafted records
// imported into it, scripts played with an advert mode and a language, state files and the exported record
// read back. Screenshots go to SB_SCREENSHOT_DIR, which CI keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptedRun.h"

class RewardsRun : public ScriptedRun {
  protected:
    using json = nlohmann::json;
    static constexpr const char* kNow = "2025-03-04 05:06:07";
    // kNow as seconds since 2020-01-01 00:00:00.
    static constexpr int32_t kNowSeconds = 163227967;

    // The world of a new game (one crew member with 100 experience, a crystal generator and a bed at level
    // 1, 1000 gold), its story told and today's sign-in collected, saved just now.
    static json newWorld() {
        return json::parse(R"({
          "isFirst": 1, "sign_times": 1, "sign_lastTime": "2025-03-04 05:00:00", "save_lastTime": 163227967,
          "money": 1000, "diamond": 0, "iron": 0, "boatMaxFloor": 2,
          "buildPoList": [
            {"machineType": 0, "floor": 1, "position": {"x": -103.30056, "y": -152.4, "z": 13.630946}, "level": 1},
            {"machineType": 2, "floor": 1, "position": {"x": -89.88232, "y": -152.4, "z": 11.787356}, "level": 1}],
          "heroPoList": [{"prefabIdx": 0, "defIdx": 0, "materialDefIdx": 2, "exp": 100, "curBa": 97, "curBb": 102}],
          "bagItemPoList": [], "AchiDataPo": {"shop_buy1_count": 0, "shop_buy2_count": 0}, "AchiPoList": []
        })");
    }

    void import(const json& record) {
        const auto file = dir / "record.json";
        std::ofstream(file) << record.dump();
        const RunResult r = runStarboat("save import " + file.string() + " --restamp " + common(), true);
        ASSERT_EQ(r.status, 0) << r.out;
    }
    std::string common() const { return "--data-dir " + dir.string() + " --device-id rewards-device"; }

    // Plays `script` headless from kNow with the advert mode and language given.
    RunResult play(const std::string& script, const std::string& ads = "instant",
                   const std::string& lang = "en", const std::string& extra = "", int seed = 4) {
        const auto file = dir / "script.txt";
        std::ofstream(file) << script;
        return runStarboat("--headless --seed " + std::to_string(seed) + " --now \"" + kNow + "\" " +
                               common() + " --ads " + ads + " --lang " + lang + " " + extra + " --script " +
                               file.string(),
                           true);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string shot(const std::string& name) const { return (shots / name).string(); }
    json exported() const {
        const RunResult r = runStarboat("save export " + common());
        return json::parse(r.out);
    }
    // The text of the label at `suffix` (the end of its path) in a panel's snapshot, or "<none>".
    static std::string text(const json& s, const std::string& panel, const std::string& suffix) {
        for (const auto& [p, t] : s[panel]["texts"].items())
            if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
                return t.get<std::string>();
        return "<none>";
    }
    static int32_t achi(const json& s, int type) {
        for (const auto& a : s["saveDataPo"]["AchiPoList"])
            if (a["achiType"] == type) return a["dataCount"].get<int32_t>();
        return 0;
    }
};
