#include "core/GameController.h"

#include <algorithm>

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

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
    if (startUp) startUp();
}

void GameController::start() {
    changeFloor(1);
}

void GameController::loadSave() {
    dataManager_ = std::make_unique<DataManager>();
    dataManager_->loadData();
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
    if (floorChangedAction.hasListeners()) floorChangedAction.invoke(newFloor);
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
