#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"

class NavMesh;

// Walks its object over the navigation mesh. The agent joins NavMesh::current() at its creation step (or
// its first-frame step, or its first use, if the mesh comes later) at the mesh point nearest to its object,
// and leaves it when the object goes. On the mesh it steers around other agents; after every
// NavMesh::update the object stands where the agent is (unless updatePosition is off).
//
// An agent that cannot join (no mesh point near it, or its floor's crowd cannot grow any more) says so once
// in the log and tries again after a pause that doubles up to kLongestRetryPause, or at once when its object
// has moved since.
//
// Without a mesh in the world the agent still works, simply: every fixed step it moves its object straight
// toward the destination at `speed`, with no steering. A copy of a template is a new, independent agent.
class NavMeshAgent : public ComponentBase<NavMeshAgent> {
  public:
    NavMeshAgent() = default;
    // Copies the settings only; the copy joins the mesh on its own.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Sets where to walk, snapped to the nearest mesh point (kept as given when none is near, or without a
    // mesh). An unreachable destination (another floor) is walked toward as far as the mesh allows.
    void setDestination(const glm::vec3& p);
    // The destination (snapped); equals nextPosition() once stopped.
    glm::vec3 destination() const;
    // Where the agent is now on its path.
    glm::vec3 nextPosition() const;
    glm::vec3 velocity() const;
    // Ends the walk where the agent stands: destination = next position, velocity 0.
    void stop();
    // Places the agent at once at the mesh point nearest to `p` (another floor too) and ends its walk.
    // False, nothing moved, when no mesh point is near. Without a mesh it places the object at `p`.
    bool warp(const glm::vec3& p);
    // Leaves the mesh: other agents no longer steer around it. With the agent disabled it stays off it.
    void leaveMesh() { leave(); }
    // Placed on a mesh (false without one, or when no mesh point was near its object).
    bool onMesh() const;
    // Straight-line distance from the next position to the destination.
    float remainingDistance() const;

    // Pauses between attempts to join after a refusal. [Units: s]
    static constexpr double kFirstRetryPause = 0.25;
    static constexpr double kLongestRetryPause = 8.0;

    float speed = 3.5f;         // top speed [wu/s]
    float acceleration = 8.0f;  // [wu/s²]
    float radius = 0.4f;        // [wu], at most the mesh's maxAgentRadius
    float height = 2.0f;        // [wu]
    // Off: the agent no longer moves its object (the object is moved by other means, an enemy running off).
    bool updatePosition = true;

  private:
    friend class NavMesh;

    // Joins NavMesh::current() if not on a mesh yet. True when on one.
    bool join();
    void leave();
    // Called by the mesh every fixed step while walking, and when it stops: puts the object at `at` (the
    // agent's place after a crowd step or when stopped; between crowd steps, where its last velocity has
    // taken it since), and sends a walk whose planned end is near on to its last destination (kRetarget).
    void followAgent(const glm::vec3& at);
    // Called by the mesh after a rebuild (the new slot, -1 when lost) and when it goes.
    void moveToSlot(int slot);
    void meshGone();

    NavMesh* mesh_ = nullptr;
    int slot_ = -1;
    bool joinFailedLogged_ = false;
    // After a refused join: when to try again, the pause that led there, and where the object stood.
    double retryAt_ = 0;
    double retryPause_ = 0;
    glm::vec3 refusedAt_{0.0f};
    bool moving_ = false;
    glm::vec3 destination_{0.0f};
    // The point last given to setDestination and snapped on the present mesh (destination_ is within
    // reach of its snap), while askedValid_.
    glm::vec3 asked_{0.0f};
    bool askedValid_ = false;
    // The destination the present walk's path was planned to, while plannedValid_ (see kRetarget).
    glm::vec3 planned_{0.0f};
    bool plannedValid_ = false;
    // Without a mesh, and with updatePosition off, the agent's own idea of where it is.
    glm::vec3 loosePosition_{0.0f};
    bool looseValid_ = false;
    // The parameters last given to the crowd, to notice changes.
    float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};
