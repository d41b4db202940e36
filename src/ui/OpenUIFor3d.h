#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"

class GameObject;
class OpenUI;

// A selection marker over a world object: the object's child "select" spins a degree a frame and bobs
// half a unit up and down, two seconds each way, while it is shown.
class OpenUIFor3d : public ComponentBase<OpenUIFor3d> {
  public:
    static constexpr float kRise = 0.5f;
    static constexpr float kBobSeconds = 2.0f;

    OpenUI* openUI = nullptr;
    GameObject* selectObj = nullptr;
    glm::vec3 pos0{0}, pos1{0};
    bool isUp = false;
    bool isAnim = false;
    bool te = false;
    // The marker's turn about its vertical axis, degrees in (-360, 0]; what the renderer spins it by.
    float yawDegrees = 0;

    OpenUIFor3d() = default;
    OpenUIFor3d(const OpenUIFor3d& other);

    void awake() override;
    void update() override;
};
