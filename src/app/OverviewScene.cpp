/*
 * Draws the whole ship from far off, out of flat quads and boxes. Each draw stores the renderer,
 * time and frame for its helpers, lays down the floors, then walks the object tree from every
 * root, adding up positions. An object whose mesh names a known model is drawn as a figure when
 * skinned and as a machine otherwise. Lift rides carry over between frames: a jump in height since
 * the previous frame starts one, so the frame number has to rise by one per draw.
 */
#include "app/OverviewScene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "app/FloorThemes.h"
#include "machines/Machine.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace {
constexpr float kRideSeconds = 1.2f;
constexpr float kWallH = 3.2f;
const Color kCrewBody{0.18f, 0.5f, 0.78f, 1}, kCrewAccent{0.95f, 0.69f, 0.12f, 1};
const Color kRaiderBody{0.55f, 0.1f, 0.1f, 1}, kRaiderAccent{0.85f, 0.82f, 0.75f, 1};

Color scaled(Color c, float k) {
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

// A model in boxes: each piece keeps its place, size and paint; round pieces become boxes, which at the
// overview's distance read the same and cost a fraction of the triangles.
void boxes(Render3D& r3, const std::vector<PrimitiveConfig>& model, const glm::mat4& place, Color body,
           Color accent, float shade = 1.0f) {
    for (const PrimitiveConfig& p : model) {
        Color c = p.paint == PrimitivePaint::Body ? body : p.paint == PrimitivePaint::Accent ? accent : p.color;
        if (shade != 1.0f) c = scaled(c, shade);
        glm::vec3 size = p.size;
        // A box as wide as a round piece would look too bulky, so its width and depth shrink to
        // 0.8; the height stays.
        if (p.shape != PrimitiveShape::Box) size *= glm::vec3(0.8f, 1.0f, 0.8f);
        r3.shape(Render3D::Shape::Box, glm::scale(glm::translate(place, p.pos), size), c);
    }
}
}  // namespace

// The table points into config and silhouettes_ rather than copying models, so config must outlive
// the scene and its template lists must not change. Where names clash, a machine wins over crew
// and crew over enemies, because try_emplace leaves an existing entry alone.
OverviewScene::OverviewScene(const WorldConfig& config)
    : config_(config), silhouettes_(config.templates.crew) {
    for (const auto& m : config.templates.machines) models_[m.name] = ModelRef{&m.model, false, m.machineType};
    for (const auto& h : config.templates.crew) models_.try_emplace(h.name, ModelRef{&silhouettes_.model(h), false});
    for (const auto& h : config.templates.enemies) models_.try_emplace(h.name, ModelRef{&h.model, true});
    for (std::size_t k = 0; k < config.floors.size(); ++k) labels_.push_back(std::to_string(k) + "F");
    if (!config.floors.empty()) {
        const FloorConfig& f0 = config.floors.front();
        shaftX_ = f0.position.x + f0.exit.x + 2.0f;
        shaftZ_ = f0.position.z + f0.exit.z;
    }
    rides_.reserve(256);
}

// Floors with an index below `bought` are drawn in full. The others get only a deck, front edge
// and trim at 0.35 brightness, which leaves them open at the back.
void OverviewScene::floors(int bought) {
    Render3D& r3 = *r3_;
    const int n = static_cast<int>(config_.floors.size());
    for (int k = 0; k < n; ++k) {
        const FloorConfig& f = config_.floors[static_cast<std::size_t>(k)];
        const FloorTheme& th = floorTheme(k);
        const bool owned = k < bought;
        const float dim = owned ? 1.0f : 0.35f;
        for (const WalkRectConfig& w : f.walkable) {
            // The two corners may be given in any order; after min and max, lo.z is the front edge
            // and hi.z the back.
            const glm::vec3 lo = f.position + glm::min(w.pos1, w.pos2), hi = f.position + glm::max(w.pos1, w.pos2);
            // The deck as one slab, its front edge in the trim colour.
            r3.setLayer(Render3D::Layer::Ground);
            r3.quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, scaled(th.deck, dim));
            r3.quad({lo.x, lo.y - 0.7f, lo.z}, {hi.x, lo.y - 0.7f, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z},
                    scaled(th.wall, 0.6f * dim));
            // The trim sits 0.01 in front of the edge face, so the two do not share a plane and
            // compete for the same pixels.
            r3.quad({lo.x, lo.y - 0.06f, lo.z - 0.01f}, {hi.x, lo.y - 0.06f, lo.z - 0.01f},
                    {hi.x, lo.y + 0.04f, lo.z - 0.01f}, {lo.x, lo.y + 0.04f, lo.z - 0.01f}, scaled(th.trim, dim));
            if (!owned) continue;
            // The back wall, the room's colour at a glance, with a row of lamps.
            r3.quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y + kWallH, hi.z}, {lo.x, lo.y + kWallH, hi.z},
                    scaled(th.wall, 0.55f * dim));
            r3.quad({lo.x, lo.y + kWallH - 0.3f, hi.z - 0.02f}, {hi.x, lo.y + kWallH - 0.3f, hi.z - 0.02f},
                    {hi.x, lo.y + kWallH, hi.z - 0.02f}, {lo.x, lo.y + kWallH, hi.z - 0.02f}, scaled(th.trim, dim));
            r3.setLayer(Render3D::Layer::Solid);
            // Lamps start 6 in from the left, repeat every 12 and stop 3 short of the right end: a
            // deck 30 wide gets them at 6 and 18.
            for (float x = lo.x + 6; x < hi.x - 3; x += 12)
                r3.shape(Render3D::Shape::Box, {x, lo.y + kWallH - 0.8f, hi.z - 0.3f}, {1.2f, 0.4f, 0.4f}, th.lamp);
        }
    }
    // The lift shaft by the hatches, from 0F to the top floor.
    if (n > 0) {
        r3.setLayer(Render3D::Layer::Solid);
        const float y0 = config_.floors.front().position.y, y1 = config_.floors.back().position.y + kWallH;
        const Color rail{0.55f, 0.6f, 0.7f, 1};
        for (float dz : {-1.6f, 1.6f})
            r3.shape(Render3D::Shape::Box, {shaftX_, (y0 + y1) * 0.5f, shaftZ_ + dz}, {0.25f, y1 - y0, 0.25f}, rail);
    }
}

// A machine counts as working while its work list has entries; it then swells and shrinks by 4
// percent about its own position and is drawn brighter. An object without a Machine component is
// drawn at rest.
void OverviewScene::machine(const GameObject& obj, const glm::vec3& pos, const ModelRef& ref) {
    const Machine* m = obj.getComponent<Machine>();
    const bool working = m && !m->workList.empty();
    glm::mat4 place = glm::translate(glm::mat4(1.0f), pos);
    if (working) place = glm::scale(place, glm::vec3(1.0f + 0.04f * std::sin(static_cast<float>(now_) * 6.0f)));
    boxes(*r3_, *ref.prims, place, kCrewBody, kCrewAccent, working ? 1.15f : 0.9f);
}

void OverviewScene::figure(const GameObject& obj, const glm::vec3& pos, const ModelRef& ref) {
    const Animator* anim = obj.getComponent<Animator>();
    const MeshRenderer* mesh = obj.getComponent<MeshRenderer>();
    // The ride is filed under the parent when there is one, so it survives a change of the child
    // that carries the mesh. The pointer serves only as a key and is not followed later.
    const GameObject* key = obj.parent() ? obj.parent() : &obj;
    auto [it, fresh] = rides_.try_emplace(key);
    Ride& ride = it->second;
    // A ride needs a height from this frame or the one before. A figure that is new, or was hidden
    // for a while and returns on another deck, appears there without riding.
    if (!fresh && ride.seen >= frame_ - 1 && std::fabs(pos.y - ride.last.y) > 3.0f) {
        // A change of floor: the figure rides the lift car from the old deck to the new one.
        ride.fromY = ride.last.y;
        ride.toY = pos.y;
        ride.start = now_;
    }
    ride.last = pos;
    ride.seen = frame_;
    // The address gives each figure its own offset in time, so a crowd does not step in unison.
    const float t = static_cast<float>(now_) + static_cast<float>(reinterpret_cast<std::uintptr_t>(key) % 997) * 0.37f;
    const int type = anim ? anim->getInteger("animType") : 0;
    glm::vec3 at = pos;
    glm::mat4 pose(1.0f);
    float shade = 1.0f;
    // A fresh Ride starts at -10, so at time 0 this is already 10 seconds, well past kRideSeconds,
    // and no ride plays.
    const float riding = static_cast<float>(now_ - ride.start);
    if (riding >= 0 && riding < kRideSeconds) {
        const float k = riding / kRideSeconds;
        // Eases the car in and out: 0.3 s into the 1.2 s ride k is 0.25 and e about 0.16, and
        // halfway both are 0.5.
        const float e = k * k * (3 - 2 * k);
        at = {shaftX_, ride.fromY + (ride.toY - ride.fromY) * e, shaftZ_};
        r3_->shape(Render3D::Shape::Box, at + glm::vec3(0, -0.15f, 0), {2.6f, 0.3f, 2.6f}, {0.8f, 0.75f, 0.4f, 1});
        r3_->shape(Render3D::Shape::Box, at + glm::vec3(0, 3.2f, 0), {2.6f, 0.2f, 2.6f}, {0.8f, 0.75f, 0.4f, 1});
    } else if (type >= 1 && type <= 3) {
        // The absolute value keeps the hop at or above the deck, between 0 and 0.2.
        at.y += 0.2f * std::fabs(std::sin(t * 9.0f));
    } else if (type >= 21 && type <= 23) {
        pose = glm::rotate(pose, -0.35f * (0.5f + 0.5f * std::sin(t * 8.0f)), glm::vec3(1, 0, 0));
    } else if (type == 31) {
        // A quarter turn lays the figure flat, and the lift of 0.3 keeps its body from sinking
        // into the deck.
        pose = glm::rotate(pose, 1.5708f, glm::vec3(1, 0, 0));
        at.y += 0.3f;
    } else if (type == 91 || type == 92) {
        pose = glm::rotate(pose, 1.5708f, glm::vec3(0, 0, 1));
        at.y += 0.3f;
        shade = 0.55f;
    }
    Color body = ref.enemy ? kRaiderBody : kCrewBody, accent = ref.enemy ? kRaiderAccent : kCrewAccent;
    if (mesh && mesh->material) {
        // Each colour is replaced separately; a material without one of the names keeps the crew
        // or raider default for it.
        if (auto b = mesh->material->colors.find("body"); b != mesh->material->colors.end()) body = b->second;
        if (auto a = mesh->material->colors.find("accent"); a != mesh->material->colors.end()) accent = a->second;
    }
    // Figures are drawn twice as large, so they read at the overview's distance; raiders stand on a
    // red disc.
    if (ref.enemy) {
        r3_->setLayer(Render3D::Layer::Ground);
        // Placed at pos rather than at, so the marker stays on the deck while the raider hops or
        // rides.
        r3_->shape(Render3D::Shape::Box, pos + glm::vec3(0, 0.05f, 0), {2.0f, 0.05f, 2.0f}, {0.95f, 0.15f, 0.1f, 1});
        r3_->setLayer(Render3D::Layer::Solid);
    }
    // The pose applies first, so the figure tilts about its own origin before it is enlarged and
    // moved.
    const glm::mat4 place = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(2.0f)) * pose;
    boxes(*r3_, *ref.prims, place, body, accent, shade);
}

// An inactive object hides its whole subtree, while one with no drawable model still passes its
// position on to its children. Only positions add up here; a parent's rotation or scale has no
// effect. The depth limit bounds the recursion.
void OverviewScene::walk(const GameObject& obj, const glm::vec3& parentPos, int depth) {
    if (!obj.activeInHierarchy() || depth > 32) return;
    const glm::vec3 pos = parentPos + obj.localPosition();
    if (const auto* m = obj.getComponent<MeshRenderer>(); m && m->enabled) {
        auto it = models_.find(m->model);
        if (it != models_.end()) {
            if (m->skinned)
                figure(obj, pos, it->second);
            else
                machine(obj, pos, it->second);
        }
    }
    for (int i = 0; i < obj.childCount(); ++i) walk(*obj.child(i), pos, depth + 1);
}

void OverviewScene::draw(const World& world, Render3D& r3, int boughtFloors, double now, long long frame) {
    r3_ = &r3;
    now_ = now;
    frame_ = frame;
    floors(boughtFloors);
    r3.setLayer(Render3D::Layer::Solid);
    for (int i = 0; i < world.rootCount(); ++i) walk(*world.root(i), glm::vec3(0), 0);
    // Drops figures unseen for more than 60 frames, so entries for objects that are gone do not
    // pile up.
    if (frame % 120 == 0) std::erase_if(rides_, [&](const auto& kv) { return kv.second.seen < frame - 60; });
}
