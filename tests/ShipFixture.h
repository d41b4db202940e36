#pragma once
// A whole headless ship for behaviour tests: built from the shipped world data, a crafted record or a new
// game, a seeded random source, stepped in 0.02 s frames. Traces go to a temporary file the test reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <glm/common.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/RandomEventAI.h"
#include "machines/Machine.h"
#include "platform/Log.h"
#include "platform/Trace.h"

class ShipFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        Trace::close();
        scenario.reset();
        if (!tracePath.empty()) std::remove(tracePath.c_str());
        Log::setQuiet(false);
    }

    // Builds the ship; `record` null gives a new game.
    void start(std::shared_ptr<SaveDataPo> record = nullptr, uint64_t seed = 1, bool trace = false) {
        Log::setQuiet(true);
        Scenario::Setup s;
        s.seed = seed;
        s.record = std::move(record);
        if (trace) {
            // The process id keeps parallel runs (ctest -j, other checkouts) off each other's files.
            tracePath = ::testing::TempDir() + "starboat_trace_" + std::to_string(::getpid()) + "_" +
                        std::to_string(seed) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
            ASSERT_TRUE(Trace::open(tracePath));
        }
        scenario = std::make_unique<Scenario>(s);
        std::string error;
        ASSERT_TRUE(scenario->build(error)) << error;
        scenario->run(0.02);  // creation and first-frame steps
    }

    void run(double seconds) { scenario->run(seconds); }

    std::vector<nlohmann::json> events(const std::string& name = "") {
        std::fflush(nullptr);
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line);
            if (name.empty() || j["event"] == name) out.push_back(j);
        }
        return out;
    }

    GameController& gc() { return *GameController::instance; }
    Boat& boat() { return *gc().boat; }
    SaveDataPo& record() { return *DataManager::instance->saveDataPo; }
    std::vector<Hero*>& crew() { return boat().HeroList; }
    std::vector<Machine*> machines() {
        std::vector<Machine*> out;
        for (BoatFloor* f : boat().boatFloorList)
            for (Machine* m : f->machineList) out.push_back(m);
        return out;
    }
    Machine* firstOfKind(MachineType t) {
        for (Machine* m : machines())
            if (m->machineType == t) return m;
        return nullptr;
    }

    // One machine of each listed kind on floor `floor`, spread across its build box; crew given as
    // template indices. All floors unlocked.
    static std::shared_ptr<SaveDataPo> craft(const std::vector<std::pair<int, int>>& machinesKindFloor,
                                             int crew) {
        auto r = std::make_shared<SaveDataPo>();
        r->playerName = "Tester";
        r->boatMaxFloor = 6;
        WorldConfig config;
        std::string error;
        config.load(error);
        int slot = 0;
        for (auto [kind, floor] : machinesKindFloor) {
            auto po = std::make_shared<BuildPo>();
            po->machineType = kind;
            po->floor = floor;
            po->level = 1;
            const FloorConfig& f = config.floors.at(static_cast<std::size_t>(floor));
            const glm::vec3 lo = glm::min(f.buildBoxPos1, f.buildBoxPos2);
            const glm::vec3 hi = glm::max(f.buildBoxPos1, f.buildBoxPos2);
            const float x = lo.x + 2.5f + static_cast<float>(slot % 5) * (hi.x - lo.x - 5.0f) / 4.0f;
            const float z = (lo.z + hi.z) / 2.0f + ((slot / 5) % 2 ? 2.0f : -2.0f);
            po->position = f.position + glm::vec3(x, 0, z);
            r->buildPoList.push_back(po);
            ++slot;
        }
        for (int i = 0; i < crew; ++i) {
            auto h = std::make_shared<HeroPo>();
            h->prefabIdx = i % 10;
            h->defIdx = 0;
            h->materialDefIdx = 2;
            r->heroPoList.push_back(h);
        }
        return r;
    }

    std::unique_ptr<Scenario> scenario;
    std::string tracePath;
};
