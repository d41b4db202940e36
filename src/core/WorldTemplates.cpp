/*
 * Reads the machine, crew, enemy, material and item templates and refuses a file whose entries
 * break the game's rules. Each parse function empties its list first, builds the new entries in a
 * local vector and moves them over after the last check, so a failure leaves that list empty
 * rather than half filled. The helpers share one WorldJson per file, and the first failure travels
 * straight up with its message already written. Crew and enemies take the same path, told apart by
 * a flag, and their entries are checked against a bar set read earlier from the same document.
 */
#include "core/WorldTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "core/WorldJson.h"

namespace {
using json = nlohmann::json;

// Work places stand this far outside the machine's radius: close enough to touch it, clear of its model.
constexpr float kWorkPosMinGap = 0.5f;
constexpr float kWorkPosMaxGap = 1.5f;
// Two crew members cannot share a spot.
constexpr float kWorkPosMinSpacing = 0.8f;
// Slack for values typed by hand.
constexpr float kTolerance = 0.05f;

// For messages only. Rounding to two decimals can make a value just past a limit print the same as
// the limit, and snprintf cuts a huge number short rather than overrun the buffer.
std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// Works in the horizontal plane and ignores height. The absolute values fold the piece into one
// quadrant, where a box's farthest corner is centre plus half size on both axes: centre (1, 0)
// with size 2 by 2 reaches hypot(2, 1), about 2.24.
float primitiveReach(const PrimitiveConfig& p) {
    const float cx = std::fabs(p.pos.x), cz = std::fabs(p.pos.z);
    if (p.shape == PrimitiveShape::Box) return std::hypot(cx + p.size.x / 2, cz + p.size.z / 2);
    // Round shapes add the larger half width to the distance of the centre: centre (1, 0) with
    // size 2 by 2 gives 1 + 1 = 2. For an oval this is an upper bound, so it may come out too
    // large but not too small.
    return std::hypot(cx, cz) + std::max(p.size.x, p.size.z) / 2;
}

// allowPaint is true for crew and enemy models, whose pieces may take an appearance colour, and
// false for machines. On failure out may be partly filled, so the caller drops it.
bool readPrimitive(WorldJson& w, const json& j, const std::string& where, bool allowPaint,
                   PrimitiveConfig& out) {
    std::string shape;
    if (!w.text(j, "shape", where, shape)) return false;
    if (shape == "box")
        out.shape = PrimitiveShape::Box;
    else if (shape == "cylinder")
        out.shape = PrimitiveShape::Cylinder;
    else if (shape == "cone")
        out.shape = PrimitiveShape::Cone;
    else if (shape == "sphere")
        out.shape = PrimitiveShape::Sphere;
    else
        return w.fail(where, "shape: expected box, cylinder, cone or sphere, found \"" + shape + "\"");
    if (!w.vec3(j, "pos", where, out.pos) || !w.vec3(j, "size", where, out.size)) return false;
    if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0)
        return w.fail(where, "size: every extent must be above 0");
    // pos is the centre, so the underside is half the height lower. With height 1, a centre at y
    // 0.5 rests on the deck, while 0.4 puts the underside at -0.1, past the 0.05 slack, and is
    // refused.
    if (out.pos.y - out.size.y / 2 < -kTolerance) return w.fail(where, "reaches below the deck (y < 0)");
    std::string colour;
    // Read as plain text and not through color, because "body" and "accent" are valid here and
    // would fail as hex colours.
    if (!w.text(j, "color", where, colour)) return false;
    if (colour == "body" || colour == "accent") {
        if (!allowPaint)
            return w.fail(where, "color: \"" + colour + "\" is only for crew and enemies; use \"#RRGGBB\"");
        out.paint = colour == "body" ? PrimitivePaint::Body : PrimitivePaint::Accent;
        // The piece's own color keeps its default here, as the paint decides instead.
        return true;
    }
    out.paint = PrimitivePaint::Fixed;
    if (!WorldJson::parseHexColor(colour, out.color))
        return w.fail(where, "color: expected \"#RRGGBB\"" +
                                 std::string(allowPaint ? ", \"body\" or \"accent\"" : "") + ", found \"" +
                                 colour + "\"");
    return true;
}

bool readModel(WorldJson& w, const json& obj, const std::string& where, bool allowPaint,
               std::vector<PrimitiveConfig>& out) {
    const json* list = nullptr;
    if (!w.list(obj, "model", where, list)) return false;
    const int n = static_cast<int>(list->size());
    // The count is checked before any piece is read, so a list of the wrong length is reported as
    // such and not by a fault in one of its pieces.
    if (n < WorldTemplates::kMinPrimitives || n > WorldTemplates::kMaxPrimitives)
        return w.fail(where, "model: expected " + std::to_string(WorldTemplates::kMinPrimitives) + " to " +
                                 std::to_string(WorldTemplates::kMaxPrimitives) + " pieces, found " +
                                 std::to_string(n));
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        PrimitiveConfig p;
        // The path grows with each level, so a bad third piece of the first machine is reported
        // under "machines[0].model[2]".
        if (!readPrimitive(w, (*list)[i], WorldJson::at(where + ".model", i), allowPaint, p)) return false;
        out.push_back(p);
    }
    return true;
}

// A collider under `key`; when `required` is false the key may be missing or null (no collider).
bool readCollider(WorldJson& w, const json& obj, const std::string& where, bool required,
                  ColliderConfig& out) {
    // Starts from the defaults, so the dimension that belongs to the other shape keeps its
    // default: a sphere still carries half extents of 0.5, and a box a radius of 0.5.
    out = ColliderConfig{};
    const std::string at = where + ".collider";
    if (!required && obj.is_object() && (!obj.contains("collider") || obj["collider"].is_null())) return true;
    const json* c = nullptr;
    if (!w.object(obj, "collider", where, c)) return false;
    out.present = true;
    std::string shape;
    // These three keys are needed for either shape. After them only the dimension of the chosen
    // shape is read, so a "radius" on a box is ignored.
    if (!w.text(*c, "layer", at, out.layer) || !w.text(*c, "shape", at, shape) ||
        !w.vec3(*c, "center", at, out.center))
        return false;
    if (shape == "sphere") {
        out.shape = ColliderShape::Sphere;
        if (!w.number(*c, "radius", at, out.radius)) return false;
        if (out.radius <= 0) return w.fail(at, "radius must be above 0");
    } else if (shape == "box") {
        out.shape = ColliderShape::Box;
        if (!w.vec3(*c, "halfExtents", at, out.halfExtents)) return false;
        if (out.halfExtents.x <= 0 || out.halfExtents.y <= 0 || out.halfExtents.z <= 0)
            return w.fail(at, "halfExtents: every extent must be above 0");
    } else {
        return w.fail(at, "shape: expected sphere or box, found \"" + shape + "\"");
    }
    return true;
}

// For a box this is the wider horizontal half extent, not the distance to a corner: half extents 1
// by 2 give 2.
float colliderReach(const ColliderConfig& c) {
    return c.shape == ColliderShape::Sphere ? c.radius : std::max(c.halfExtents.x, c.halfExtents.z);
}

// The bar set shared by every template of a file. `names` are the children in order; the bars whose
// value is a width start full (`max`, or `workMax` for the work bar).
bool readHud(WorldJson& w, const json& doc, bool crew, HudConfig& out) {
    // Read once per file, before the entries, because each hero starts from a copy of this set.
    const json* h = nullptr;
    if (!w.object(doc, "hud", "", h)) return false;
    const std::string where = "hud";
    if (!w.vec3(*h, "offset", where, out.offset) || !w.number(*h, "max", where, out.max)) return false;
    if (out.max <= 0) return w.fail(where, "max must be above 0");
    const std::vector<std::string> names = crew
                                               ? std::vector<std::string>{"bg", "life", "tili", "_as", "work"}
                                               : std::vector<std::string>{"bg", "life", "_as"};
    if (crew) {
        // Enemy files are not asked for these three keys, so their values stay at 0.
        if (!w.number(*h, "workMax", where, out.workMax) ||
            !w.number(*h, "textY_start", where, out.textY_start) ||
            !w.number(*h, "textY_end", where, out.textY_end))
            return false;
        if (out.workMax <= 0) return w.fail(where, "workMax must be above 0");
        if (out.textY_end <= out.textY_start) return w.fail(where, "textY_end must lie above textY_start");
    }
    const json* bars = nullptr;
    if (!w.list(*h, "bars", where, bars)) return false;
    // Equal counts are what keep names[i] within range in the loop below.
    if (bars->size() != names.size()) {
        std::string all;
        for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
        return w.fail(where, "bars: expected " + std::to_string(names.size()) + " bars (" + all +
                                 "), found " + std::to_string(bars->size()));
    }
    out.bars.clear();
    for (std::size_t i = 0; i < bars->size(); ++i) {
        const std::string at = WorldJson::at("hud.bars", i);
        BarConfig b;
        const json& j = (*bars)[i];
        if (!w.text(j, "name", at, b.name) || !w.number(j, "y", at, b.y) || !w.vec2(j, "size", at, b.size) ||
            !w.color(j, "color", at, b.color))
            return false;
        // Names are matched by position, so the right bars in the wrong order are refused too.
        if (b.name != names[i])
            return w.fail(at, "name: expected \"" + names[i] + "\", found \"" + b.name + "\"");
        if (b.size.x <= 0 || b.size.y <= 0) return w.fail(at, "size: both extents must be above 0");
        // The width stands for the value: with max 3 the "life" bar must be 3 wide, and "work" is
        // measured against workMax instead. The background "bg" is free to be wider. The slack is
        // just 0.0001, far tighter than kTolerance.
        const float full = b.name == "work" ? out.workMax : out.max;
        if (b.name != "bg" && std::fabs(b.size.x - full) > 1e-4f)
            return w.fail(at, "size: a bar starts full, so its width must be " + fmt(full));
        out.bars.push_back(b);
    }
    return true;
}

// The order of steps matters at the end: the model has to be read before the bar height can be
// compared with its top.
bool readHero(WorldJson& w, const json& j, const std::string& where, bool crew, const HudConfig& hud,
              HeroTemplateConfig& out) {
    if (!j.is_object()) return w.fail(where, "expected an object");
    out.name = WorldJson::label(j, "name", "");
    if (!w.integer(j, "heroType", where, out.heroType)) return false;
    // The type in the entry must agree with the list it stands in, so an enemy pasted into the
    // crew list is refused.
    const int32_t expectedType = crew ? 0 : 1;
    if (out.heroType != expectedType)
        return w.fail(where, "heroType must be " + std::to_string(expectedType) +
                                 (crew ? " (crew member)" : " (enemy)"));
    // Enemies never chat, so their chatter category may be left out.
    out.liuxyType = 0;
    // A crew member without the key fails with a missing key message. An enemy without it keeps 0,
    // but a value that is given must still be a whole number within the range.
    if ((crew || j.contains("liuxyType")) && !w.integer(j, "liuxyType", where, out.liuxyType)) return false;
    if (out.liuxyType < 0 || out.liuxyType > WorldTemplates::kMaxLiuxyType)
        return w.fail(where, "liuxyType must be 0 to " + std::to_string(WorldTemplates::kMaxLiuxyType));
    if (!w.text(j, "png", where, out.png)) return false;
    if (out.png.empty()) return w.fail(where, "png must name a picture");
    if (!readCollider(w, j, where, true, out.collider)) return false;
    // Enemies look for crew members on the "hero" layer and must not find one another there; a tap finds
    // a raider on a layer of its own, apart from the machines ("build") and the decks ("boat") that
    // placement and the camera test.
    if (crew && out.collider.layer != "hero")
        return w.fail(where + ".collider", "must be on the \"hero\" layer");
    if (!crew && out.collider.layer != WorldTemplates::kEnemyLayer)
        return w.fail(where + ".collider", std::string("an enemy must be on the \"") + WorldTemplates::kEnemyLayer +
                                               "\" layer");
    if (!readModel(w, j, where, true, out.model)) return false;
    // Copies the file's shared bar set. An entry may then replace the offset alone; bars and
    // maximum stay common to the file.
    out.hud = hud;
    if (j.contains("hudOffset") && !w.vec3(j, "hudOffset", where, out.hud.offset)) return false;
    const float top = WorldTemplates::modelTop(out.model);
    // Equal heights are refused as well. modelTop is at least 0, so the offset must in any case
    // lie above 0.
    if (out.hud.offset.y <= top)
        return w.fail(where, "the bars sit at height " + fmt(out.hud.offset.y) + ", inside the model (top " +
                                 fmt(top) + ")");
    return true;
}

bool readHeroes(const std::string& text, const std::string& file, std::string& error, bool crew,
                std::vector<HeroTemplateConfig>& out) {
    // Emptied before the text is parsed, so even a file that is not JSON leaves no old templates
    // behind.
    out.clear();
    WorldJson w(file, error);
    json doc;
    if (!w.parse(text, doc)) return false;
    HudConfig hud;
    if (!readHud(w, doc, crew, hud)) return false;
    const char* key = crew ? "crew" : "enemies";
    const json* list = nullptr;
    if (!w.list(doc, key, "", list)) return false;
    const std::size_t n = list->size();
    // Crew needs exactly kCrewTemplates entries, while enemies have a lower limit and may be more.
    if (crew && n != static_cast<std::size_t>(WorldTemplates::kCrewTemplates))
        return w.fail(key, "expected " + std::to_string(WorldTemplates::kCrewTemplates) +
                               " crew templates (one per crew name), found " + std::to_string(n));
    if (!crew && n < static_cast<std::size_t>(WorldTemplates::kMinEnemyTemplates))
        return w.fail(key, "expected at least " + std::to_string(WorldTemplates::kMinEnemyTemplates) +
                               " enemy templates, found " + std::to_string(n));
    std::vector<HeroTemplateConfig> result;
    for (std::size_t i = 0; i < n; ++i) {
        HeroTemplateConfig h;
        if (!readHero(w, (*list)[i], WorldJson::at(key, i), crew, hud, h)) return false;
        // A crew model needs at least one "body" piece, or the body colour of an appearance would
        // show nowhere on it; "accent" alone is not enough. Enemy models are not held to this.
        if (crew && std::none_of(h.model.begin(), h.model.end(),
                                 [](const PrimitiveConfig& p) { return p.paint == PrimitivePaint::Body; }))
            return w.fail(WorldJson::at(key, i), "model: no piece takes the appearance's \"body\" colour");
        result.push_back(std::move(h));
    }
    out = std::move(result);
    return true;
}

bool readMachine(WorldJson& w, const json& j, std::size_t index, MachineTemplateConfig& out) {
    const std::string where = WorldJson::at("machines", index);
    if (!j.is_object()) return w.fail(where, "expected an object");
    out.name = WorldJson::label(j, "name", "");
    if (!w.integer(j, "machineType", where, out.machineType)) return false;
    // Ties position to kind: entry 3 must have machineType 3. Together with the fixed count in
    // parseMachines, this gives each kind from 0 to 8 exactly one template, found at its own
    // index.
    if (out.machineType != static_cast<int32_t>(index))
        return w.fail(where, "machineType is " + std::to_string(out.machineType) + ", expected " +
                                 std::to_string(index) + " (one template per kind, in kind order)");
    if (!w.integer(j, "maxWorker", where, out.maxWorker)) return false;
    if (out.maxWorker < 1) return w.fail(where, "maxWorker must be at least 1");
    if (!w.number(j, "r", where, out.r)) return false;
    // Checked early because the work place, collider and model limits below are all measured from
    // r.
    if (out.r <= 0) return w.fail(where, "r must be above 0");
    if (!w.text(j, "png", where, out.png)) return false;
    if (out.png.empty()) return w.fail(where, "png must name a picture");

    const json* places = nullptr;
    if (!w.list(j, "workpos", where, places)) return false;
    out.workPositions.clear();
    for (std::size_t k = 0; k < places->size(); ++k) {
        const std::string at = WorldJson::at(where + ".workpos", k);
        glm::vec3 p;
        if (!w.asVec3((*places)[k], at, p)) return false;
        if (std::fabs(p.y) > kTolerance) return w.fail(at, "must stand on the deck (y offset 0)");
        // Horizontal distance from the machine's centre; the small height allowed above plays no
        // part.
        const float d = std::hypot(p.x, p.z);
        // The ring is widened by the tolerance at both ends. For r 1 the distance may run from
        // 1.45 to 2.55, though the message names the plain gaps of 0.50 to 1.50.
        if (d < out.r + kWorkPosMinGap - kTolerance || d > out.r + kWorkPosMaxGap + kTolerance)
            return w.fail(at, fmt(d - out.r) + " from the rim; work places stand " + fmt(kWorkPosMinGap) +
                                  " to " + fmt(kWorkPosMaxGap) + " outside the radius r");
        // Each place is compared with the ones accepted before it, which covers each pair once.
        // The k earlier places are all in workPositions, as a refused one ends the function.
        for (std::size_t q = 0; q < k; ++q)
            if (glm::distance(p, out.workPositions[q]) < kWorkPosMinSpacing)
                return w.fail(at, "too close to workpos[" + std::to_string(q) + "]");
        out.workPositions.push_back(p);
    }
    const int count = static_cast<int>(out.workPositions.size());
    // These two kinds must still give "workpos" as an empty list and a maxWorker of at least 1;
    // just the match between the two numbers is waived for them.
    const bool noCrew =
        out.machineType == WorldTemplates::kSpaceNet || out.machineType == WorldTemplates::kMagicCircle;
    if (noCrew && count > 0)
        return w.fail(where, "workpos: this kind works without crew and has no work places");
    if (!noCrew && count != out.maxWorker)
        return w.fail(where, "workpos: " + std::to_string(count) + " work places for maxWorker " +
                                 std::to_string(out.maxWorker) + "; give one per worker");

    if (!readCollider(w, j, where, true, out.collider)) return false;
    // Placement looks for other machines' colliders on "build" within r + 2, and picks the machine up by it.
    if (out.collider.layer != "build") return w.fail(where + ".collider", "must be on the \"build\" layer");
    const float reach = colliderReach(out.collider);
    // For r 2 the collider may reach from 1 to 2.05. The slack applies to the upper limit alone.
    if (reach > out.r + kTolerance || reach < out.r / 2)
        return w.fail(where + ".collider", "reaches " + fmt(reach) +
                                               " from the centre; it should cover the footprint r " +
                                               fmt(out.r) + " (between r / 2 and r)");
    // Machines have no appearance to borrow from, so "body" and "accent" are refused and each
    // piece needs its own colour.
    if (!readModel(w, j, where, false, out.model)) return false;
    const float modelReach = WorldTemplates::modelReach(out.model);
    // Box pieces count to their corners here, so a centred box of 2 by 2 reaches about 1.41 and
    // does not fit r 1. Unlike the collider, the model has no lower limit.
    if (modelReach > out.r + kTolerance)
        return w.fail(where + ".model",
                      "reaches " + fmt(modelReach) + " from the centre, beyond r " + fmt(out.r));
    return true;
}
}  // namespace

// An empty model reaches 0.
float WorldTemplates::modelReach(const std::vector<PrimitiveConfig>& model) {
    float reach = 0;
    for (const auto& p : model) reach = std::max(reach, primitiveReach(p));
    return reach;
}

float WorldTemplates::modelTop(const std::vector<PrimitiveConfig>& model) {
    float top = 0;
    // Half the height above the centre: y 1 with height 0.5 tops out at 1.25. Starting from 0
    // means the result does not go below the object's own position.
    for (const auto& p : model) top = std::max(top, p.pos.y + p.size.y / 2);
    return top;
}

bool WorldTemplates::parseMachines(const std::string& text, const std::string& file, std::string& error) {
    machines.clear();
    WorldJson w(file, error);
    json doc;
    if (!w.parse(text, doc)) return false;
    const json* list = nullptr;
    if (!w.list(doc, "machines", "", list)) return false;
    // An exact count, since the loop below pairs each position with one kind.
    if (list->size() != static_cast<std::size_t>(kMachineKinds))
        return w.fail("machines", "expected " + std::to_string(kMachineKinds) +
                                      " machine templates, one per kind, found " +
                                      std::to_string(list->size()));
    std::vector<MachineTemplateConfig> result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        MachineTemplateConfig m;
        if (!readMachine(w, (*list)[i], i, m)) return false;
        result.push_back(std::move(m));
    }
    // Reached only when every entry has passed; until then the member list stays empty.
    machines = std::move(result);
    return true;
}

bool WorldTemplates::parseCrew(const std::string& text, const std::string& file, std::string& error) {
    // The flag picks the "crew" key, the five bars, the crew layer and the exact count.
    return readHeroes(text, file, error, true, crew);
}

bool WorldTemplates::parseEnemies(const std::string& text, const std::string& file, std::string& error) {
    // With the flag off, the "enemies" key, three bars and the enemy layer apply instead.
    return readHeroes(text, file, error, false, enemies);
}

bool WorldTemplates::parseMaterials(const std::string& text, const std::string& file, std::string& error) {
    materials.clear();
    WorldJson w(file, error);
    json doc;
    if (!w.parse(text, doc)) return false;
    const json* list = nullptr;
    if (!w.list(doc, "materials", "", list)) return false;
    // A lower limit only: further variants are welcome, their order is free, and names are not
    // compared with one another.
    if (list->size() < static_cast<std::size_t>(kMinMaterials))
        return w.fail("materials", "expected at least " + std::to_string(kMinMaterials) +
                                       " appearance variants, found " + std::to_string(list->size()));
    std::vector<MaterialConfig> result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = WorldJson::at("materials", i);
        MaterialConfig m;
        const json& j = (*list)[i];
        // Evaluated left to right, so an entry with several faults is reported by the first of
        // name, body and accent.
        if (!w.text(j, "name", where, m.name) || !w.color(j, "body", where, m.body) ||
            !w.color(j, "accent", where, m.accent))
            return false;
        if (m.name.empty()) return w.fail(where, "name must not be empty");
        result.push_back(m);
    }
    materials = std::move(result);
    return true;
}

bool WorldTemplates::parseItems(const std::string& text, const std::string& file, std::string& error) {
    items.clear();
    WorldJson w(file, error);
    json doc;
    if (!w.parse(text, doc)) return false;
    const json* list = nullptr;
    if (!w.list(doc, "items", "", list)) return false;
    if (list->size() != static_cast<std::size_t>(kItemKinds))
        return w.fail("items", "expected " + std::to_string(kItemKinds) +
                                   " item templates, one per kind, found " + std::to_string(list->size()));
    std::vector<ItemTemplateConfig> result;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = WorldJson::at("items", i);
        ItemTemplateConfig it;
        const json& j = (*list)[i];
        if (!w.integer(j, "itemType", where, it.itemType)) return false;
        // The same rule as for machines: the item of kind 5 must be the sixth entry, so position
        // and kind agree.
        if (it.itemType != static_cast<int32_t>(i))
            return w.fail(where, "itemType is " + std::to_string(it.itemType) + ", expected " +
                                     std::to_string(i) + " (one template per kind, in kind order)");
        if (!w.integer(j, "itemQuality", where, it.itemQuality)) return false;
        // Tests the range alone. Quality 2 passes here and is then refused below for as long as
        // kPremiumListDrawn is false.
        if (it.itemQuality < kQualityBase || it.itemQuality > kQualityPremium)
            return w.fail(where, "itemQuality must be 0 (base), 1 (advanced) or 2 (premium)");
        // Every item source (the space net, the research institute, supply boxes, offline earnings and
        // advert offers) draws from the base and advanced lists; nothing hands out premium items, so a
        // premium kind could never be had. Space junk must come from the net for the institute to use.
        if (it.itemQuality == kQualityPremium && !kPremiumListDrawn)
            return w.fail(where, it.itemType >= kFirstJunk
                                     ? "space junk must be base or advanced so the space net can catch it"
                                     : "itemQuality 2 (premium): no item source draws from the premium list, "
                                       "so this kind could never be had");
        // The reason is required like the picture, so an item's quality cannot be set without
        // saying why.
        if (!w.text(j, "png", where, it.png) || !w.text(j, "reason", where, it.reason)) return false;
        if (it.png.empty()) return w.fail(where, "png must name a picture");
        if (it.reason.empty()) return w.fail(where, "reason must say why the item has its quality");
        result.push_back(std::move(it));
    }
    // Needs the full list, so it runs after the loop. Seventeen base items would each pass on
    // their own, yet fail here because the advanced list is empty. Base is tested first and is the
    // one reported if both are empty.
    for (int32_t q : {kQualityBase, kQualityAdvanced})
        if (std::none_of(result.begin(), result.end(),
                         [q](const ItemTemplateConfig& t) { return t.itemQuality == q; }))
            return w.fail("items", q == kQualityBase
                                       ? "the base list is empty; the space net, boxes and offline "
                                         "earnings draw from it"
                                       : "the advanced list is empty; the space net and the advanced "
                                         "box draw from it");
    // Comes after the two list checks, so a file that fails them leaves items empty as well.
    items = std::move(result);
    return true;
}
