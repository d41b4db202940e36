#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  // where the ray enters the collider
    float distance = 0;     // from the ray's origin to `point`
};

// Exact overlap and ray queries over every registered collider (one world at a time; the registry is
// process-wide). Touching counts as overlapping. Colliders of inactive objects and disabled colliders are
// skipped.
class Physics {
  public:
    // Fills `out` with the colliders of `layer` that intersect the sphere, in registration order, at most
    // `maxResults` of them; returns how many. `out` is cleared first.
    static int overlapSphere(const glm::vec3& center, float radius, const std::string& layer,
                             std::vector<Collider*>& out, int maxResults);
    // Every collider the ray enters within `maxDistance` on one of `layers` (empty: all layers), nearest
    // first (ties in registration order). `dir` need not be normalised; a zero direction hits nothing. A
    // collider that contains the origin is not hit.
    static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                              float maxDistance, const std::vector<std::string>& layers = {});
    // Registered colliders, whether queryable now or not.
    static int colliderCount();

  private:
    friend class Collider;
    static void add(Collider& c);
    static void remove(Collider& c);
};
