#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

// The perspective camera, a component on the camera's object: its position is the object's world position,
// its orientation a pitch (degrees down from level) and a yaw (degrees of turn about the vertical from
// looking along +z). Screen points are window pixels with a BOTTOM-LEFT origin, as the game's input uses;
// their z is the distance along the view direction (negative behind the camera).
//
// The object must be attached (a world object or a detached one) before any conversion is asked for.
class Camera : public ComponentBase<Camera> {
  public:
    float pitchDeg = 40, yawDeg = 0, fovDeg = 50, nearClip = 0.3f, farClip = 1000;
    int viewportW = 1280, viewportH = 720;

    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    // z = -1 gives a point one unit behind the camera (mirrored through it).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& s) const;
    // A ray from the near plane through the screen point; `dir` is unit length.
    void ScreenPointToRay(glm::vec2 s, glm::vec3& origin, glm::vec3& dir) const;

    glm::vec3 position() const;
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::mat4 view() const;
    glm::mat4 projection() const;
    float aspect() const;
};
