#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgent;
class NavMeshAgent;
class WorkerPool;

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
    // Longest edge of the mesh's outline before it is split, adding polygons along it; 0 leaves edges
    // whole. A walker's every step finds its next corners across the edges between the polygons of its
    // path and moves across them, so a deck made of a few large polygons (a rectangular deck is one)
    // costs the least per walker and step; paths are straight lines within a polygon either way.
    // [Units: wu] [Limit: >= 0]
    float maxEdgeLength = 0.0f;
    // Agents a surface's crowd makes room for when its first agent arrives. A full crowd doubles its room
    // (its agents carried over, walks kept), so this only sets how often that happens. [Limit: >= 1]
    int agentsPerCrowd = 32;
    // The most agents one surface's crowd grows to; an agent beyond it is refused, and retries with
    // growing pauses. [Limit: >= agentsPerCrowd]
    int maxAgentsPerCrowd = 4096;
    // Largest agent radius the crowd accepts. [Units: wu] [Limit: > 0]
    float maxAgentRadius = 0.6f;
    // Obstacle avoidance quality: 0 low, 1 medium, 2 good, 3 high. Higher weighs more candidate velocities
    // per agent and step (about 6, 22, 45 and 66 of them: low is one ring of five directions around the
    // wanted velocity, the others refine theirs over two or three passes). [Limits: 0 <= value <= 3]
    int avoidanceQuality = 1;
    // How far an agent looks for neighbours and walls to steer around, in its own radii: 6 radii (2.4 wu for
    // the crew) is a little over a second's walk, enough to give way in a corridor between machines
    // without weighing the whole deck. [Units: agent radii] [Limit: > 0]
    float collisionQueryRadii = 6.0f;
    // How far ahead an agent straightens its path by line of sight, in its own radii: 30 radii (12 wu) spans
    // a deck's width, so a path across a floor is a straight line while the check stays short.
    // [Units: agent radii] [Limit: >= 0]
    float pathOptimizationRadii = 30.0f;
    // How many of the game's fixed steps one crowd step covers. The crowds are most of what the simulation
    // costs, and at 2 (25 crowd steps a second, 0.04 s each) a walker at its top speed of 3.5 wu/s moves
    // 0.14 wu a crowd step, a third of its radius: steering, giving way and pushing apart work as at every
    // step, for half the cost. Between crowd steps a walker's object goes on along the velocity of the last
    // one, so it still moves every fixed step, and the agent's own position (what arrival checks read) is
    // the crowd's. 1 steps the crowds every fixed step. [Units: fixed steps] [Limit: >= 1]
    int crowdStepInterval = 2;
    // How often, in crowd steps, a walker checks whether it can see further along its path and cuts the
    // corner short (one ray cast along the deck each time). The walkers take turns, so a crowd spreads the
    // checks over the steps; every 3rd crowd step (0.12 s at 25 crowd steps a second, 0.4 wu at walking
    // speed) straightens a path as well as every step does, at a third of the rays. 1 checks every step.
    // [Units: crowd steps] [Limit: >= 1]
    int pathOptimizationInterval = 3;
    // Side of a cell of the grid a crowd sorts its walkers into to find each one's neighbours. A walker's
    // neighbour query covers a square of twice collisionQueryRadii radii (4.8 wu for the crew); cells of
    // that size mean at most four cells a query, and a deck holds few enough walkers that a coarse cell
    // costs less than visiting many fine ones. Detour's own choice, three agent radii, visits up to 16.
    // [Units: wu] [Limit: > 0]
    float neighbourCellSize = 4.8f;
    // How strongly agents push apart when closer than their radii allow; 2 keeps a waiting queue in single
    // file without jostling. [Units: none, a weight] [Limit: >= 0]
    float separationWeight = 2.0f;
};

// The walkable surfaces of the running world, and the crowds of agents walking on them. One per world: the
// last mesh built is NavMesh::current(), which the agents register with.
//
// Each surface (a set of connected polygons: one floor of the ship) has a crowd of its own, made when its
// first walker arrives and grown as more come, so an agent steers around, and is slowed by, only the agents
// walking on its own floor. An agent at rest (just placed, warped or stopped) is parked: it stands where it
// is, outside its crowd, costing nothing per step, until it is sent walking again.
//
// What a walker costs per step is mostly Detour's: finding its next corners, moving along the surface,
// finding its neighbours. On top of that it weighs candidate velocities (obstacle avoidance) only while a
// neighbour found in the last step is on a course that brings the two within reach of each other in the
// next 2.5 s; walking alone, or behind another at the same pace, it follows its path. The walkers take
// turns looking ahead along their paths for a shorter way (pathOptimizationInterval). The crowds step every
// crowdStepInterval fixed steps (two by default), the walkers' objects every fixed step.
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
    bool built() const { return mesh_ != nullptr; }
    // Where the last mesh came from: built from the surfaces, or the same mesh kept from an earlier build
    // in this process's memory or in the cache file (NavMeshCache).
    enum class Source { Built, Memory, File };
    Source source() const { return source_; }
    // The file a build takes its mesh from when one for the same surfaces and settings is there, and where
    // it leaves the mesh it built (a file in the data directory); empty (the default): memory only.
    void setCacheFile(std::string path) { cacheFile_ = std::move(path); }
    const NavMeshSettings& settings() const { return settings_; }
    int polygonCount() const;
    // Disconnected surfaces of the mesh (each with a crowd of its own once an agent stands on it).
    int surfaceCount() const { return static_cast<int>(crowds_.size()); }
    // Agents walking on surface `surface` (parked ones not counted), and how many its crowd has room for.
    int agentsOnSurface(int surface) const;
    int crowdRoom(int surface) const;
    // The surface of the mesh point nearest to `p` (query box kQueryHalfExtents); -1 when none is near.
    int surfaceAt(const glm::vec3& p) const;

    // The nearest mesh point within `maxDistance` of `p` (a sphere). False when there is none.
    bool samplePosition(const glm::vec3& p, float maxDistance, glm::vec3& out) const;
    // The nearest mesh point in the query box around `p` (see kQueryHalfExtents).
    bool snap(const glm::vec3& p, glm::vec3& out) const;

    // Advances every agent by `dt` seconds and moves the objects that follow their agents. The game world
    // calls it once per fixed step.
    void update(float dt);
    int agentCount() const;
    // How many threads step the surfaces' crowds (the calling one included); 1 steps them one after the
    // other on the calling thread. Any number gives the same walks, step for step. [Limits: 1 to
    // WorkerPool::kMaxThreads] The workers start the first time enough walkers are out to share
    // (kParallelWalkers): until then the process has one thread, and the standard library's shared
    // pointers and allocator skip their atomic operations, which a small ship's whole step is full of.
    void setCrowdThreads(int threads);
    int crowdThreads() const;
    // Walks asked of the crowds so far (each one a path search).
    long long pathRequests() const { return pathRequests_; }

  private:
    friend class NavMeshAgent;

    // Places `agent`, parked, at the mesh point nearest to `p`; its handle, or -1 when no mesh point is near.
    int addAgent(NavMeshAgent& agent, const glm::vec3& p);
    // Puts a parked agent into its surface's crowd, where it stands; false when that crowd cannot grow.
    bool unpark(int handle);
    // Takes a walker out of its crowd where it stands.
    void park(int handle);
    bool parked(int handle) const;
    void removeAgent(int handle);
    // Sends the agent toward `target` (already snapped).
    void moveAgent(int handle, const glm::vec3& target);
    void stopAgent(int handle);
    glm::vec3 agentPosition(int handle) const;
    glm::vec3 agentVelocity(int handle) const;
    void applyParameters(int handle, const NavMeshAgent& agent);
    void release();
    // Recast's part of a build: the surfaces to Detour's mesh data.
    static bool buildData(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                          const NavMeshSettings& s, std::vector<unsigned char>& out, std::string& error);
    // Makes the mesh of `data` the current one, carrying the agents over.
    bool install(const std::vector<unsigned char>& data, const NavMeshSettings& s, std::string& error);

    // One surface's crowd: its slots hold agent handles (-1 free).
    struct Crowd {
        dtCrowd* crowd = nullptr;
        std::vector<int> slots;
        int agents = 0;
    };
    // Where an agent is: its surface and slot in that surface's crowd (-1 while parked at `at`).
    struct Handle {
        NavMeshAgent* agent = nullptr;
        int surface = -1;
        int slot = -1;
        glm::vec3 at{0.0f};
        // Where a walking agent is and how fast it goes, copied out of its crowd after each step by the
        // thread that stepped it: everything else reads these, from one compact array, instead of the
        // crowd's agents, which another core has just written (a cache miss per agent and read).
        glm::vec3 pos{0.0f};
        glm::vec3 vel{0.0f};
    };
    // Copies a walking agent's position and velocity out of its crowd into its handle.
    void copyOut(Handle& h, const dtCrowdAgent& a) const;
    dtCrowd* makeCrowd(int room) const;
    // One crowd's step: its agents' parameters and steering choices, then Detour's update. Touches only
    // that crowd and its own agents' handles, so crowds step on different threads at once.
    void stepCrowd(Crowd& c, float dt);
    // Doubles the room of a full crowd, carrying its agents over; false at maxAgentsPerCrowd.
    bool grow(int surface);
    void findSurfaces();
    const dtCrowdAgent* crowdAgent(int handle) const;
    dtCrowdAgent* editableAgent(int handle);

    NavMeshSettings settings_;
    std::string cacheFile_;
    Source source_ = Source::Built;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    // The surface of every polygon of the mesh (by polygon index), and one crowd per surface.
    std::vector<int> polySurface_;
    std::vector<Crowd> crowds_;
    std::vector<Handle> handles_;
    std::vector<int> freeHandles_;
    bool fullLogged_ = false;
    // The last point snap() gave and its polygon (a Detour reference; 0: none since the mesh changed), so
    // walking to it needs no second search.
    mutable glm::vec3 lastSnap_{0.0f};
    mutable unsigned lastSnapRef_ = 0;
    long long pathRequests_ = 0;
    // Crowd steps taken, to take turns at the path checks.
    unsigned step_ = 0;
    // Fixed steps since the last crowd step, and the time they covered, which the next crowd step walks.
    int sinceCrowdStep_ = 0;
    float pendingDt_ = 0.0f;
    // The threads that step the crowds (none: one thread), and the crowds with walkers this step.
    std::unique_ptr<WorkerPool> pool_;
    int crowdThreads_ = 1;
    std::vector<Crowd*> busy_;
};
