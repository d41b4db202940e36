/*
 * Turns the JSON texts of the world data into checked floors, floating-text styles, templates and
 * ads. load() gathers the texts and loadFromTexts() parses them in a fixed order, the ship first,
 * ending with the checks that need both floors and machine templates. Each step stops at the first
 * problem, returns false and leaves the reason in `error`. Deck pieces, boxes and exits are
 * relative to their floor, while floor positions, the new game's machines and the out-of-sight
 * spot are in world space.
 */
#include "core/WorldConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "core/WorldJson.h"
#include "platform/Assets.h"

namespace {
using json = nlohmann::json;

// Tolerance in world units for comparing heights and box edges, so that rounding in the data does
// not fail a check.
constexpr float kSlack = 0.05f;
// The camera hangs at least this far above the deck it shows.
constexpr float kCameraMinHeight = 2.0f;
// The out-of-sight spot keeps at least this distance from every floor.
constexpr float kHideDistance = 50.0f;

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string fmt(const glm::vec3& v) {
    return "(" + fmt(v.x) + ", " + fmt(v.y) + ", " + fmt(v.z) + ")";
}

// The corners may come in any order, hence the min and max. Edges count as inside, and height is
// ignored, so callers must compare it themselves.
bool inRect(const WalkRectConfig& r, float x, float z, float slack) {
    const glm::vec3 lo = glm::min(r.pos1, r.pos2), hi = glm::max(r.pos1, r.pos2);
    return x >= lo.x - slack && x <= hi.x + slack && z >= lo.z - slack && z <= hi.z + slack;
}

// True when the rectangle [x0, x1] x [z0, z1] at height y is wholly covered by deck pieces at that height.
// The pieces' edges cut the rectangle into cells; each cell is covered exactly when its middle is.
bool covered(const std::vector<WalkRectConfig>& rects, float x0, float z0, float x1, float z1, float y) {
    // For a rectangle from x 0 to 10 and pieces spanning 0 to 6 and 6 to 10, the cuts are 0, 6, 6,
    // 10. The middles 3 and 8 each fall in one piece. The doubled cut gives a cell of no width at
    // 6, which passes because inRect() includes edges.
    std::vector<float> xs{x0, x1}, zs{z0, z1};
    for (const auto& r : rects) {
        // Edges on or beyond the rectangle's border split nothing and are left out. Pieces at
        // other heights do add cuts, which only makes the cells smaller.
        for (float x : {r.pos1.x, r.pos2.x})
            if (x > x0 && x < x1) xs.push_back(x);
        for (float z : {r.pos1.z, r.pos2.z})
            if (z > z0 && z < z1) zs.push_back(z);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(zs.begin(), zs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t k = 0; k + 1 < zs.size(); ++k) {
            // No piece edge runs through the inside of a cell, so one point speaks for all of it.
            const float mx = (xs[i] + xs[i + 1]) / 2, mz = (zs[k] + zs[k + 1]) / 2;
            const bool hit = std::any_of(rects.begin(), rects.end(), [&](const WalkRectConfig& r) {
                return std::fabs(r.pos1.y - y) <= kSlack && inRect(r, mx, mz, 0);
            });
            if (!hit) return false;
        }
    return true;
}

// Horizontal distance from a point to the build box (0 inside it).
float distanceToBox(const FloorConfig& f, const glm::vec3& p) {
    const glm::vec3 lo = glm::min(f.buildBoxPos1, f.buildBoxPos2),
                    hi = glm::max(f.buildBoxPos1, f.buildBoxPos2);
    // At most one of the outer terms is positive on each axis. For a box from 0 to 10 both ways,
    // the point x 13, z 14 gives 3 and 4, so the distance is 5.
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::hypot(dx, dz);
}

// Reads the entry's shape and the rules for single deck pieces; how the parts fit together is left
// to checkFloor(). After a failure `fc` is partly filled and must be dropped.
bool readFloor(WorldJson& w, const json& f, std::size_t i, FloorConfig& fc) {
    const std::string where = WorldJson::at("floors", i);
    if (!f.is_object()) return w.fail(where, "expected an object");
    fc.name = WorldJson::label(f, "name", "floor" + std::to_string(i));
    if (!w.vec3(f, "position", where, fc.position) ||
        !w.box(f, "buildBox", where, fc.buildBoxPos1, fc.buildBoxPos2) ||
        !w.box(f, "cameraBox", where, fc.cameraBoxPos1, fc.cameraBoxPos2) ||
        !w.number(f, "cameraPitch", where, fc.cameraPitch) || !w.number(f, "cameraYaw", where, fc.cameraYaw))
        return false;
    // A floor may come without an exit (the floor itself then says so when it is made).
    fc.hasExit = f.contains("exit");
    // Only a missing exit is accepted; one that is present but malformed still fails the floor.
    if (fc.hasExit && !w.vec3(f, "exit", where, fc.exit)) return false;
    const json* rects = nullptr;
    if (!w.list(f, "walkable", where, rects)) return false;
    // checkFloor() takes the first piece of deck without looking, so an empty list must not get
    // past here.
    if (rects->empty()) return w.fail(where, "walkable: the floor needs at least one piece of deck");
    for (std::size_t k = 0; k < rects->size(); ++k) {
        const std::string at = WorldJson::at(where + ".walkable", k);
        WalkRectConfig r;
        if (!w.asBox((*rects)[k], at, r.pos1, r.pos2)) return false;
        // Later height tests read only pos1.y, which is right only if both corners are level.
        if (std::fabs(r.pos1.y - r.pos2.y) > kSlack) return w.fail(at, "a piece of deck must be level");
        if (std::fabs(r.pos1.x - r.pos2.x) < 1.0f || std::fabs(r.pos1.z - r.pos2.z) < 1.0f)
            return w.fail(at, "a piece of deck must be at least 1 unit across each way");
        fc.walkable.push_back(r);
    }
    return true;
}

// Expects a floor that readFloor() accepted. All points compared here are relative to the floor,
// so its world position plays no part.
bool checkFloor(WorldJson& w, const FloorConfig& fc, std::size_t i) {
    const std::string where = WorldJson::at("floors", i);
    const glm::vec3 lo = glm::min(fc.buildBoxPos1, fc.buildBoxPos2),
                    hi = glm::max(fc.buildBoxPos1, fc.buildBoxPos2);
    if (hi.y - lo.y > kSlack) return w.fail(where, "buildBox must be level (both corners at one height)");
    if (hi.x - lo.x < 1.0f || hi.z - lo.z < 1.0f)
        return w.fail(where, "buildBox must be at least 1 unit across each way");
    const float m = WorldConfig::kBuildBoxMargin;
    // The box is grown by the margin on all four sides: with a margin of 3, a box from x -10 to 10
    // needs deck from -13 to 13, at the box's own height.
    if (!covered(fc.walkable, lo.x - m, lo.z - m, hi.x + m, hi.z + m, lo.y))
        return w.fail(where, "buildBox must lie on the walkable deck with at least " + fmt(m) +
                                 " units of deck around it");
    if (fc.hasExit) {
        if (!fc.onWalkable(fc.exit))
            return w.fail(where, "exit " + fmt(fc.exit) + " is not on the walkable deck");
        // A distance of 0 also covers an exit exactly on the edge of the box.
        if (distanceToBox(fc, fc.exit) <= 0)
            return w.fail(where, "exit lies inside the build box, where machines could stand on it");
    }
    const glm::vec3 clo = glm::min(fc.cameraBoxPos1, fc.cameraBoxPos2);
    const glm::vec3 chi = glm::max(fc.cameraBoxPos1, fc.cameraBoxPos2);
    // Pieces may lie at different heights, so the camera is measured against the highest one, and
    // by the lowest corner of its box.
    float deckTop = fc.walkable.front().pos1.y;
    for (const auto& r : fc.walkable) deckTop = std::max(deckTop, r.pos1.y);
    if (clo.y < deckTop + kCameraMinHeight)
        return w.fail(where,
                      "cameraBox must hang at least " + fmt(kCameraMinHeight) + " units above the deck");
    // This has to precede the ray below: within these limits sin(pitch) is above 0, so the
    // division by it is sound.
    if (fc.cameraPitch <= 0 || fc.cameraPitch > 90)
        return w.fail(where, "cameraPitch must be above 0 and at most 90 degrees (looking down)");
    if (fc.cameraYaw < -180 || fc.cameraYaw > 180)
        return w.fail(where, "cameraYaw must be -180 to 180 degrees");
    // From the middle of its box the camera must look at the deck.
    const glm::vec3 c = (clo + chi) * 0.5f;
    const float pitch = glm::radians(fc.cameraPitch), yaw = glm::radians(fc.cameraYaw);
    // Unit vector of the view. Yaw 0 looks along +z and pitch tilts it down: 40 degrees gives
    // about (0, -0.64, 0.77).
    const glm::vec3 dir{std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    // Stretches the view until it has dropped to the build box's height. From 10 units above at a
    // pitch of 40 the ray is about 15.6 long and lands about 11.9 units ahead.
    const glm::vec3 hit = c + dir * ((c.y - lo.y) / std::sin(pitch));
    if (!fc.onWalkable({hit.x, lo.y, hit.z}))
        return w.fail(where, "from the middle of its box the camera looks at " + fmt(hit) + ", off the deck");
    return true;
}

bool readText(WorldJson& w, const json& texts, const char* key, TextTemplateConfig& out) {
    const json* t = nullptr;
    const std::string where = std::string("floatingTexts.") + key;
    // `t` is dereferenced only after object() has succeeded; the order of these conditions
    // matters.
    if (!w.object(texts, key, "floatingTexts", t) || !w.color(*t, "color", where, out.color) ||
        !w.number(*t, "size", where, out.size))
        return false;
    if (out.size <= 0) return w.fail(where, "size must be above 0");
    return true;
}
}  // namespace

// The slack also widens each piece sideways: by default a point 0.04 beyond an edge still counts
// as on the deck. A floor without pieces has no walkable point.
bool FloorConfig::onWalkable(const glm::vec3& local, float slack) const {
    return std::any_of(walkable.begin(), walkable.end(), [&](const WalkRectConfig& r) {
        return std::fabs(local.y - r.pos1.y) <= slack && inRect(r, local.x, local.z, slack);
    });
}

// Both loaders go through this list. loadFromTexts() fetches texts with at(), which throws for an
// absent key, so a file parsed there must also be listed here.
const std::vector<std::string>& WorldConfig::files() {
    static const std::vector<std::string> list{kShipFile,    kMachinesFile,  kCrewFile,
                                               kEnemiesFile, kMaterialsFile, kItemsFile,
                                               kAdsFile};
    return list;
}

// A floor number here must stay below kMinFloors, because loadFromText() uses it as an index once
// that many floors are known to exist.
const std::vector<WorldConfig::NewGameMachine>& WorldConfig::newGameMachines() {
    // A crystal generator and a bed on floor 1, as the new-game record places them.
    static const std::vector<NewGameMachine> list{{0, 1, {-103.30056f, -152.4f, 13.630946f}},
                                                  {2, 1, {-89.88232f, -152.4f, 11.787356f}}};
    return list;
}

// All texts are read before any is parsed, so an unreadable file leaves the current world data as
// it was.
bool WorldConfig::load(std::string& error) {
    std::map<std::string, std::string> texts;
    for (const std::string& file : files()) {
        const auto text = Assets::readText(file);
        if (!text) {
            error = Assets::path(file) + ": cannot be read";
            return false;
        }
        texts[file] = *text;
    }
    return loadFromTexts(texts, error);
}

bool WorldConfig::loadFromTexts(const std::map<std::string, std::string>& texts, std::string& error) {
    for (const std::string& file : files())
        if (!texts.count(file)) {
            error = file + ": missing";
            return false;
        }
    // The chain stops at the first failure, but what earlier steps loaded stays: a bad crew file
    // leaves the new floors in place. The last check must stay last, as it compares the floors
    // with the machine templates.
    return loadFromText(texts.at(kShipFile), kShipFile, error) &&
           templates.parseMachines(texts.at(kMachinesFile), kMachinesFile, error) &&
           templates.parseCrew(texts.at(kCrewFile), kCrewFile, error) &&
           templates.parseEnemies(texts.at(kEnemiesFile), kEnemiesFile, error) &&
           templates.parseMaterials(texts.at(kMaterialsFile), kMaterialsFile, error) &&
           templates.parseItems(texts.at(kItemsFile), kItemsFile, error) &&
           ads.loadFromText(texts.at(kAdsFile), error) &&
           checkTemplatesAgainstFloors(error);
}

// `floors` is emptied at once and filled only when the whole text has passed, so a failure leaves
// it empty. The hide spot and text styles are written directly and may already have changed by
// then.
bool WorldConfig::loadFromText(const std::string& text, const std::string& file, std::string& error) {
    floors.clear();
    WorldJson w(file, error);
    json doc;
    if (!w.parse(text, doc)) return false;
    const json* list = nullptr;
    if (!w.list(doc, "floors", "", list)) return false;
    std::vector<FloorConfig> result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        FloorConfig fc;
        if (!readFloor(w, (*list)[i], i, fc) || !checkFloor(w, fc, i)) return false;
        // Floor 0, where raiders board, is the lowest; each further floor stands above the one before.
        if (i > 0 && fc.position.y <= result.back().position.y)
            return w.fail(WorldJson::at("floors", i),
                          "must stand above floors[" + std::to_string(i - 1) + "]");
        result.push_back(std::move(fc));
    }
    // Must come before the new game's machines are checked, since they index `result` by floor
    // number.
    if (static_cast<int>(result.size()) < kMinFloors)
        return w.fail("floors", "the ship needs " + std::to_string(kMinFloors) + " floors, found " +
                                    std::to_string(result.size()));

    for (const auto& nm : newGameMachines()) {
        const std::string where = WorldJson::at("floors", static_cast<std::size_t>(nm.floor));
        const FloorConfig& f = result[static_cast<std::size_t>(nm.floor)];
        // Brings the world position into the floor's own space, where the build box lives. If
        // floor 1 stands at y -152.4 with its box at height 0, a machine at y -152.4 becomes 0 and
        // passes.
        const glm::vec3 local = nm.position - f.position;
        const glm::vec3 lo = glm::min(f.buildBoxPos1, f.buildBoxPos2),
                        hi = glm::max(f.buildBoxPos1, f.buildBoxPos2);
        if (local.x < lo.x - kSlack || local.x > hi.x + kSlack || local.z < lo.z - kSlack ||
            local.z > hi.z + kSlack || std::fabs(local.y - lo.y) > kSlack)
            return w.fail(where, "the new game's machine of kind " + std::to_string(nm.machineType) + " at " +
                                     fmt(nm.position) + " stands outside the build box");
    }

    if (!w.vec3(doc, "hideTransform", "", hideTransform)) return false;
    // Measured in a straight line to each floor's origin, in three dimensions.
    for (std::size_t i = 0; i < result.size(); ++i)
        if (glm::distance(hideTransform, result[i].position) < kHideDistance)
            return w.fail("hideTransform", "lies within " + fmt(kHideDistance) + " units of floors[" +
                                               std::to_string(i) + "], in sight");

    const json* texts = nullptr;
    if (!w.object(doc, "floatingTexts", "", texts) ||
        !readText(w, *texts, "textPrefab_升级", textPrefab_升级) ||
        !readText(w, *texts, "textPrefab_加经验", textPrefab_加经验) ||
        !readText(w, *texts, "textPrefab_技能橙", textPrefab_技能橙) ||
        !readText(w, *texts, "textPrefab_技能红", textPrefab_技能红) ||
        !readText(w, *texts, "textPrefab_技能紫", textPrefab_技能紫) ||
        !readText(w, *texts, "textPrefab_提示", textPrefab_提示))
        return false;
    // The last step, so that `floors` never holds a ship that failed a check.
    floors = std::move(result);
    return true;
}

// Needs floors and machine templates already loaded. Two reporters share `error`, so that the
// message names the file whose entry has to change.
bool WorldConfig::checkTemplatesAgainstFloors(std::string& error) const {
    WorldJson ship(kShipFile, error), machineFile(kMachinesFile, error);
    float widest = 0;
    for (const auto& m : templates.machines) widest = std::max(widest, m.r);
    // Distance between the middles of two of the widest machines: both radii plus the clearance,
    // and a little more so they do not just touch. A widest radius of 1.5 gives 5.01. With no
    // machines the radius stays 0 and the spacing 2.01, so it is never zero as a divisor.
    const float spacing = 2 * widest + kPlacementClearance + 0.01f;

    // Floor 0 never holds machines; every other floor may hold any kind anywhere in its build box.
    for (std::size_t i = 1; i < floors.size(); ++i) {
        const FloorConfig& f = floors[i];
        const std::string where = WorldJson::at("floors", i);
        const glm::vec3 lo = glm::min(f.buildBoxPos1, f.buildBoxPos2),
                        hi = glm::max(f.buildBoxPos1, f.buildBoxPos2);
        // Counts a square grid of middles, which may stand on the box's edges, hence one more than
        // the whole gaps. At a spacing of 5.01 a box of 20 by 10 has 3 and 1 gaps, so 4 times 2
        // makes 8, too few for 12.
        const int fit =
            (static_cast<int>((hi.x - lo.x) / spacing) + 1) * (static_cast<int>((hi.z - lo.z) / spacing) + 1);
        if (fit < kMachinesPerFloor)
            return ship.fail(where, "buildBox holds only " + std::to_string(fit) + " machines of radius " +
                                        fmt(widest) + "; it needs room for " +
                                        std::to_string(kMachinesPerFloor));
        // A machine on the edge sticks out by its radius, and half a unit is kept beyond that:
        // with a radius of 1.5 the exit must be at least 2 units from the box.
        if (f.hasExit && distanceToBox(f, f.exit) < widest + 0.5f)
            return ship.fail(where,
                             "exit lies within reach of a machine standing at the edge of the build box");

        // A machine may stand anywhere in the box, so each of its work places, moved over the whole box,
        // must stay on the deck.
        for (std::size_t k = 0; k < templates.machines.size(); ++k) {
            const MachineTemplateConfig& m = templates.machines[k];
            for (std::size_t q = 0; q < m.workPositions.size(); ++q) {
                const glm::vec3& o = m.workPositions[q];
                // Shifting the box by the offset gives every spot this work place can take, so one
                // test covers all positions. A box from z -5 to 5 with an offset of 2 needs deck
                // from -3 to 7, at the box's height plus the offset's.
                if (!covered(f.walkable, lo.x + o.x, lo.z + o.z, hi.x + o.x, hi.z + o.z, lo.y + o.y))
                    return machineFile.fail(WorldJson::at(WorldJson::at("machines", k) + ".workpos", q),
                                            "leaves the deck of " + where +
                                                " when the machine stands at the edge of the build box");
            }
        }
    }
    return true;
}
