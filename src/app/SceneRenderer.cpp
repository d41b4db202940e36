#include "app/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <typeinfo>

#include "app/DeckProps.h"
#include "app/SkyPicture.h"
#include "app/FloorThemes.h"
#include "app/MachineMotion.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveDataPo.h"
#include "ui/OverviewPanel.h"
#include "core/MachineType.h"
#include "crew/HudEnemy.h"
#include "machines/Machine.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Pictures.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
// Objects drawn with a floor stand between its deck and this far above it.
constexpr float kBelowDeck = 1.0f, kAboveDeck = 7.0f;
constexpr const char* kBackgroundPicture = "scene_starfield";
const std::string kSnore = "Zz";
constexpr float kFigureScale = 1.15f;

// Alpha is left as it is, so darkening a colour does not make it transparent.
Color scaled(Color c, float k) {
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Render3D::Shape shapeOf(PrimitiveShape s) {
    switch (s) {
        case PrimitiveShape::Box:
            return Render3D::Shape::Box;
        case PrimitiveShape::Cylinder:
            return Render3D::Shape::Cylinder;
        case PrimitiveShape::Cone:
            return Render3D::Shape::Cone;
        case PrimitiveShape::Sphere:
            return Render3D::Shape::Sphere;
    }
    return Render3D::Shape::Box;
}

const Color kFootprint{0.2f, 0.22f, 0.28f, 1};
const Color kCrewBody{0.18f, 0.5f, 0.78f, 1}, kCrewAccent{0.95f, 0.69f, 0.12f, 1};
const Color kRaiderBody{0.55f, 0.1f, 0.1f, 1}, kRaiderAccent{0.85f, 0.82f, 0.75f, 1};
const glm::vec3 kLight{-0.35f, 0.9f, -0.45f};
constexpr float kAmbient = 0.42f;
}  // namespace

SceneRenderer::SceneRenderer(const WorldConfig& config)
    : config_(config), silhouettes_(config.templates.crew), overviewView_(config), overviewScene_(config) {
    for (const auto& m : config.templates.machines)
        models_[m.name] = ModelRef{&m.model, false, m.machineType};
    for (const auto& h : config.templates.crew) models_.try_emplace(h.name, ModelRef{&silhouettes_.model(h), false});
    for (const auto& h : config.templates.enemies) models_.try_emplace(h.name, ModelRef{&h.model, true});
    std::mt19937 rng(20240506u);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 70; ++i) {
        const float warm = u(rng);
        twinkles_.push_back(Star{u(rng), u(rng) * 0.7f, 1.0f + u(rng) * 2.0f, 1.0f + u(rng) * 3.0f,
                                 u(rng) * 6.28f,
                                 warm < 0.2f ? Color{1.0f, 0.85f, 0.7f, 1} : Color{0.8f, 0.9f, 1.0f, 1}});
    }
    looks_.reserve(256);
}

void SceneRenderer::drawModel(Render3D& r3, const std::vector<PrimitiveConfig>& model, const glm::mat4& place,
                              Color body, Color accent, float shade) {
    // Body and accent parts take the caller's colours and the others keep their own. The
    // translation comes before the scale in the product, so a part's size does not stretch its
    // position.
    for (const PrimitiveConfig& p : model) {
        Color c = p.paint == PrimitivePaint::Body     ? body
                  : p.paint == PrimitivePaint::Accent ? accent
                                                      : p.color;
        if (shade != 1.0f) c = scaled(c, shade);
        r3.shape(shapeOf(p.shape), glm::scale(glm::translate(place, p.pos), p.size), c);
    }
}

void SceneRenderer::makeBackground(Renderer& r) {
    if (!SkyPicture::make(r, kBackgroundPicture)) return;
    backgroundW_ = r.width();
    backgroundH_ = r.height();
}

// How much of the screen one deck rectangle covers for sure: when it runs off both sides and the bottom of
// the screen below its far edge, everything under that edge is deck (filled as one rectangle) and only the
// space above it needs the sky.
void SceneRenderer::measureCover(const Camera& camera, const FloorConfig& floor, int h) {
    // These values mean that no rectangle covers the screen: sky on all rows and no deck fill.
    // They stand unless a rectangle passes every test below.
    skyRows_ = h;
    coverRow_ = -1;
    coverRect_ = -1;
    const float w = static_cast<float>(camera.viewportW);
    const glm::vec3 eye = camera.position(), right = camera.right();
    for (int i = 0; i < static_cast<int>(floor.walkable.size()); ++i) {
        const WalkRectConfig& wr = floor.walkable[static_cast<std::size_t>(i)];
        const glm::vec3 lo = floor.position + glm::min(wr.pos1, wr.pos2),
                        hi = floor.position + glm::max(wr.pos1, wr.pos2);
        // The corners are near (low z) or far (high z), left (low x) or right (high x), and all
        // lie at the height of the low corner.
        const glm::vec3 pNL{lo.x, lo.y, lo.z}, pNR{hi.x, lo.y, lo.z}, pFL{lo.x, lo.y, hi.z},
            pFR{hi.x, lo.y, hi.z};
        const glm::vec3 nl = camera.WorldToScreenPoint(pNL), nr = camera.WorldToScreenPoint(pNR);
        const glm::vec3 fl = camera.WorldToScreenPoint(pFL), fr = camera.WorldToScreenPoint(pFR);
        // A point at or behind the near plane has no usable screen position, so such a rectangle
        // cannot count as cover.
        if (fl.z <= camera.nearClip || fr.z <= camera.nearClip) continue;
        if (fl.x > 0 || fr.x < w || std::fabs(fl.y - fr.y) > 1.0f)
            continue;  // a level far edge across the screen
        // A near corner in front of the camera must lie beyond the side and below the bottom of
        // the screen; screen y counts upward from the bottom. One behind the camera projects to
        // nothing useful, so its side is judged by the camera's right vector instead.
        auto offLeft = [&](const glm::vec3& s, const glm::vec3& p) {
            return s.z > 0 ? (s.x <= 0 && s.y < 0) : glm::dot(p - eye, right) < 0;
        };
        auto offRight = [&](const glm::vec3& s, const glm::vec3& p) {
            return s.z > 0 ? (s.x >= w && s.y < 0) : glm::dot(p - eye, right) > 0;
        };
        if (!offLeft(nl, pNL) || !offRight(nr, pNR)) continue;
        // Turns an upward screen y into a row counted from the top, plus one row of margin. With h
        // = 720 and the lower far corner at y = 500.3, that is ceil(219.7) + 1 = 221, and the sky
        // then reaches row 221 + 72 = 293.
        const int row =
            std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) - std::min(fl.y, fr.y))) + 1, 0, h);
        const int sky = std::clamp(row + h / 10, 0, h);  // room for the walls on the far edge
        // Among several covering rectangles the one that leaves the least sky wins. One whose sky
        // would still fill the screen is not recorded.
        if (sky < skyRows_) {
            skyRows_ = sky;
            coverRow_ = row;
            coverRect_ = i;
        }
    }
}

void SceneRenderer::drawBackground(Renderer& r, const Camera& camera, const FloorConfig& floor) {
    measureCover(camera, floor, r.height());
    drawSky(r, true);
}

// The space behind the ship down to the deck's far edge, with the twinkling stars when asked, then the deck's
// base where it covers the screen (measureCover first).
void SceneRenderer::drawSky(Renderer& r, bool twinkling) {
    if (!Pictures::instance().get(kBackgroundPicture) || backgroundW_ != r.width() ||
        backgroundH_ != r.height())
        makeBackground(r);
    SDL_Texture* t = Pictures::instance().get(kBackgroundPicture);
    const int rows = skyRows_;
    if (t && rows > 0) {
        const SDL_Rect part{0, 0, r.width(), rows};
        SDL_RenderCopy(r.sdl(), t, &part, &part);
    }
    if (twinkling) {
        drawTwinkles(r, nullptr);
        drawDeckBase(r);
    }
}

void SceneRenderer::drawDeckBase(Renderer& r) {
    if (coverRow_ >= 0)
        r.fillRect(0, static_cast<float>(coverRow_), static_cast<float>(r.width()),
                   static_cast<float>(r.height() - coverRow_), floorTheme(shownFloor_).deck);
}

// Where star i stands on a screen w x h: two layers moving with the camera, the far ones slowly, the near
// (larger) ones faster, so the backdrop has depth as the view pans or changes floor. The camera is part of
// the floor picture's key, so the picture's bare sky and the stars drawn over it always agree.
SDL_FRect SceneRenderer::starRect(std::size_t i, const Camera& camera, float w, float h) const {
    const Star& s = twinkles_[i];
    const bool near = i % 2 == 1;
    const float k = near ? 6.0f : 2.0f;
    const glm::vec3 eye = camera.position();
    const float band = 0.7f * h;
    float x = std::fmod(s.x * w - eye.x * k, w), y = std::fmod(s.y * h + eye.y * k * 0.6f, band);
    if (x < 0) x += w;
    if (y < 0) y += band;
    const float size = near ? s.size + 1.0f : s.size;
    return SDL_FRect{x, y, size, size};
}

// The stars that twinkle, above the deck's far edge; over a cached picture, only those it shows bare.
void SceneRenderer::drawTwinkles(Renderer& r, const StaticFloorCache* over) {
    if (!camera_) return;
    const float w = static_cast<float>(r.width()), h = static_cast<float>(skyRows_);
    const float t0 = static_cast<float>(now_);
    for (std::size_t i = 0; i < twinkles_.size(); ++i) {
        const Star& s = twinkles_[i];
        const SDL_FRect at = starRect(i, *camera_, w, static_cast<float>(r.height()));
        if (at.y > h) continue;
        if (over && !over->skyShows(i)) continue;
        const bool near = i % 2 == 1;
        const float a = 0.35f + 0.65f * (0.5f + 0.5f * std::sin(t0 * s.speed + s.phase));
        r.fillRect(at.x, at.y, at.w, at.h, Color{s.color.r, s.color.g, s.color.b, near ? a : a * 0.7f});
    }
}

// The still part of the floor from its cached picture (made again when its key changes), the twinkling
// stars where the picture shows the sky, and the still pieces that stand before moving ones back into the
// frame's pieces.
void SceneRenderer::drawCached(Renderer& r, const Camera& camera, const FloorConfig& floor) {
    StaticFloorCache::Key key = StaticFloorCache::keyFor(camera, shownFloor_);
    key.machines.reserve(still_.size());
    for (const StillMachine& m : still_) key.machines.push_back({m.obj, m.pos, m.ref.prims, 0});
    if (cache_.stale(key)) {
        measureCover(camera, floor, r.height());
        // The still pieces are drawn as every frame draws them, through render_, into the cache's pieces.
        Render3D& pieces = cache_.begin(camera);
        pieces.setLight(kLight, kAmbient);
        std::swap(render_, pieces);
        drawDeck(floor);
        for (const StillMachine& m : still_) {
            render_.beginItem();
            drawMachine(*m.obj, m.pos, m.ref);
            render_.endItem();
        }
        std::swap(render_, pieces);
        std::vector<SDL_FRect> stars;
        const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
        for (std::size_t i = 0; i < twinkles_.size(); ++i) stars.push_back(starRect(i, camera, w, h));
        cache_.rebuild(
            r, key, [this](Renderer& rr) { drawSky(rr, false); }, [this](Renderer& rr) { drawDeckBase(rr); },
            stars);
        pictureTriangles_ = cache_.trianglesInPicture();
    }
    cache_.draw(r);
    drawTwinkles(r, &cache_);
    cache_.drawOver(render_);
}

// The deck: a checkered slab per walkable rectangle with a hull edge under it, low walls along the outer
// edges in short segments (so they sort well against what stands near them) and the exit hatch.
void SceneRenderer::drawDeck(const FloorConfig& floor) {
    const glm::vec3 o = floor.position;
    const Color seam{0.18f, 0.2f, 0.26f, 1};
    // Each floor has its own accent on the lamps and the wall trim, so a glance tells which one is shown.
    const FloorTheme& theme = floorTheme(shownFloor_);
    const Color lamp = theme.lamp;
    const Color hull{0.16f, 0.18f, 0.24f, 1}, wall = theme.wall;
    const Color trim = mix(theme.trim, lamp, 0.3f);
    render_.setLayer(Render3D::Layer::Ground);
    for (const WalkRectConfig& w : floor.walkable) {
        const glm::vec3 lo = o + glm::min(w.pos1, w.pos2), hi = o + glm::max(w.pos1, w.pos2);
        const float y = lo.y, by = y - 0.9f;
        // The hull's edge under the deck: its sides only, the top is covered by the tiles.
        render_.quad({lo.x, by, lo.z}, {hi.x, by, lo.z}, {hi.x, y, lo.z}, {lo.x, y, lo.z}, hull);
        render_.quad({lo.x, by, hi.z}, {hi.x, by, hi.z}, {hi.x, y, hi.z}, {lo.x, y, hi.z}, hull);
        render_.quad({lo.x, by, lo.z}, {lo.x, by, hi.z}, {lo.x, y, hi.z}, {lo.x, y, lo.z}, hull);
        render_.quad({hi.x, by, lo.z}, {hi.x, by, hi.z}, {hi.x, y, hi.z}, {hi.x, y, lo.z}, hull);
        // Plates with seams between them. Where the deck covers the screen its base is one filled rectangle
        // (drawn with the sky), so only the far row of plates, a few lighter panels and the seams cost
        // triangles; seams go plate by plate so no triangle spans the whole deck.
        constexpr float kTile = 4.0f, kSeam = 0.07f;
        const int nx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kTile)));
        const int nz = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / kTile)));
        const float sx = (hi.x - lo.x) / static_cast<float>(nx), sz = (hi.z - lo.z) / static_cast<float>(nz);
        const float ty = y + 0.01f, sy = y + 0.02f;
        const bool covered = &w - floor.walkable.data() == coverRect_;
        for (int i = 0; i < nx; ++i)
            for (int k = 0; k < nz; ++k) {
                const float x0 = lo.x + sx * static_cast<float>(i), z0 = lo.z + sz * static_cast<float>(k);
                const bool panel = (i % 3 == 1) && (k % 2 == 1);
                if (!covered || panel || k == nz - 1)
                    render_.quad({x0, ty, z0}, {x0 + sx, ty, z0}, {x0 + sx, ty, z0 + sz}, {x0, ty, z0 + sz},
                                 panel ? theme.panel : theme.deck);
                if (i > 0)
                    render_.quad({x0 - kSeam, sy, z0}, {x0 + kSeam, sy, z0}, {x0 + kSeam, sy, z0 + sz},
                                 {x0 - kSeam, sy, z0 + sz}, seam);
                if (k > 0)
                    render_.quad({x0, sy, z0 - kSeam}, {x0 + sx, sy, z0 - kSeam}, {x0 + sx, sy, z0 + kSeam},
                                 {x0, sy, z0 + kSeam}, seam);
            }
        // Guide lights along the long edges.
        for (float x = lo.x + 2.0f; x < hi.x - 1.0f; x += 4.0f)
            for (float z : {lo.z + 0.8f, hi.z - 0.8f})
                render_.quad({x - 0.5f, sy, z - 0.12f}, {x + 0.5f, sy, z - 0.12f}, {x + 0.5f, sy, z + 0.12f},
                             {x - 0.5f, sy, z + 0.12f}, lamp);
    }
    // The exit hatch: a pad under the pulsing ring (drawLiveDeck).
    if (floor.hasExit) {
        const glm::vec3 e = o + floor.exit;
        render_.shape(Render3D::Shape::Cylinder, e + glm::vec3(0, 0.04f, 0), {2.6f, 0.06f, 2.6f},
                      {0.2f, 0.22f, 0.28f, 1});
    }
    render_.setLayer(Render3D::Layer::Solid);
    // Walls on the outline of the deck: a segment stands wherever a deck edge has no deck beyond it.
    auto onDeck = [&](float x, float z) {
        for (const WalkRectConfig& w : floor.walkable) {
            const glm::vec3 lo = glm::min(w.pos1, w.pos2), hi = glm::max(w.pos1, w.pos2);
            if (x >= lo.x && x <= hi.x && z >= lo.z && z <= hi.z) return true;
        }
        return false;
    };
    for (const WalkRectConfig& w : floor.walkable) {
        const glm::vec3 lo = glm::min(w.pos1, w.pos2), hi = glm::max(w.pos1, w.pos2);
        constexpr float kSeg = 4.0f, kH = 0.6f, kT = 0.3f;
        auto run = [&](glm::vec3 a, glm::vec3 b, glm::vec3 outward) {
            const float len = glm::length(b - a);
            const int n = std::max(1, static_cast<int>(std::ceil(len / kSeg)));
            const glm::vec3 step = (b - a) / static_cast<float>(n);
            for (int i = 0; i < n; ++i) {
                const glm::vec3 m = a + step * (static_cast<float>(i) + 0.5f);
                if (onDeck(m.x + outward.x * 0.5f, m.z + outward.z * 0.5f)) continue;
                // Keep the exit open.
                if (floor.hasExit && glm::length(glm::vec2(m.x - floor.exit.x, m.z - floor.exit.z)) < 2.6f)
                    continue;
                const glm::vec3 size = std::fabs(step.x) > 0 ? glm::vec3(std::fabs(step.x) - 0.06f, kH, kT)
                                                             : glm::vec3(kT, kH, std::fabs(step.z) - 0.06f);
                const glm::vec3 c = o + m + outward * (kT * 0.5f) + glm::vec3(0, kH * 0.5f, 0);
                render_.shape(Render3D::Shape::Box, c, size, wall);
                render_.shape(Render3D::Shape::Box, c + glm::vec3(0, kH * 0.5f + 0.04f, 0),
                              glm::vec3(size.x + 0.02f, 0.08f, size.z + 0.02f), trim);
            }
        };
        run({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {0, 0, 1});
        run({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {0, 0, -1});
        run({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {-1, 0, 0});
        run({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {1, 0, 0});
    }
    if (floor.hasExit) {
        // Two posts and a lintel with a lamp over the hatch.
        const glm::vec3 e = o + floor.exit;
        const Color post{0.35f, 0.38f, 0.46f, 1};
        render_.shape(Render3D::Shape::Box, e + glm::vec3(0, 1.4f, -1.4f), {0.3f, 2.8f, 0.3f}, post);
        render_.shape(Render3D::Shape::Box, e + glm::vec3(0, 1.4f, 1.4f), {0.3f, 2.8f, 0.3f}, post);
        render_.shape(Render3D::Shape::Box, e + glm::vec3(0, 2.9f, 0), {0.4f, 0.25f, 3.1f}, post);
    }
}

// What moves on the deck: the floor's props with their blinking lamps, the exit's pulsing ring and the lamp
// over it.
void SceneRenderer::drawLiveDeck(const FloorConfig& floor, double t) {
    DeckProps::draw(render_, floor, floorTheme(shownFloor_), static_cast<float>(t));
    if (!floor.hasExit) return;
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(t) * 3.0f);
    const glm::vec3 e = floor.position + floor.exit;
    render_.setLayer(Render3D::Layer::Ground);
    render_.shape(Render3D::Shape::Cylinder, e + glm::vec3(0, 0.08f, 0), {2.0f, 0.06f, 2.0f},
                  mix(Color{0.2f, 0.7f, 0.9f, 1}, Color{0.7f, 1.0f, 1.0f, 1}, pulse));
    render_.setLayer(Render3D::Layer::Solid);
    render_.shape(Render3D::Shape::Sphere, e + glm::vec3(0, 2.7f, 0), {0.35f, 0.35f, 0.35f},
                  mix(Color{0.9f, 0.7f, 0.2f, 1}, Color{1.0f, 1.0f, 0.7f, 1}, pulse));
}

void SceneRenderer::drawMachine(const GameObject& obj, const glm::vec3& pos, const ModelRef& ref) {
    const Machine* machine = obj.getComponent<Machine>();
    const bool active = MachineMotion::active(ref.machineType, machine && !machine->workList.empty());
    const float t = static_cast<float>(now_);
    const glm::mat4 place = MachineMotion::place(ref.machineType, active, pos, t);
    // A darker footprint grounds the machine on the deck.
    const float foot = 2.0f * WorldTemplates::modelReach(*ref.prims) + 0.5f;
    render_.setLayer(Render3D::Layer::Ground);
    render_.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0, 0.03f, 0), {foot, 0.02f, foot}, kFootprint);
    render_.setLayer(Render3D::Layer::Solid);
    const GameController* gc = GameController::instance;
    const MeshRenderer* mesh = obj.getComponent<MeshRenderer>();
    if (gc && mesh && mesh->material && mesh->material == gc->selectMaterial) {
        // A machine being placed is drawn wholly in the placement material: a green glow where it may
        // stand, a red one where it may not.
        const bool blocked = mesh->material->getFloat(Machine::kBlockedProperty) >= 0.5f;
        const Color glow = blocked ? Color{1.0f, 0.22f, 0.2f, 1} : Color{0.25f, 1.0f, 0.45f, 1};
        std::vector<PrimitiveConfig> tinted = *ref.prims;
        for (PrimitiveConfig& p : tinted) {
            const Color c = p.paint == PrimitivePaint::Body     ? kCrewBody
                            : p.paint == PrimitivePaint::Accent ? kCrewAccent
                                                                : p.color;
            p.paint = PrimitivePaint::Fixed;
            p.color = mix(c, glow, 0.65f);
        }
        drawModel(render_, tinted, place, kCrewBody, kCrewAccent);
    } else {
        drawModel(render_, *ref.prims, place, kCrewBody, kCrewAccent);
        MachineMotion::extras(render_, ref.machineType, active, pos, t);
    }
    if (ref.machineType == static_cast<int>(MachineType::m3_床)) beds_.push_back(pos);
    // The machine being placed stands on a ring: green where it may go, red where it may not.
    if (gc && gc->isBuilding && gc->buildingObj && &gc->buildingObj->gameObject() == &obj) {
        const float d = 2.0f * (gc->buildingObj->r + 2.0f);
        const Color c =
            gc->buildingObj->placementValid ? Color{0.2f, 0.9f, 0.35f, 1} : Color{0.95f, 0.2f, 0.2f, 1};
        render_.setLayer(Render3D::Layer::Ground);
        render_.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0, 0.05f, 0), {d, 0.04f, d}, c);
        render_.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0, 0.07f, 0), {d - 0.5f, 0.04f, d - 0.5f},
                      {0.12f, 0.14f, 0.18f, 1});
        render_.setLayer(Render3D::Layer::Solid);
    }
}

// Poses from the animation parameter: 0 idle (breathing), 1-3 walking (bob and sway), 21-23 working
// (leaning into the work), 31 lying asleep, 41 cheering (hops), 91/92 fallen; a short lunge on every new
// "atk1".
void SceneRenderer::drawHero(const GameObject& modelObj, const glm::vec3& pos, const ModelRef& ref) {
    const Animator* anim = modelObj.getComponent<Animator>();
    const MeshRenderer* mesh = modelObj.getComponent<MeshRenderer>();
    const GameObject* key = modelObj.parent() ? modelObj.parent() : &modelObj;
    auto [it, fresh] = looks_.try_emplace(key);
    Look& look = it->second;
    if (fresh || look.seenFrame < frame_ - 1) {
        look.lastPos = pos;
        look.yaw = 0;
        look.attacksSeen = anim ? anim->triggerCount("atk1") : 0;
        look.lungeStart = -10;
        look.phase = static_cast<float>(reinterpret_cast<std::uintptr_t>(key) % 997) * 0.37f;
    }
    look.seenFrame = frame_;
    const float dt = static_cast<float>(std::clamp(now_ - lastNow_, 0.0, 0.25));
    // Face the way it walks; models look along -z when unturned.
    const glm::vec3 step = pos - look.lastPos;
    if (step.x * step.x + step.z * step.z > 1e-6f) {
        const float target = std::atan2(-step.x, -step.z);
        float diff = target - look.yaw;
        while (diff > kPi) diff -= 2 * kPi;
        while (diff < -kPi) diff += 2 * kPi;
        look.yaw += diff * std::min(1.0f, dt * 12.0f);
    }
    look.lastPos = pos;
    const int anims = anim ? anim->getInteger("animType") : 0;
    const int attacks = anim ? anim->triggerCount("atk1") : 0;
    if (attacks > look.attacksSeen) look.lungeStart = now_;
    look.attacksSeen = attacks;

    const float t = static_cast<float>(now_) + look.phase;
    glm::vec3 offset(0);
    glm::mat4 pose(1.0f);
    float shade = 1.0f;
    bool asleep = false, inBed = false;
    glm::mat4 bedPlace(1.0f);
    switch (anims) {
        case 1:
        case 2:
        case 3:
            offset.y = 0.12f * std::fabs(std::sin(t * 9.0f));
            pose = glm::rotate(pose, 5.0f * kDeg * std::sin(t * 9.0f), glm::vec3(0, 0, 1));
            break;
        case 21:
            pose = glm::rotate(pose, -(12.0f + 12.0f * std::sin(t * 8.0f)) * kDeg, glm::vec3(1, 0, 0));
            break;
        case 22:
            offset.y = 0.08f * std::fabs(std::sin(t * 6.0f));
            pose = glm::rotate(pose, 10.0f * kDeg * std::sin(t * 6.0f), glm::vec3(0, 0, 1));
            break;
        case 23:
            pose = glm::rotate(pose, -(5.0f + 25.0f * std::max(0.0f, std::sin(t * 5.0f))) * kDeg,
                               glm::vec3(1, 0, 0));
            break;
        case 31: {
            asleep = true;
            // In the nearest bed when there is one (head on the pillow at -x, face up), else on the deck.
            const glm::vec3* bed = nullptr;
            float best = 16.0f;
            for (const glm::vec3& b : beds_) {
                const glm::vec3 d = b - pos;
                const float dd = d.x * d.x + d.z * d.z;
                if (dd < best) {
                    best = dd;
                    bed = &b;
                }
            }
            const glm::mat4 lie = glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(1, 0, 0));
            if (bed) {
                inBed = true;
                bedPlace = glm::translate(glm::mat4(1.0f),
                                          *bed + glm::vec3(0.95f, 0.92f, pos.z > bed->z ? 0.2f : -0.2f));
                bedPlace = glm::rotate(bedPlace, -kPi / 2, glm::vec3(0, 1, 0)) * lie;
            } else {
                offset.y = 0.25f;
                pose = lie;
            }
            break;
        }
        case 41:
            offset.y = 0.4f * std::fabs(std::sin(t * 7.0f));
            break;
        case 91:
            offset.y = 0.2f;
            pose = glm::rotate(pose, kPi / 2, glm::vec3(0, 0, 1));
            shade = 0.55f;
            break;
        case 92:
            offset.y = 0.2f;
            pose = glm::rotate(pose, -kPi / 2, glm::vec3(1, 0, 0));
            shade = 0.55f;
            break;
        default:
            pose = glm::scale(pose, glm::vec3(1.0f, 1.0f + 0.02f * std::sin(t * 2.5f), 1.0f));
            break;
    }
    const float sinceLunge = static_cast<float>(now_ - look.lungeStart);
    constexpr float kLunge = 0.3f;
    glm::vec3 lunge(0);
    if (sinceLunge >= 0 && sinceLunge < kLunge) {
        const float k = std::sin(kPi * sinceLunge / kLunge);
        lunge = glm::vec3(-std::sin(look.yaw), 0, -std::cos(look.yaw)) * (0.55f * k);
        pose = glm::rotate(glm::mat4(1.0f), -15.0f * kDeg * k, glm::vec3(1, 0, 0)) * pose;
    }
    Color body = ref.enemy ? kRaiderBody : kCrewBody, accent = ref.enemy ? kRaiderAccent : kCrewAccent;
    if (mesh && mesh->material) {
        if (auto b = mesh->material->colors.find("body"); b != mesh->material->colors.end()) body = b->second;
        if (auto a = mesh->material->colors.find("accent"); a != mesh->material->colors.end())
            accent = a->second;
    }
    // A shadow on the deck under every standing figure, then a ring: cool for crew, hot and pulsing for
    // raiders.
    render_.setLayer(Render3D::Layer::Ground);
    const bool fallen = anims == 91 || anims == 92;
    if (!inBed) {
        const Color deck = floorTheme(shownFloor_).deck;
        const float lift = std::clamp(offset.y, 0.0f, 1.0f);
        const float d = 1.7f - 0.5f * lift;
        render_.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0.25f, 0.035f, 0.25f), {d, 0.02f, d * 0.8f},
                      scaled(deck, 0.45f));
    }
    if (ref.enemy && !fallen) {
        const float p = 0.5f + 0.5f * std::sin(t * 5.0f);
        render_.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0, 0.04f, 0), {1.5f, 0.03f, 1.5f},
                      mix(Color{0.6f, 0.05f, 0.05f, 1}, Color{1.0f, 0.2f, 0.1f, 1}, p));
    } else if (!ref.enemy && !inBed) {
        render_.shape(Render3D::Shape::Cylinder, pos + glm::vec3(0, 0.04f, 0), {1.1f, 0.03f, 1.1f},
                      Color{0.15f, 0.55f, 0.7f, 1});
    }
    render_.setLayer(Render3D::Layer::Solid);
    glm::mat4 place = glm::translate(glm::mat4(1.0f), pos + offset + lunge);
    place = inBed ? bedPlace : glm::rotate(place, look.yaw, glm::vec3(0, 1, 0)) * pose;
    // A little larger than life, so each template's figure reads at the default zoom.
    if (!inBed) place = glm::scale(place, glm::vec3(kFigureScale));
    if (ref.enemy && !fallen) {
        // A hot outline round every raider standing: its pieces a little larger, drawn with the deck, so the
        // figure itself covers all of them but the rim.
        const float p = 0.5f + 0.5f * std::sin(t * 5.0f);
        const Color rim = mix(Color{0.9f, 0.05f, 0.02f, 1}, Color{1.0f, 0.45f, 0.1f, 1}, p);
        render_.setLayer(Render3D::Layer::Ground);
        for (const PrimitiveConfig& piece : *ref.prims)
            render_.shape(shapeOf(piece.shape), glm::scale(glm::translate(place, piece.pos), piece.size + glm::vec3(0.18f)),
                          rim);
        render_.setLayer(Render3D::Layer::Solid);
    }
    drawModel(render_, *ref.prims, place, body, accent, shade);
    if (asleep) {
        const float rise = std::fmod(static_cast<float>(now_) * 0.6f + look.phase, 1.0f);
        const glm::vec3 at = inBed ? glm::vec3(bedPlace[3]) - glm::vec3(1.6f, 0.4f, 0) : pos;
        render_.text(at + glm::vec3(0.4f, 1.0f + rise * 1.2f, 0), kSnore, 0.5f,
                     Color{0.85f, 0.9f, 1.0f, 1.0f - rise});
    }
}

void SceneRenderer::drawSprite(const GameObject& obj, const glm::vec3& pos) {
    const Sprite* s = obj.getComponent<Sprite>();
    // Skips a bar that has shrunk to nothing.
    if (!s || !s->enabled || s->size.x <= 0.001f || s->size.y <= 0) return;
    // Bars of one set sort together at their set's depth, later siblings over earlier ones.
    const GameObject* set = obj.parent();
    // Taking off the local position gives the parent's position, which all bars of the set share.
    // Each step in sibling order then brings a bar 0.01 nearer, which puts it over the one before.
    const glm::vec3 anchor = set ? pos - obj.localPosition() : pos;
    // A raider's bar set turns to face the camera, so its own x runs right to left on the screen.
    glm::vec3 at = pos;
    // Mirrors the bar about the set's centre: with the set at x = 10 and a local x of 0.3, the bar
    // is drawn at 9.7 instead of 10.3.
    if (set && set->getComponent<HudEnemy>()) at.x = anchor.x - obj.localPosition().x;
    const float depth = render_.project(anchor).z - 0.01f * static_cast<float>(obj.siblingIndex());
    render_.billboard(at, s->size, s->color, depth);
}

void SceneRenderer::walk(const GameObject& obj, const glm::vec3& parentPos, int depth) {
    if (!obj.activeInHierarchy() || depth > 32) return;
    const glm::vec3 pos = parentPos + obj.localPosition();
    if (pos.y >= deckY_ - kBelowDeck && pos.y <= deckY_ + kAboveDeck) {
        for (int i = 0; i < obj.componentCount(); ++i) {
            const Component* c = obj.componentAt(i);
            if (!c->enabled) continue;
            const std::type_info& type = typeid(*c);
            if (type == typeid(MeshRenderer)) {
                const auto* m = static_cast<const MeshRenderer*>(c);
                auto it = models_.find(m->model);
                if (it == models_.end()) continue;
                if (m->skinned) {
                    render_.beginItem();
                    drawHero(obj, pos, it->second);
                    render_.endItem();
                    continue;
                }
                if (it->second.machineType == static_cast<int>(MachineType::m3_床)) beds_.push_back(pos);
                const Machine* machine = obj.getComponent<Machine>();
                const bool moving = MachineMotion::active(it->second.machineType,
                                                          machine && !machine->workList.empty());
                if (cacheFloor && !moving && StaticFloorCache::still(obj)) {
                    still_.push_back(StillMachine{&obj, pos, it->second});
                } else {
                    render_.beginItem();
                    drawMachine(obj, pos, it->second);
                    render_.endItem();
                }
            } else if (type == typeid(Sprite)) {
                drawSprite(obj, pos);
            } else if (type == typeid(TextLabel)) {
                const auto* l = static_cast<const TextLabel*>(c);
                if (!l->text.empty()) render_.text(pos, l->text, l->fontSize, l->color);
            }
        }
    }
    for (int i = 0; i < obj.childCount(); ++i) walk(*obj.child(i), pos, depth + 1);
}

// The whole ship: the sky over the full screen, then every floor from the overview's camera.
void SceneRenderer::drawOverview(const World& world, Renderer& r) {
    if (!Pictures::instance().get(kBackgroundPicture) || backgroundW_ != r.width() ||
        backgroundH_ != r.height())
        makeBackground(r);
    if (SDL_Texture* t = Pictures::instance().get(kBackgroundPicture)) SDL_RenderCopy(r.sdl(), t, nullptr, nullptr);
    Camera& cam = overviewView_.camera(r.width(), r.height());
    camera_ = &cam;
    const DataManager* dm = DataManager::instance;
    render_.begin(cam);
    render_.setLight({-0.35f, 0.9f, -0.45f}, 0.5f);
    overviewScene_.draw(world, render_, dm && dm->saveDataPo ? dm->saveDataPo->boatMaxFloor : 2, now_, frame_);
    render_.flush(r);
}

void SceneRenderer::draw(const World& world, Camera& camera, Renderer& r) {
    if (!r.isOpen()) return;
    ++frame_;
    lastNow_ = now_;
    now_ = Time::time();
    camera.viewportW = r.width();
    camera.viewportH = r.height();
    const GameController* gc = GameController::instance;
    int f = gc ? gc->floor : 1;
    if (config_.floors.empty()) return;
    const OverviewPanel* overview = OverviewPanel::instance;
    drewOverview_ = overview && overview->isShown();
    if (drewOverview_) {
        drawOverview(world, r);
        return;
    }
    f = std::clamp(f, 0, static_cast<int>(config_.floors.size()) - 1);
    shownFloor_ = f;
    const FloorConfig& floor = config_.floors[static_cast<std::size_t>(f)];
    if (followFloorView) {
        camera.pitchDeg = floor.cameraPitch;
        camera.yawDeg = floor.cameraYaw;
    }
    deckY_ = floor.position.y;
    camera_ = &camera;

    render_.begin(camera);
    render_.setItems(cacheFloor);
    render_.setLight(kLight, kAmbient);
    pictureTriangles_ = 0;
    if (!cacheFloor) {
        drawBackground(r, camera, floor);
        drawDeck(floor);
    }
    drawLiveDeck(floor, now_);
    beds_.clear();
    still_.clear();
    for (int i = 0; i < world.rootCount(); ++i) walk(*world.root(i), glm::vec3(0), 0);
    if (cacheFloor) drawCached(r, camera, floor);
    render_.flush(r);

    // Forget the looks of figures gone for a while.
    if (frame_ % 120 == 0)
        std::erase_if(looks_, [&](const auto& kv) { return kv.second.seenFrame < frame_ - 60; });
}
