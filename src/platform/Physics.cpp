/*
 * Answers sphere and ray queries by testing the registered colliders one after another, with no
 * spatial index, so the cost grows with their number. Colliders enter and leave through add() and
 * remove(), and the registry holds plain pointers it does not own. Both queries filter by
 * queryable() and layer before the geometric test; boxes are axis-aligned, given by a centre and
 * half extents.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/Collider.h"

namespace {

std::vector<Collider*>& registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// Compares squared distances, which avoids a square root. For a box, the point is clamped to it to
// find the closest point; a centre inside the box clamps to itself, giving distance 0 and a hit.
bool sphereTouches(const Collider& c, const glm::vec3& p, float r) {
    const glm::vec3 cc = c.worldCenter();
    if (c.shape == Collider::Shape::Sphere) {
        const float reach = r + c.radius;
        const glm::vec3 d = p - cc;
        return glm::dot(d, d) <= reach * reach;
    }
    const glm::vec3 closest = glm::clamp(p, cc - c.halfExtents, cc + c.halfExtents);
    const glm::vec3 d = p - closest;
    return glm::dot(d, d) <= r * r;
}

// Distance along the unit ray `dir` at which it enters the collider, or a negative value when it misses or
// starts inside.
float rayEntry(const Collider& c, const glm::vec3& o, const glm::vec3& dir) {
    const glm::vec3 cc = c.worldCenter();
    if (c.shape == Collider::Shape::Sphere) {
        const glm::vec3 m = o - cc;
        const float b = glm::dot(m, dir);
        const float k = glm::dot(m, m) - c.radius * c.radius;
        if (k < 0) return -1;  // origin inside
        if (b > 0) return -1;  // outside and pointing away
        const float disc = b * b - k;
        if (disc < 0) return -1;
        // The smaller root of the quadratic is the entry point. With a sphere of radius 1 centred
        // 5 ahead, b is -5, k is 24 and disc is 1, so the ray enters at 4.
        return -b - std::sqrt(disc);
    }
    const glm::vec3 lo = cc - c.halfExtents, hi = cc + c.halfExtents;
    if (glm::all(glm::greaterThan(o, lo)) && glm::all(glm::lessThan(o, hi))) return -1;
    // The ray is cut down to the stretch lying between both faces on each axis. Starting tmin at 0
    // rejects boxes behind the origin, whose tmax is negative.
    float tmin = 0, tmax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            // A ray parallel to these faces never crosses them, so it misses unless it starts
            // between them; this also avoids dividing by almost zero.
            if (o[i] < lo[i] || o[i] > hi[i]) return -1;
            continue;
        }
        float t1 = (lo[i] - o[i]) / dir[i], t2 = (hi[i] - o[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    return tmin;
}

}  // namespace

void Physics::add(Collider& c) {
    if (c.registered_) return;
    registry().push_back(&c);
    c.registered_ = true;
}

void Physics::remove(Collider& c) {
    if (!c.registered_) return;
    // Erasing keeps the order of the remaining colliders, on which the order of query results
    // rests.
    std::erase(registry(), &c);
    c.registered_ = false;
}

int Physics::colliderCount() {
    return static_cast<int>(registry().size());
}

int Physics::overlapSphere(const glm::vec3& center, float radius, const std::string& layer,
                           std::vector<Collider*>& out, int maxResults) {
    out.clear();
    if (maxResults <= 0 || radius < 0) return 0;
    for (Collider* c : registry()) {
        if (c->layer != layer || !c->queryable() || !sphereTouches(*c, center, radius)) continue;
        out.push_back(c);
        if (static_cast<int>(out.size()) == maxResults) break;
    }
    return static_cast<int>(out.size());
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                            const std::vector<std::string>& layers) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(dir);
    // Written as a negation so that a NaN length is turned away too.
    if (!(len > 0) || maxDistance < 0) return hits;
    const glm::vec3 unit = dir / len;
    for (Collider* c : registry()) {
        if (!c->queryable()) continue;
        if (!layers.empty() && std::find(layers.begin(), layers.end(), c->layer) == layers.end()) continue;
        const float t = rayEntry(*c, origin, unit);
        if (t < 0 || t > maxDistance) continue;
        hits.push_back(RaycastHit{c, origin + unit * t, t});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
