#include "platform/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "platform/Log.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshCache.h"
#include "platform/WorkerPool.h"

namespace {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed over as packed floats");

// The mesh whose build succeeded last; it turns null when that mesh is destroyed, and no earlier
// one takes its place.
NavMesh* g_current = nullptr;

// Fewer walkers than this over the whole ship step on one thread: handing out the crowds would cost more
// than their steps (a walker's step is a few microseconds). [Units: walking agents]
constexpr int kParallelWalkers = 24;

constexpr int kMaxQueryNodes = 2048;
constexpr unsigned short kWalkFlag = 1;
// Largest grid (cells per side) a build accepts; beyond it the cell size is too fine for the area.
constexpr int kMaxGridSide = 8192;

const dtQueryFilter& walkFilter() {
    static const dtQueryFilter filter;  // every polygon with a flag set, all at cost 1
    return filter;
}

bool nearest(const dtNavMeshQuery* q, const glm::vec3& p, const float* halfExtents, glm::vec3& out,
             dtPolyRef* refOut = nullptr) {
    if (!q) return false;
    dtPolyRef ref = 0;
    float pt[3];
    // Detour reports success with a zero reference when no polygon lies in the search box, so both
    // are checked. `out` and `refOut` are written only when a polygon was found.
    if (dtStatusFailed(q->findNearestPoly(&p.x, halfExtents, &walkFilter(), &ref, pt)) || ref == 0)
        return false;
    out = glm::vec3(pt[0], pt[1], pt[2]);
    if (refOut) *refOut = ref;
    return true;
}

// The intermediate Recast results of one build, freed together.
struct RecastParts {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // This runs on every early return of build(). The Recast free functions accept null, so a set
    // that was only partly allocated is freed as well.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
    bool allocated() const { return solid && compact && contours && poly && detail; }
};

std::string checkSettings(const NavMeshSettings& s) {
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and height must be positive";
    if (!(s.agentHeight > 0) || !(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0))
        return "agent height must be positive, radius and climb not negative";
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return "agent slope must lie in [0, 90) degrees";
    if (s.agentsPerCrowd < 1 || s.maxAgentsPerCrowd < s.agentsPerCrowd || !(s.maxAgentRadius > 0))
        return "the crowd needs room for an agent";
    if (!(s.collisionQueryRadii > 0) || !(s.pathOptimizationRadii >= 0) || !(s.separationWeight >= 0))
        return "steering ranges must be positive and the separation weight not negative";
    if (!(s.maxEdgeLength >= 0)) return "the longest edge must not be negative";
    if (s.pathOptimizationInterval < 1 || s.crowdStepInterval < 1 || !(s.neighbourCellSize > 0))
        return "the path check and crowd step intervals must be at least one step and the neighbour cell positive";
    if (s.avoidanceQuality < 0 || s.avoidanceQuality > 3) return "avoidance quality must lie in [0, 3]";
    return {};
}

void setAvoidancePresets(dtCrowd& crowd) {
    // Low, medium, good and high quality: more divisions, rings and depth weigh more candidate velocities.
    // Low is a single ring in a single pass, for open decks where a walker only steps round another.
    const int presets[4][3] = {{5, 1, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p;
        std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = static_cast<unsigned char>(presets[i][0]);
        p.adaptiveRings = static_cast<unsigned char>(presets[i][1]);
        p.adaptiveDepth = static_cast<unsigned char>(presets[i][2]);
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

// How far ahead a walker looks for a neighbour coming too near: Detour's own horizon for weighing
// velocities, so a walker starts steering round another as soon as Detour would. [Units: s]
constexpr float kCourseHorizon = 2.5f;
// Two walkers' courses cross when their centres would come closer than their radii together, widened by
// this share of them so one brushing past another still gives way. [Units: share of the radii]
constexpr float kCourseMargin = 0.5f;

// Whether any neighbour of `ag` found in the last step would come within reach of it in the horizon, both
// keeping their velocities (the walker its wanted one, the neighbour the one it has).
bool onCollisionCourse(dtCrowd& crowd, const dtCrowdAgent& ag) {
    for (int j = 0; j < ag.nneis; ++j) {
        const dtCrowdAgent* nei = crowd.getAgent(ag.neis[j].idx);
        if (!nei || !nei->active) continue;
        const float dx = nei->npos[0] - ag.npos[0], dz = nei->npos[2] - ag.npos[2];
        const float wx = nei->vel[0] - ag.dvel[0], wz = nei->vel[2] - ag.dvel[2];
        const float ww = wx * wx + wz * wz;
        const float t = ww > 1e-6f ? std::clamp(-(dx * wx + dz * wz) / ww, 0.0f, kCourseHorizon) : 0.0f;
        const float cx = dx + wx * t, cz = dz + wz * t;
        const float reach = (ag.params.radius + nei->params.radius) * (1.0f + kCourseMargin);
        if (cx * cx + cz * cz < reach * reach) return true;
    }
    return false;
}

}  // namespace

NavMesh* NavMesh::current() {
    return g_current;
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    // The agents are told before release() empties handles_, since afterwards nothing here would
    // know them.
    for (Handle& h : handles_)
        if (h.agent) h.agent->meshGone();
    release();
    if (g_current == this) g_current = nullptr;
}

void NavMesh::release() {
    for (Crowd& c : crowds_) dtFreeCrowd(c.crowd);
    crowds_.clear();
    handles_.clear();
    freeHandles_.clear();
    polySurface_.clear();
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    lastSnapRef_ = 0;
}

bool NavMesh::buildFromRects(const std::vector<std::pair<glm::vec3, glm::vec3>>& rects,
                             const NavMeshSettings& settings, std::string& error) {
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    verts.reserve(rects.size() * 4);
    tris.reserve(rects.size() * 6);
    for (const auto& [a, b] : rects) {
        // The two corners may come in either order, and the rectangle lies flat at the height of
        // `a`; b.y is not read. Corners (4, 1, 6) and (0, 9, 2) give x from 0 to 4 and z from 2 to
        // 6 at height 1.
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z);
        const float y = a.y;
        // Indices count from this rectangle's first vertex: the second rectangle has base 4 and
        // the triangles 4, 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(verts.size());
        verts.insert(verts.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
        // (b - a) x (c - a) points up for (x0,z0) -> (x0,z1) -> (x1,z1).
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return build(verts, tris, settings, error);
}

bool NavMesh::build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                    const NavMeshSettings& s, std::string& error) {
    error = checkSettings(s);
    if (!error.empty()) return false;
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0) {
        error = "no triangles to build from";
        return false;
    }
    const int nverts = static_cast<int>(vertices.size());
    for (int i : triangles)
        if (i < 0 || i >= nverts) {
            error = "triangle index " + std::to_string(i) + " out of range";
            return false;
        }
    // The same surfaces and settings always give the same mesh: taken from the process's memory, else
    // from the cache file, else built (and then kept in both).
    const uint64_t key = NavMeshCache::key(vertices, triangles, s);
    std::vector<unsigned char> data;
    if (NavMeshCache::fromMemory(key, data)) {
        source_ = Source::Memory;
    } else if (!cacheFile_.empty() && NavMeshCache::fromFile(cacheFile_, key, data)) {
        source_ = Source::File;
        NavMeshCache::keep(key, data);
    } else {
        if (!buildData(vertices, triangles, s, data, error)) return false;
        source_ = Source::Built;
        NavMeshCache::keep(key, data);
        if (!cacheFile_.empty()) NavMeshCache::toFile(cacheFile_, key, data);
    }
    if (install(data, s, error)) return true;
    if (source_ == Source::Built) return false;
    // Data that reads back whole but that Detour refuses (made by another version): built anew.
    NavMeshCache::forget();
    if (!buildData(vertices, triangles, s, data, error)) return false;
    source_ = Source::Built;
    NavMeshCache::keep(key, data);
    if (!cacheFile_.empty()) NavMeshCache::toFile(cacheFile_, key, data);
    return install(data, s, error);
}

bool NavMesh::buildData(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                        const NavMeshSettings& s, std::vector<unsigned char>& out, std::string& error) {
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(triangles.size() / 3);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = 1.0f * s.cellHeight;
    rcCalcBounds(&vertices[0].x, nverts, cfg.bmin, cfg.bmax);
    // Head room above the highest surface, so it is rasterised with its clearance.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1 || cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        error = "grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells is out of range (cell size too small or surfaces degenerate)";
        return false;
    }

    rcContext ctx(false);
    RecastParts parts;
    if (!parts.allocated()) {
        error = "out of memory";
        return false;
    }
    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return false;
    }
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &vertices[0].x, nverts, triangles.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, &vertices[0].x, nverts, triangles.data(), areas.data(), ntris,
                              *parts.solid, cfg.walkableClimb)) {
        error = "could not rasterise the triangles";
        return false;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid,
                                   *parts.compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) ||
        !rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours) ||
        !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.poly) ||
        !rcBuildPolyMeshDetail(&ctx, *parts.poly, *parts.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *parts.detail)) {
        error = "the surfaces could not be turned into polygons";
        return false;
    }
    if (parts.poly->npolys == 0) {
        error = "no walkable surface (surfaces too small for the agent radius, or facing down)";
        return false;
    }
    for (int i = 0; i < parts.poly->npolys; ++i)
        parts.poly->flags[i] = parts.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = parts.poly->verts;
    params.vertCount = parts.poly->nverts;
    params.polys = parts.poly->polys;
    params.polyAreas = parts.poly->areas;
    params.polyFlags = parts.poly->flags;
    params.polyCount = parts.poly->npolys;
    params.nvp = parts.poly->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, parts.poly->bmin);
    rcVcopy(params.bmax, parts.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not create the navigation data (too many vertices for one tile?)";
        return false;
    }
    out.assign(data, data + dataSize);
    dtFree(data);
    return true;
}

bool NavMesh::install(const std::vector<unsigned char>& bytes, const NavMeshSettings& s, std::string& error) {
    // The mesh takes its own copy: Detour writes its links into the data it is given.
    const int dataSize = static_cast<int>(bytes.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!data) {
        error = "out of memory";
        return false;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    bool ok = mesh && query;
    if (ok && dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) ok = false;
    if (!ok) dtFree(data);  // the mesh owns the data only once its init succeeded
    ok = ok && dtStatusSucceed(query->init(mesh, kMaxQueryNodes));
    if (!ok) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        error = "could not set up the navigation mesh";
        return false;
    }

    // Carry the agents over: where they stand and where they are going.
    struct Carried {
        NavMeshAgent* agent;
        glm::vec3 position;
    };
    std::vector<Carried> carried;
    for (int i = 0; i < static_cast<int>(handles_.size()); ++i)
        if (handles_[i].agent) carried.push_back({handles_[i].agent, agentPosition(i)});
    release();
    mesh_ = mesh;
    query_ = query;
    lastSnapRef_ = 0;
    settings_ = s;
    findSurfaces();
    g_current = this;
    for (const Carried& c : carried) c.agent->moveToSlot(addAgent(*c.agent, c.position));
    return true;
}

// Numbers the connected groups of polygons by flood fill. If polygons 0, 1 and 2 are joined, and 3
// and 4 are joined, polySurface_ becomes 0, 0, 0, 1, 1 and there are two crowds.
void NavMesh::findSurfaces() {
    // One tile holds the whole mesh: polygons meet through their internal edges only.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    const int n = tile && tile->header ? tile->header->polyCount : 0;
    polySurface_.assign(static_cast<std::size_t>(n), -1);
    int surfaces = 0;
    std::vector<int> stack;
    for (int start = 0; start < n; ++start) {
        if (polySurface_[start] >= 0) continue;
        polySurface_[start] = surfaces;
        stack.push_back(start);
        while (!stack.empty()) {
            const dtPoly& poly = tile->polys[stack.back()];
            stack.pop_back();
            for (int j = 0; j < poly.vertCount; ++j) {
                const unsigned short nei = poly.neis[j];
                // A neighbour is stored as its index plus one, so 5 means polygon 4 and 0 means an
                // open edge. Values with the external bit are tile borders, not polygon indices.
                if (nei == 0 || (nei & DT_EXT_LINK)) continue;
                const int k = nei - 1;
                if (k < n && polySurface_[k] < 0) {
                    // Marked when pushed, not when popped, so a polygon reached over several edges
                    // enters the stack only once.
                    polySurface_[k] = surfaces;
                    stack.push_back(k);
                }
            }
        }
        ++surfaces;
    }
    // The crowds start without a Detour crowd and with no slots; the first walker on a surface
    // makes unpark() call grow().
    crowds_.assign(static_cast<std::size_t>(surfaces), Crowd{});
}

dtCrowd* NavMesh::makeCrowd(int room) const {
    dtCrowd* crowd = dtAllocCrowd();
    // Detour sizes its neighbour grid's cells at three times the radius it is given (and its search for
    // where an agent stands at twice it across, 1.5 times it up and down: well inside the 8 units between
    // floors), so the radius handed over is the one that gives cells of neighbourCellSize.
    const float gridRadius = std::max(settings_.maxAgentRadius, settings_.neighbourCellSize / 3.0f);
    if (!crowd || !crowd->init(room, gridRadius, mesh_)) {
        dtFreeCrowd(crowd);
        return nullptr;
    }
    setAvoidancePresets(*crowd);
    return crowd;
}

// Replaces a surface's crowd with a larger one, since a Detour crowd has a fixed size. Room
// doubles up to the limit: with agentsPerCrowd 8 and maxAgentsPerCrowd 20 it goes 0, 8, 16, 20,
// and the next call returns false. If the new crowd cannot be made, the old one stays in use
// unchanged.
bool NavMesh::grow(int surface) {
    Crowd& c = crowds_[static_cast<std::size_t>(surface)];
    const int room = static_cast<int>(c.slots.size());
    if (room >= settings_.maxAgentsPerCrowd) return false;
    const int bigger = std::min(settings_.maxAgentsPerCrowd, std::max(settings_.agentsPerCrowd, room * 2));
    dtCrowd* crowd = makeCrowd(bigger);
    if (!crowd) return false;
    std::vector<int> slots(static_cast<std::size_t>(bigger), -1);
    // The agents move over in slot order, each where it stands, with its velocity and its walk.
    for (int i = 0; i < room; ++i) {
        const int h = c.slots[static_cast<std::size_t>(i)];
        if (h < 0) continue;
        const dtCrowdAgent* old = c.crowd->getAgent(i);
        const int slot = crowd->addAgent(old->npos, &old->params);
        dtCrowdAgent* ag = crowd->getEditableAgent(slot);
        dtVcopy(ag->vel, old->vel);
        // The path itself is not copied: the new crowd plans it again from the same target. The
        // polygon reference stays good because both crowds use the same mesh.
        if (old->targetState != DT_CROWDAGENT_TARGET_NONE && old->targetRef)
            crowd->requestMoveTarget(slot, old->targetRef, old->targetPos);
        slots[static_cast<std::size_t>(slot)] = h;
        // Handles keep their numbers and only the slot behind them changes, so agents need not be
        // told.
        handles_[static_cast<std::size_t>(h)].slot = slot;
    }
    dtFreeCrowd(c.crowd);
    c.crowd = crowd;
    c.slots = std::move(slots);
    return true;
}

// Gives the surface of the polygon nearest to the point, or -1 when none lies within
// kQueryHalfExtents or nothing is built.
int NavMesh::surfaceAt(const glm::vec3& p) const {
    dtPolyRef ref = 0;
    glm::vec3 at;
    if (!nearest(query_, p, kQueryHalfExtents, at, &ref)) return -1;
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    return poly < polySurface_.size() ? polySurface_[poly] : -1;
}

// Counts walking agents only; parked ones hold no slot and are left out. An unknown surface gives
// 0.
int NavMesh::agentsOnSurface(int surface) const {
    if (surface < 0 || surface >= surfaceCount()) return 0;
    return crowds_[static_cast<std::size_t>(surface)].agents;
}

int NavMesh::crowdRoom(int surface) const {
    if (surface < 0 || surface >= surfaceCount()) return 0;
    return static_cast<int>(crowds_[static_cast<std::size_t>(surface)].slots.size());
}

// Only for a walking agent: a parked one has slot -1, and its surface may not have a crowd yet.
// editableAgent() has the same rule.
const dtCrowdAgent* NavMesh::crowdAgent(int handle) const {
    const Handle& h = handles_[static_cast<std::size_t>(handle)];
    return crowds_[static_cast<std::size_t>(h.surface)].crowd->getAgent(h.slot);
}

dtCrowdAgent* NavMesh::editableAgent(int handle) {
    const Handle& h = handles_[static_cast<std::size_t>(handle)];
    return crowds_[static_cast<std::size_t>(h.surface)].crowd->getEditableAgent(h.slot);
}

int NavMesh::polygonCount() const {
    if (!mesh_) return 0;
    // The const pointer picks Detour's public getTile; the overload for a non-const mesh is
    // private.
    const dtNavMesh* m = mesh_;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

bool NavMesh::samplePosition(const glm::vec3& p, float maxDistance, glm::vec3& out) const {
    if (!query_ || !(maxDistance >= 0)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    glm::vec3 found;
    if (!nearest(query_, p, ext, found)) return false;
    // The search box is a cube; the answer must lie in the sphere.
    if (glm::distance(found, p) > maxDistance + 1e-4f) return false;
    out = found;
    return true;
}

static_assert(sizeof(dtPolyRef) == sizeof(unsigned), "the last snap keeps its polygon reference as an unsigned");

bool NavMesh::snap(const glm::vec3& p, glm::vec3& out) const {
    dtPolyRef ref = 0;
    if (!nearest(query_, p, kQueryHalfExtents, out, &ref)) return false;
    lastSnap_ = out;
    lastSnapRef_ = ref;
    return true;
}

namespace {
// Sets only what comes from the agent itself, so it serves both a new walker and a change to a
// present one. The crowd was set up for maxAgentRadius, hence the cap, and both ranges follow the
// capped radius: radius 2 capped to 1 with 8 query radii gives a range of 8, not 16.
void fillParams(dtCrowdAgentParams& ap, const NavMeshAgent& agent, const NavMeshSettings& s) {
    ap.radius = std::min(agent.radius, s.maxAgentRadius);
    ap.height = agent.height;
    ap.maxAcceleration = agent.acceleration;
    ap.maxSpeed = agent.speed;
    ap.collisionQueryRange = ap.radius * s.collisionQueryRadii;
    ap.pathOptimizationRange = ap.radius * s.pathOptimizationRadii;
}
}  // namespace

// Registers the agent as parked at the nearest point of the mesh, and returns -1 when there is no
// mesh or no polygon near. The surface is fixed here and not looked up again as the agent walks.
// The handle keeps a plain pointer, so the agent must be removed before it is destroyed.
int NavMesh::addAgent(NavMeshAgent& agent, const glm::vec3& p) {
    if (!mesh_) return -1;
    glm::vec3 at;
    dtPolyRef ref = 0;
    if (!nearest(query_, p, kQueryHalfExtents, at, &ref)) return -1;
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    if (poly >= polySurface_.size()) return -1;
    int handle;
    if (!freeHandles_.empty()) {
        handle = freeHandles_.back();
        freeHandles_.pop_back();
    } else {
        handle = static_cast<int>(handles_.size());
        handles_.emplace_back();
    }
    handles_[static_cast<std::size_t>(handle)] = Handle{&agent, polySurface_[poly], -1, at};
    return handle;
}

// The handle is used as an index without a check, here and in the other calls that take one,
// except removeAgent(). The -1 that addAgent() may return must not be passed in.
bool NavMesh::parked(int handle) const {
    return handles_[static_cast<std::size_t>(handle)].slot < 0;
}

bool NavMesh::unpark(int handle) {
    Handle& h = handles_[static_cast<std::size_t>(handle)];
    if (h.slot >= 0) return true;
    Crowd& c = crowds_[static_cast<std::size_t>(h.surface)];
    if (c.agents == static_cast<int>(c.slots.size()) && !grow(h.surface)) {
        if (!fullLogged_) {
            fullLogged_ = true;
            Log::error("navigation: the crowd of surface " + std::to_string(h.surface) + " is full at " +
                       std::to_string(c.slots.size()) + " walking agents; further walkers wait");
        }
        return false;
    }
    const NavMeshAgent& agent = *h.agent;
    dtCrowdAgentParams ap;
    std::memset(&ap, 0, sizeof(ap));
    fillParams(ap, agent, settings_);
    ap.separationWeight = settings_.separationWeight;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ap.obstacleAvoidanceType = static_cast<unsigned char>(settings_.avoidanceQuality);
    ap.queryFilterType = 0;
    const int slot = c.crowd->addAgent(&h.at.x, &ap);
    if (slot < 0) return false;
    h.slot = slot;
    c.slots[static_cast<std::size_t>(slot)] = handle;
    ++c.agents;
    copyOut(h, *c.crowd->getAgent(slot));
    h.agent->appliedSpeed_ = agent.speed;
    h.agent->appliedAcceleration_ = agent.acceleration;
    h.agent->appliedRadius_ = agent.radius;
    h.agent->appliedHeight_ = agent.height;
    return true;
}

// Takes the agent out of its crowd, which frees the slot for another walker and drops its velocity
// and target. The crowd no longer sees it, so walkers do not steer around it. Parking a parked
// agent does nothing.
void NavMesh::park(int handle) {
    Handle& h = handles_[static_cast<std::size_t>(handle)];
    if (h.slot < 0) return;
    Crowd& c = crowds_[static_cast<std::size_t>(h.surface)];
    const float* p = c.crowd->getAgent(h.slot)->npos;
    // The position must be read before removeAgent gives up the slot; from here on `at` is where
    // the agent stands.
    h.at = glm::vec3(p[0], p[1], p[2]);
    c.crowd->removeAgent(h.slot);
    c.slots[static_cast<std::size_t>(h.slot)] = -1;
    --c.agents;
    h.slot = -1;
}

void NavMesh::applyParameters(int handle, const NavMeshAgent& agent) {
    const Handle& h = handles_[static_cast<std::size_t>(handle)];
    if (h.slot < 0) return;  // a parked agent takes its parameters when it walks again
    dtCrowd* crowd = crowds_[static_cast<std::size_t>(h.surface)].crowd;
    // Starts from the present parameters, so that the update flags, separation weight and
    // avoidance type survive the change.
    dtCrowdAgentParams ap = crowd->getAgent(h.slot)->params;
    fillParams(ap, agent, settings_);
    crowd->updateAgentParameters(h.slot, &ap);
}

void NavMesh::removeAgent(int handle) {
    if (!mesh_ || handle < 0 || handle >= static_cast<int>(handles_.size())) return;
    Handle& h = handles_[static_cast<std::size_t>(handle)];
    // A second removal of the same handle stops here. Otherwise the handle would enter the free
    // list twice and later be given to two agents.
    if (!h.agent) return;
    // Parking comes first because it needs the surface and slot that the next line wipes.
    park(handle);
    h = Handle{};
    freeHandles_.push_back(handle);
}

void NavMesh::moveAgent(int handle, const glm::vec3& target) {
    dtPolyRef ref = 0;
    glm::vec3 at = target;
    // A destination is snapped just before it is walked to; its polygon is known then.
    if (lastSnapRef_ != 0 && target == lastSnap_)
        ref = lastSnapRef_;
    else if (!nearest(query_, target, kQueryHalfExtents, at, &ref))
        return;
    if (!unpark(handle)) return;
    const Handle& h = handles_[static_cast<std::size_t>(handle)];
    crowds_[static_cast<std::size_t>(h.surface)].crowd->requestMoveTarget(h.slot, ref, &at.x);
    ++pathRequests_;
}

void NavMesh::stopAgent(int handle) {
    Handle& h = handles_[static_cast<std::size_t>(handle)];
    if (h.slot < 0) return;
    park(handle);
    // Between crowd steps the object has gone on past the agent; it stands where the agent stands.
    if (h.agent) h.agent->followAgent(h.at);
}

void NavMesh::copyOut(Handle& h, const dtCrowdAgent& a) const {
    h.pos = glm::vec3(a.npos[0], a.npos[1], a.npos[2]);
    h.vel = glm::vec3(a.vel[0], a.vel[1], a.vel[2]);
}

glm::vec3 NavMesh::agentPosition(int handle) const {
    const Handle& h = handles_[static_cast<std::size_t>(handle)];
    return h.slot < 0 ? h.at : h.pos;
}

glm::vec3 NavMesh::agentVelocity(int handle) const {
    const Handle& h = handles_[static_cast<std::size_t>(handle)];
    return h.slot < 0 ? glm::vec3(0.0f) : h.vel;
}

void NavMesh::setCrowdThreads(int threads) {
    threads = std::clamp(threads, 1, WorkerPool::kMaxThreads);
    if (threads == crowdThreads_) return;
    crowdThreads_ = threads;
    pool_.reset();
}

int NavMesh::crowdThreads() const {
    return crowdThreads_;
}

void NavMesh::stepCrowd(Crowd& c, float dt) {
    const int n = static_cast<int>(c.slots.size());
    for (int i = 0; i < n; ++i) {
        const int h = c.slots[static_cast<std::size_t>(i)];
        if (h < 0) continue;
        // Weighing candidate velocities is the dearest part of the crowd update and only matters when
        // another agent is in the way: an agent none of whose neighbours of last step would come near it
        // on their present courses walks its path this step without it (walls are kept by the path
        // corridor either way).
        dtCrowdAgent* ag = c.crowd->getEditableAgent(i);
        if (onCollisionCourse(*c.crowd, *ag))
            ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        else
            ag->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        // The walkers take turns looking further along their paths, by handle.
        if ((step_ + static_cast<unsigned>(h)) % static_cast<unsigned>(settings_.pathOptimizationInterval) == 0)
            ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        else
            ag->params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
    }
    c.crowd->update(dt, nullptr);
    for (int i = 0; i < n; ++i) {
        const int h = c.slots[static_cast<std::size_t>(i)];
        if (h >= 0) copyOut(handles_[static_cast<std::size_t>(h)], *c.crowd->getAgent(i));
    }
}

void NavMesh::update(float dt) {
    // The crowds step once every crowdStepInterval fixed steps, over the time since their last step; in
    // between, the walkers' objects go on along their last velocity.
    pendingDt_ += dt;
    if (++sinceCrowdStep_ < settings_.crowdStepInterval) {
        for (Handle& h : handles_)
            if (h.agent && h.slot >= 0) h.agent->followAgent(h.pos + h.vel * pendingDt_);
        return;
    }
    dt = pendingDt_;
    pendingDt_ = 0.0f;
    sinceCrowdStep_ = 0;
    // Each surface's crowd touches only its own agents (and reads the mesh, which nothing changes here),
    // so the crowds step side by side; everything they produce stays in their own agents until the
    // objects follow below, in handle order, on this thread. The outcome is the same with any number of
    // threads.
    // A walker's speed, acceleration or size changed by the game since the last step goes to its crowd
    // first, here: the objects belong to this thread, and the workers then read only their crowds.
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        const Handle& h = handles_[i];
        NavMeshAgent* a = h.agent;
        if (!a || h.slot < 0) continue;
        if (a->speed != a->appliedSpeed_ || a->acceleration != a->appliedAcceleration_ ||
            a->radius != a->appliedRadius_ || a->height != a->appliedHeight_) {
            applyParameters(static_cast<int>(i), *a);
            a->appliedSpeed_ = a->speed;
            a->appliedAcceleration_ = a->acceleration;
            a->appliedRadius_ = a->radius;
            a->appliedHeight_ = a->height;
        }
    }
    busy_.clear();
    int walkers = 0;
    for (Crowd& c : crowds_)
        if (c.agents > 0) {
            busy_.push_back(&c);
            walkers += c.agents;
        }
    const bool share = crowdThreads_ > 1 && busy_.size() > 1 && walkers >= kParallelWalkers;
    if (share && !pool_) pool_ = std::make_unique<WorkerPool>(crowdThreads_);
    if (share)
        pool_->run(static_cast<int>(busy_.size()), [this, dt](int i) { stepCrowd(*busy_[static_cast<std::size_t>(i)], dt); });
    else
        for (Crowd* c : busy_) stepCrowd(*c, dt);
    ++step_;
    // The walkers' objects follow once every crowd has moved, in handle order (parked ones stand still).
    for (Handle& h : handles_)
        if (h.agent && h.slot >= 0) h.agent->followAgent(h.pos);
}

// Counts parked and walking agents alike; freed handles have no agent and are skipped.
int NavMesh::agentCount() const {
    return static_cast<int>(
        std::count_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.agent != nullptr; }));
}
