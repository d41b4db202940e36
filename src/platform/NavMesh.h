#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class NavMeshAgent;

// How the walkable surfaces are turned into a navigation mesh and how many agents it carries. The mesh is
// built on a voxel grid: surfaces are rasterised into cells of cellSize x cellHeight x cellSize, eroded by
// the agent radius from their edges, and turned back into convex polygons.
struct NavMeshSettings {
    // Horizontal voxel size. Smaller follows edges more closely and builds slower. [Units: wu] [Limit: > 0]
    float cellSize = 0.2f;
    // Vertical voxel size; the mesh surface lies within about this of the source surface.
    // [Units: wu] [Limit: > 0]
    float cellHeight = 0.1f;
    // Clearance an agent needs above the surface; lower ceilings are not walkable. [Units: wu] [Limit: > 0]
    float agentHeight = 2.0f;
    // Distance kept from the mesh's outer edges (the walkable area shrinks by this). [Units: wu] [Limit: >=
    // 0]
    float agentRadius = 0.4f;
    // Highest step an agent walks up or down. [Units: wu] [Limit: >= 0]
    float agentMaxClimb = 0.4f;
    // Steepest walkable slope. [Units: degrees] [Limits: 0 <= value < 90]
    float agentMaxSlope = 45.0f;
    // Agents the crowd holds at once; further ones are refused (and fall back to standing still).
    // [Limit: >= 1]
    int maxAgents = 256;
    // Largest agent radius the crowd accepts. [Units: wu] [Limit: > 0]
    float maxAgentRadius = 0.6f;
    // Obstacle avoidance quality: 0 low, 1 medium, 2 good, 3 high. Higher weighs more candidate velocities
    // per agent and step (about 11, 22, 45 and 66 of them). [Limits: 0 <= value <= 3]
    int avoidanceQuality = 1;
};

// The walkable surfaces of the running world, and the crowd of agents walking on them. One per world: the
// last mesh built is NavMesh::current(), which the agents register with.
//
// Queries look a long way sideways (kQueryHalfExtents) but only a little up and down, so a point on one
// floor never snaps to a floor above or below it (floors stand 8 units apart).
class NavMesh {
  public:
    // The mesh of the running world: the last one built that still exists; may be null.
    static NavMesh* current();

    // Half-size of the box searched around a point for the nearest mesh point by destinations and warps.
    static constexpr float kQueryHalfExtents[3] = {40.0f, 2.0f, 40.0f};

    NavMesh();
    ~NavMesh();  // agents still on it fall back to moving without a mesh
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh from walkable triangles in world units, each wound counter-clockwise seen from above
    // (its normal (b - a) x (c - a) points up). Disconnected surfaces (the stacked floors) go into the one
    // mesh. Building again replaces the mesh and carries the agents over at their positions, destinations
    // kept. False with a reason in `error` (the old mesh, if any, stays).
    bool build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const NavMeshSettings& settings, std::string& error);
    // Axis-aligned horizontal rectangles, each given by two opposite corners at one height.
    bool buildFromRects(const std::vector<std::pair<glm::vec3, glm::vec3>>& rects,
                        const NavMeshSettings& settings, std::string& error);
    bool built() const { return crowd_ != nullptr; }
    const NavMeshSettings& settings() const { return settings_; }
    int polygonCount() const;

    // The nearest mesh point within `maxDistance` of `p` (a sphere). False when there is none.
    bool samplePosition(const glm::vec3& p, float maxDistance, glm::vec3& out) const;
    // The nearest mesh point in the query box around `p` (see kQueryHalfExtents).
    bool snap(const glm::vec3& p, glm::vec3& out) const;

    // Advances every agent by `dt` seconds and moves the objects that follow their agents. The game world
    // calls it once per fixed step.
    void update(float dt);
    int agentCount() const;

  private:
    friend class NavMeshAgent;

    // Places `agent` at the mesh point nearest to `p`; its crowd slot, or -1 when no mesh point is near or
    // the crowd is full.
    int addAgent(NavMeshAgent& agent, const glm::vec3& p);
    void removeAgent(int slot);
    // Sends the agent toward `target` (already snapped).
    void moveAgent(int slot, const glm::vec3& target);
    void stopAgent(int slot);
    glm::vec3 agentPosition(int slot) const;
    glm::vec3 agentVelocity(int slot) const;
    void applyParameters(int slot, const NavMeshAgent& agent);
    void release();

    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    // The component owning each crowd slot (null for a free slot).
    std::vector<NavMeshAgent*> slots_;
};
