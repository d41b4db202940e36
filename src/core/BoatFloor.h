#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "platform/Component.h"

class GameObject;
class Machine;

// One floor of the ship: its machines, the box machines may stand in, the box the camera may move in
// (both relative to the floor's position) and the exit crew pass through to change floors.
class BoatFloor : public ComponentBase<BoatFloor> {
  public:
    glm::vec3 buildBoxPos1{0}, buildBoxPos2{0};
    glm::vec3 cameraBoxPos1{0}, cameraBoxPos2{0};
    glm::vec3 exitPosition{0};
    std::vector<Machine*> machineList;
    GameObject* buildsTrans = nullptr;

    // Finds the exit point "出口" and the machine container "builds" among the direct children.
    void awake() override;
};
