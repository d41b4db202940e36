#include "core/GameController.h"

#include <algorithm>

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "crew/Hero.h"
#include "crew/HeroDefTables.h"
#include "crew/Liuxy.h"
#include "crew/RandomEventAI.h"
#include "machines/Machine.h"
#include "machines/MachineUtils.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "rewards/AchiProgress.h"
#include "view/MyCameraMove.h"

GameController::GameController() {}

// A copy made from a template is a new controller: it becomes the instance too.
GameController::GameController(const GameController& other)
    : ComponentBase<GameController>(other), SingleInstance<GameController>(other) {}

GameController::~GameController() {}

void GameController::configureScreen() {
    // The display never sleeps while the game runs and the game keeps to the landscape orientations;
    // on the desktop the window is landscape by construction.
}

void GameController::awake() {
    configureScreen();
    loadSave();
    initDef();
    initLiuxy();
    resetFloorButton();
    initBuilds();
    initHeros();
    initItems();
    initOthers();
}

void GameController::start() {
    changeFloor(1);
}

void GameController::update() {
    const double t = Time::realtimeSinceStartup();
    if (t - refTime > 31) {
        refTime = t;
        AchiProgress::addAchiByType(AchiType::PlayDuration游戏时长, 31);
    }
}

void GameController::loadSave() {
    dataManager_ = std::make_unique<DataManager>();
    dataManager_->loadData();
}

void GameController::initDef() {
    for (const HeroDef& d : HeroDefTables::crewDefs()) HeroDefList.push_back(d);
    for (const HeroDef& d : HeroDefTables::enemyDefs()) EnemyDefList.push_back(d);
}

void GameController::initLiuxy() {
    liuxy = std::make_unique<Liuxy>();
    liuxy->init();
}

void GameController::initBuilds() {
    auto& builds = DataManager::instance->saveDataPo->buildPoList;
    // Records past the limit stay in the save; the load has said so.
    const std::size_t live = std::min(builds.size(), DataManager::kMaxMachines);
    for (std::size_t k = 0; k < live; ++k) {
        auto& po = builds[k];
        if (!po) continue;
        if (po->level <= 0) po->level = 1;
        Machine* templ = nullptr;
        for (Machine* m : MachinePrefabList)
            if (static_cast<int32_t>(m->machineType) == po->machineType) {
                templ = m;
                break;
            }
        BoatFloor* f = boat ? boat->floorAt(po->floor) : nullptr;
        if (!templ || !f || !f->buildsTrans) {
            // Skipped, not lost: the record stays in the save untouched and the rest of the ship works.
            Log::error("initBuilds: machine record of kind " + std::to_string(po->machineType) +
                       " on floor " + std::to_string(po->floor) +
                       (templ ? " names a floor the ship does not have" : " has no template") + "; skipped");
            continue;
        }
        GameObject& obj =
            gameObject().world()->instantiate(templ->gameObject(), f->buildsTrans, po->position);
        Machine* m = obj.getComponent<Machine>();
        m->buildPo = po;
        f->machineList.push_back(m);
        int32_t i = 0, up1 = 0, in1 = 0;
        if (m->machineType == MachineType::m8_法阵) {
            MachineUtils::calcFZ(*m, i, up1, in1);
            m1 += i;
            m2 += i;
            m3 += i;
        } else if (m->machineType == MachineType::m9_供奉台) {
            MachineUtils::calcGFT(*m, i, up1, in1);
            pa += i;
            pb += i;
            pd += i;
        }
    }
}

void GameController::initHeros() {
    if (!RandomEventAI::instance) {
        Log::error("initHeros: no arrival spawner in the world; the crew stays ashore");
        return;
    }
    // A copy of the list: spawning never changes it, but a record skipped for a bad index stays as it is.
    const auto& all = DataManager::instance->saveDataPo->heroPoList;
    const std::vector<std::shared_ptr<HeroPo>> records(
        all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), DataManager::kMaxCrew)));
    for (const auto& po : records) RandomEventAI::instance->spawnHero(po);
}

void GameController::initItems() {
    for (const BagItem& b : BagItemPrefabList) {
        if (b.itemQuality == ItemQuality::base_)
            BagItemBaseList.push_back(b);
        else if (b.itemQuality == ItemQuality::advince)
            BagItemAdvinceList.push_back(b);
        else if (b.itemQuality == ItemQuality::rmb)
            BagItemRmbList.push_back(b);
    }
}

void GameController::initOthers() {
    for (std::size_t k = 0; k < HeroPrefabList.size(); ++k) HeroPrefabList[k]->idx = static_cast<int32_t>(k);
}

void GameController::resetFloorButton() {
    const int floors = boat ? static_cast<int>(boat->boatFloorList.size()) : 0;
    for (int k = 0; k < static_cast<int>(floorButtonList.size()); ++k) {
        Button* button = floorButtonList[static_cast<std::size_t>(k)];
        button->removeAllListeners();
        if (k < floors) {
            button->addListener([this, k] {
                if (floor >= 0 && floor < static_cast<int>(floorButtonList.size()))
                    floorButtonList[static_cast<std::size_t>(floor)]->imageColor = floorButton_black_color;
                floorButtonList[static_cast<std::size_t>(k)]->imageColor = floorButton_green_color;
                changeFloor(k);
            });
            button->visible = true;
        } else {
            button->visible = false;
        }
    }
    refreshFloorButton();
}

void GameController::refreshFloorButton() {
    const int32_t unlocked = DataManager::instance->saveDataPo->boatMaxFloor;
    for (int k = 0; k < static_cast<int>(floorButtonList.size()); ++k)
        floorButtonList[static_cast<std::size_t>(k)]->visible = k < unlocked;
}

void GameController::initBoat() {
    resetFloorButton();
}

void GameController::changeFloor(int newFloor) {
    BoatFloor* f = boat ? boat->floorAt(newFloor) : nullptr;
    if (!f) {
        // A floor the ship does not have: the view stays where it is.
        Log::error("changeFloor: there is no floor " + std::to_string(newFloor));
        return;
    }
    floor = newFloor;
    const glm::vec3 p = f->gameObject().position();
    cameraMinPos = p + f->cameraBoxPos1;
    cameraMaxPos = p + f->cameraBoxPos2;
    cameraTargetPos = (cameraMinPos + cameraMaxPos) / 2.0f;
    if (MyCameraMove* cam = MyCameraMove::instance) {
        cam->minPos = cameraMinPos;
        cam->maxPos = cameraMaxPos;
        cam->targetPos = cameraTargetPos;
        // The view arrives from above or from below and glides onto the floor.
        GameObject& o = cam->gameObject();
        const float dy = o.position().y > cameraTargetPos.y ? 20.0f : -20.0f;
        o.setPosition(cameraTargetPos + glm::vec3(0, dy, 0));
    }
    if (isBuilding && buildingObj) {
        buildingObj->gameObject().setPosition(p + (f->buildBoxPos1 + f->buildBoxPos2) / 2.0f);
        buildingObj->checkBuild();
    }
}

void GameController::restartGame() {
    gameStatus = GameStatus::Playing;
}

void GameController::resetGameData() {
    Host::store().deleteAll();
    // The player asked for a clean slate: no copy of an old unreadable record survives it either.
    DataManager::instance->dropPendingUnreadable();
    DataManager::instance->resetSaveInfo();
}
