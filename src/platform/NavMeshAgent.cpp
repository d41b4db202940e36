#include "platform/NavMeshAgent.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/Time.h"

namespace {
// A destination this close to the one being walked to is not asked for again: a chased target standing
// still would otherwise have its path planned anew every step.
constexpr float kSameDestination = 1e-3f;
// A walk under way keeps its path when the destination moves less than this from the point the path was
// planned to, while the walker is still further than this from that point: a walker chasing another asks
// for the other's place every step, and planning anew each time is most of what a chase costs. Its
// steering toward the next corners hardly changes for so small a move so far off; it plans again once the
// destination has drifted this far, and near its end it walks on to the last destination asked for, so a
// walk still ends where it was last sent. [Units: wu]
constexpr float kRetarget = 1.0f;
}  // namespace

// mesh_ and slot_ keep their defaults: a copied handle would make two agents remove the same slot.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentBase(other),
      speed(other.speed),
      acceleration(other.acceleration),
      radius(other.radius),
      height(other.height),
      updatePosition(other.updatePosition) {}

// The mesh keeps a plain pointer to the agent, so it must be gone from there before the memory is.
// After onDestroy() this finds mesh_ null and does nothing.
NavMeshAgent::~NavMeshAgent() {
    leave();
}

void NavMeshAgent::awake() {
    join();
}

void NavMeshAgent::start() {
    join();
}

void NavMeshAgent::onDestroy() {
    leave();
}

bool NavMeshAgent::join() {
    if (mesh_) return true;
    NavMesh* m = NavMesh::current();
    if (!m || !m->built()) return false;
    const glm::vec3 from = (!updatePosition && looseValid_) ? loosePosition_ : gameObject().position();
    // Refused before and still standing there: wait for the pause to end.
    if (retryPause_ > 0 && Time::time() < retryAt_ && from == refusedAt_) return false;
    const int slot = m->addAgent(*this, from);
    if (slot < 0) {
        retryPause_ = retryPause_ > 0 ? std::min(retryPause_ * 2, kLongestRetryPause) : kFirstRetryPause;
        retryAt_ = Time::time() + retryPause_;
        refusedAt_ = from;
        if (!joinFailedLogged_) {
            joinFailedLogged_ = true;
            Log::error("navigation: " + gameObject().name() +
                       " has no mesh point near it, or its floor's crowd is full; it stands still and tries"
                       " again with growing pauses");
        }
        return false;
    }
    retryPause_ = 0;
    mesh_ = m;
    slot_ = slot;
    looseValid_ = false;
    askedValid_ = false;
    plannedValid_ = false;
    if (updatePosition) gameObject().setPosition(m->agentPosition(slot));
    // A walk asked for before the agent was on the mesh goes on from here.
    if (moving_) {
        moving_ = false;
        setDestination(destination_);
    }
    return true;
}

void NavMeshAgent::leave() {
    askedValid_ = false;
    plannedValid_ = false;
    if (!mesh_) return;
    mesh_->removeAgent(slot_);
    mesh_ = nullptr;
    slot_ = -1;
}

void NavMeshAgent::moveToSlot(int slot) {
    slot_ = slot;
    askedValid_ = false;  // a rebuilt mesh may snap the same point elsewhere
    plannedValid_ = false;
    if (slot < 0) {
        mesh_ = nullptr;
        joinFailedLogged_ = false;
        return;
    }
    if (moving_) {
        moving_ = false;
        setDestination(destination_);
    }
}

void NavMeshAgent::meshGone() {
    askedValid_ = false;
    plannedValid_ = false;
    loosePosition_ = mesh_->agentPosition(slot_);
    looseValid_ = true;
    mesh_ = nullptr;
    slot_ = -1;
}

void NavMeshAgent::followAgent(const glm::vec3& at) {
    if (updatePosition) gameObject().setPosition(at);
    // Near the end of a path planned to an earlier destination: on to the last one.
    if (moving_ && plannedValid_ && planned_ != destination_ && !mesh_->parked(slot_) &&
        glm::distance(mesh_->agentPosition(slot_), planned_) <= kRetarget) {
        planned_ = destination_;
        mesh_->moveAgent(slot_, destination_);
    }
}

void NavMeshAgent::setDestination(const glm::vec3& p) {
    if (!join()) {
        destination_ = p;
        moving_ = true;
        askedValid_ = false;
        plannedValid_ = false;
        return;
    }
    // The very point asked for last, on the same mesh, while walking to it: snapping it again would give
    // the same point, which is where the agent already walks (walkers chasing a standing target ask every
    // step).
    if (moving_ && askedValid_ && p == asked_) return;
    glm::vec3 snapped;
    if (!mesh_->snap(p, snapped)) {
        // Nowhere near the mesh: the agent stays where it is.
        mesh_->stopAgent(slot_);
        destination_ = p;
        moving_ = true;
        askedValid_ = false;
        plannedValid_ = false;
        return;
    }
    asked_ = p;
    askedValid_ = true;
    if (moving_ && glm::distance(snapped, destination_) < kSameDestination) return;
    if (moving_ && plannedValid_ && !mesh_->parked(slot_) && glm::distance(snapped, planned_) < kRetarget &&
        glm::distance(mesh_->agentPosition(slot_), planned_) > kRetarget) {
        destination_ = snapped;
        return;
    }
    destination_ = snapped;
    moving_ = true;
    planned_ = snapped;
    plannedValid_ = true;
    mesh_->moveAgent(slot_, snapped);
}

glm::vec3 NavMeshAgent::destination() const {
    return moving_ ? destination_ : nextPosition();
}

glm::vec3 NavMeshAgent::nextPosition() const {
    if (mesh_) return mesh_->agentPosition(slot_);
    if (!updatePosition && looseValid_) return loosePosition_;
    return gameObject().position();
}

glm::vec3 NavMeshAgent::velocity() const {
    if (mesh_) return mesh_->agentVelocity(slot_);
    if (!moving_) return glm::vec3(0.0f);
    const glm::vec3 d = destination_ - nextPosition();
    const float len = glm::length(d);
    return len > 0 ? d / len * speed : glm::vec3(0.0f);
}

void NavMeshAgent::stop() {
    if (mesh_) mesh_->stopAgent(slot_);
    moving_ = false;
}

bool NavMeshAgent::warp(const glm::vec3& p) {
    NavMesh* m = mesh_ ? mesh_ : NavMesh::current();
    if (m && m->built()) {
        glm::vec3 snapped;
        // Snapping comes before leave(), so a point with no mesh near it leaves the agent and its
        // walk untouched.
        if (!m->snap(p, snapped)) return false;
        leave();
        const int slot = m->addAgent(*this, snapped);
        if (slot < 0) return false;
        mesh_ = m;
        slot_ = slot;
        moving_ = false;
        looseValid_ = false;
        if (updatePosition) gameObject().setPosition(m->agentPosition(slot));
        return true;
    }
    moving_ = false;
    if (updatePosition) {
        gameObject().setPosition(p);
    } else {
        loosePosition_ = p;
        looseValid_ = true;
    }
    return true;
}

bool NavMeshAgent::onMesh() const {
    return mesh_ != nullptr;
}

float NavMeshAgent::remainingDistance() const {
    return moving_ ? glm::distance(destination_, nextPosition()) : 0.0f;
}

void NavMeshAgent::fixedUpdate() {
    if (mesh_) return;  // the mesh moves it
    if (NavMesh* m = NavMesh::current(); m && m->built()) {
        join();  // the mesh came after the agent, or the agent was off it
        // Returns even when the join is refused: a refused agent stands still rather than walking
        // straight across a world that has a mesh.
        return;
    }
    if (!moving_) return;
    // No mesh in this world: straight toward the destination at full speed.
    glm::vec3 pos = nextPosition();
    const glm::vec3 d = destination_ - pos;
    const float dist = glm::length(d);
    const float step = speed * Time::fixedDeltaTime();
    // The last step lands exactly on the destination instead of overshooting: with a step of 0.07
    // and 0.05 left, the agent is put on it. That branch also takes a distance of 0, which keeps
    // the division away from zero.
    pos = dist <= step ? destination_ : pos + d / dist * step;
    if (updatePosition) {
        gameObject().setPosition(pos);
    } else {
        loosePosition_ = pos;
        looseValid_ = true;
    }
}
