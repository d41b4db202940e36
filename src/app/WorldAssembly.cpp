#include "app/WorldAssembly.h"

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "platform/GameObject.h"

bool WorldAssembly::build(Clock& clock, std::string& error) {
    if (!config_.load(error)) return false;
    world_ = std::make_unique<World>();
    loop_ = std::make_unique<GameLoop>(*world_, clock);

    // The ship comes first, so every floor has found its exit and machine container before the
    // controller rebuilds the machines onto them.
    GameObject& boatObj = world_->create("Boat");
    boat_ = &boatObj.addComponent<Boat>();
    for (const FloorConfig& fc : config_.floors) {
        GameObject& floorObj = world_->create(fc.name, &boatObj);
        floorObj.setPosition(fc.position);
        auto& floor = floorObj.addComponent<BoatFloor>();
        floor.buildBoxPos1 = fc.buildBoxPos1;
        floor.buildBoxPos2 = fc.buildBoxPos2;
        floor.cameraBoxPos1 = fc.cameraBoxPos1;
        floor.cameraBoxPos2 = fc.cameraBoxPos2;
        if (fc.hasExit) world_->create("出口", &floorObj).setLocalPosition(fc.exit);
        world_->create("builds", &floorObj);
        boat_->boatFloorList.push_back(&floor);
    }

    GameObject& controllerObj = world_->create("GameController");
    controller_ = &controllerObj.addComponent<GameController>();
    controller_->boat = boat_;
    for (int k = 0; k < kFloorButtons; ++k) {
        floorButtons_.push_back(std::make_unique<Button>("floorButton" + std::to_string(k)));
        controller_->floorButtonList.push_back(floorButtons_.back().get());
    }
    return true;
}
