#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "platform/Component.h"

// A query shape on an object, found by Physics on its named layer ("build", "boat", "hero"). There is no
// simulation: colliders only answer overlap and ray queries. Boxes are axis-aligned (objects do not rotate
// in this engine).
//
// A collider joins the queries at its creation step and leaves them when its object is destroyed (or
// deleted with its world). While its object is inactive, or the collider disabled, queries skip it.
class Collider : public ComponentBase<Collider> {
  public:
    enum class Shape { Sphere, Box };

    Collider() = default;
    // A copy carries the shape, not the registration: it joins the queries at its own creation step.
    Collider(const Collider& other);
    ~Collider() override;

    void awake() override;
    void onDestroy() override;

    // World-space centre: the object's world position plus `center`.
    glm::vec3 worldCenter() const;
    // Counted by queries now: registered, enabled and its object active in the hierarchy.
    bool queryable() const;
    bool registered() const { return registered_; }

    std::string layer;
    Shape shape = Shape::Sphere;
    glm::vec3 center{0.0f};       // offset from the object's world position
    float radius = 0.5f;          // sphere
    glm::vec3 halfExtents{0.5f};  // box

  private:
    friend class Physics;
    bool registered_ = false;
};
