/*
 * Runs the game world against services the scenario holds or is handed. build() installs them in
 * the global Host, writes an optional record into the store as enciphered text, then has the
 * assembly build the world; run() steps that world frame by frame and needs a successful build()
 * first. crewAndMachines() makes a repeatable record to start from.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <glm/common.hpp>

#include "core/DataManager.h"
#include "core/MachineType.h"
#include "core/MyI18N.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "core/WorldConfig.h"
#include "platform/Host.h"
#include "platform/Input.h"

Scenario::Scenario(Setup setup) : setup_(std::move(setup)), random_(setup_.seed) {}

Scenario::~Scenario() {
    // The world goes first, while the clock, random source and stores it was built on are still
    // installed and alive.
    assembly_.reset();
    MyI18N::resetForTests();
    Host::install(Host::Services{});
}

bool Scenario::build(std::string& error) {
    if (auto t = DateTime::parse(setup_.now)) clock_.setStartDateTime(*t);
    Host::Services s;
    s.clock = &clock_;
    s.random = &random_;
    s.store = &store();
    s.tables = &tables();
    s.device.deviceId = setup_.deviceId;
    s.device.systemLanguage = setup_.chinese ? "zh_CN.UTF-8" : "en_US.UTF-8";
    s.device.systemLanguageIsChinese = setup_.chinese;
    Host::install(s);
    MyI18N::resetForTests();
    if (setup_.record) {
        // This changes the caller's record: its identifier has to match the device id used as the
        // cipher key and given to the Host.
        setup_.record->deviceUniqueIdentifier = setup_.deviceId;
        std::string hex;
        if (!SaveCipher::encipher(SaveJson::write(*setup_.record), setup_.deviceId, hex)) {
            error = "cannot encipher the scenario's record";
            return false;
        }
        store().setString(DataManager::kSaveKey, hex);
    }
    assembly_ = std::make_unique<WorldAssembly>();
    assembly_->withInterface = setup_.withInterface;
    assembly_->crowdThreads = setup_.crowdThreads;
    return assembly_->build(clock_, error);
}

void Scenario::run(double seconds) {
    // The small term keeps a quotient just under a whole number from losing a frame. A part frame
    // is dropped: 0.05 s runs 2 frames.
    const long long frames = static_cast<long long>(seconds / kFrame + 1e-9);
    for (long long i = 0; i < frames; ++i) {
        clock_.advance(kFrame);
        assembly_->frame(kFrame);
        Input::endFrame();  // what lasts one frame only, as in a real session
    }
}

std::shared_ptr<SaveDataPo> Scenario::crewAndMachines(int crew, int machines, int spaceNets) {
    auto r = std::make_shared<SaveDataPo>();
    r->playerName = "Scenario";
    r->boatMaxFloor = 6;
    WorldConfig config;
    std::string error;
    config.load(error);
    // Every kind that crew work at, beds often enough that the tired always find one.
    static constexpr int kinds[] = {0, 2, 1, 0, 3, 2, 4, 0, 5, 8};
    // Entry 0 is left out, and the minimum of 1 keeps the modulo and division below from dividing
    // by zero.
    const int floors = std::max(1, static_cast<int>(config.floors.size()) - 1);
    for (int i = 0; i < machines + spaceNets; ++i) {
        auto po = std::make_shared<BuildPo>();
        po->machineType = i < machines ? kinds[i % 10] : static_cast<int>(MachineType::m7_太空网);
        po->floor = 1 + i % floors;
        po->level = 1 + (i * 7) % 40;
        // With 5 floors, i = 37 goes to floor 3, slot 7: column 0, row 1, lap 0.
        const int slot = i / floors;
        if (po->floor < static_cast<int>(config.floors.size())) {
            const FloorConfig& f = config.floors[static_cast<std::size_t>(po->floor)];
            const glm::vec3 lo = glm::min(f.buildBoxPos1, f.buildBoxPos2);
            const glm::vec3 hi = glm::max(f.buildBoxPos1, f.buildBoxPos2);
            // A grid of 7 columns by 3 rows, 4 units apart, then round again with an offset.
            const int col = slot % 7, row = (slot / 7) % 3, lap = slot / 21;
            const float x =
                lo.x + 2.0f + static_cast<float>(col) * (hi.x - lo.x - 4.0f) / 6.0f + static_cast<float>(lap);
            const float z = lo.z + 1.0f + static_cast<float>(row) * (hi.z - lo.z - 2.0f) / 2.0f;
            po->position = f.position + glm::vec3(x, 0, z);
        }
        r->buildPoList.push_back(po);
    }
    for (int i = 0; i < crew; ++i) {
        auto h = std::make_shared<HeroPo>();
        // The three cycles together repeat after 90 crew members.
        h->prefabIdx = i % 10;
        h->defIdx = i % 9;
        h->materialDefIdx = i % 3;
        h->exp = (i * 137) % 5000;
        r->heroPoList.push_back(h);
    }
    return r;
}
