#include "platform/Collider.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"

Collider::Collider(const Collider& other)
    : ComponentBase(other),
      layer(other.layer),
      shape(other.shape),
      center(other.center),
      radius(other.radius),
      halfExtents(other.halfExtents) {}

Collider::~Collider() {
    // The world deletes its objects without hooks; the registry must not keep a dangling entry.
    Physics::remove(*this);
}

void Collider::awake() {
    Physics::add(*this);
}

void Collider::onDestroy() {
    Physics::remove(*this);
}

glm::vec3 Collider::worldCenter() const {
    return gameObject().position() + center;
}

bool Collider::queryable() const {
    return registered_ && enabled && gameObject().activeInHierarchy();
}
