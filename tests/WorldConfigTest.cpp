/*
 * Checks the world files in two ways: the shipped set is loaded and measured against what the game
 * needs of it, and edited copies are given to the loader to see what it refuses and what it lets
 * through. An edited copy starts in shippedDocs as parsed JSON, is changed in place, goes back to
 * text in texts and reaches the loader through loadFromTexts. Each test reads its own documents
 * and builds its own config, so one case cannot colour another. The state they share is the asset
 * directory, which the last test points elsewhere and has to put back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "GameFixture.h"
#include "core/WorldConfig.h"
#include "core/WorldJson.h"
#include "platform/Assets.h"

namespace {
using json = nlohmann::json;
using Docs = std::map<std::string, json>;

// The shipped world files, parsed, so a case can break one value and load the rest unchanged.
Docs shippedDocs() {
    // A file that cannot be read fails the expectation and stands in as an empty object, so the
    // loop goes on and reports every missing file at once.
    Docs docs;
    for (const std::string& file : WorldConfig::files()) {
        const auto text = Assets::readText(file);
        EXPECT_TRUE(text.has_value()) << file;
        docs[file] = json::parse(text.value_or("{}"));
    }
    return docs;
}

// A document erased from the map leaves no entry here either, which is how the MissingFile case
// presents an absent file to the loader.
std::map<std::string, std::string> texts(const Docs& docs) {
    std::map<std::string, std::string> out;
    for (const auto& [file, doc] : docs) out[file] = doc.dump();
    return out;
}

// A failed load is reported but does not stop the calling test, which gets the config as the
// loader left it. That is why tests put an ASSERT on a list's size before they index into it.
WorldConfig loadShipped() {
    WorldConfig config;
    std::string error;
    EXPECT_TRUE(config.load(error)) << error;
    return config;
}

// The config gives a box by two opposite corners in no fixed order. Taking the smaller value per
// axis sorts them: corners (5, 0, -3) and (-2, 0, 4) have the lower corner (-2, 0, -3) and, from
// upper, the upper corner (5, 0, 4).
glm::vec3 lower(const glm::vec3& a, const glm::vec3& b) {
    return glm::min(a, b);
}
glm::vec3 upper(const glm::vec3& a, const glm::vec3& b) {
    return glm::max(a, b);
}

// Does the placement sphere (centre c, radius s) touch the collider of a machine standing at p?
bool touches(const glm::vec3& c, float s, const ColliderConfig& col, const glm::vec3& p) {
    // A collider may sit off its machine's origin, so its offset is added to p. The placement
    // sphere has no such offset: c is the tested machine's own position.
    const glm::vec3 centre = p + col.center;
    // The comparison is strict, so shapes that just meet count as clear. A sphere of 4.5 against a
    // collider of radius 2.5 touches at a distance of 6.9 but not at 7.0.
    if (col.shape == ColliderShape::Sphere) return glm::distance(c, centre) < s + col.radius;
    // Clamping c to the box gives the box's point nearest to c. When c lies inside the box that
    // point is c itself, the distance is 0 and the two touch for every positive s.
    const glm::vec3 nearest = glm::clamp(c, centre - col.halfExtents, centre + col.halfExtents);
    return glm::distance(c, nearest) < s;
}

}  // namespace

// ---------------------------------------------------------------- the shipped world

class WorldConfigShippedTest : public GameFixture {};

// Floor-relative and world values meet here: position is in the world, while the exit, deck, build
// box and camera box are measured from the floor's own origin.
TEST_F(WorldConfigShippedTest, FloorsAreStackedDecksWithRoomAroundTheirBuildBoxes) {
    const WorldConfig config = loadShipped();
    ASSERT_EQ(config.floors.size(), 6u);
    for (std::size_t i = 0; i < config.floors.size(); ++i) {
        const FloorConfig& f = config.floors[i];
        SCOPED_TRACE("floor " + std::to_string(i));
        // Decks stand 8 units apart: floor 0 at -160.4, floor 1 at -152.4, floor 5 at -120.4. The
        // tolerance absorbs float rounding in the product; x and z are copied values and can be
        // compared exactly.
        EXPECT_NEAR(f.position.y, -160.4f + 8.0f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(f.position.x, config.floors[0].position.x);
        EXPECT_EQ(f.position.z, config.floors[0].position.z);
        ASSERT_TRUE(f.hasExit);
        EXPECT_TRUE(f.onWalkable(f.exit));
        // The camera hangs over the deck and looks at it from the front.
        EXPECT_GT(std::min(f.cameraBoxPos1.y, f.cameraBoxPos2.y), 2.0f);
        // Both corners have to lie at negative z, so the whole camera box is in front of the
        // deck's middle and not just one end of it.
        EXPECT_LT(std::max(f.cameraBoxPos1.z, f.cameraBoxPos2.z), 0.0f);
        EXPECT_GT(f.cameraPitch, 20.0f);
        EXPECT_LT(f.cameraPitch, 70.0f);
    }
    // Floor 0's deck spans at least 56 x 32.
    glm::vec3 lo(1e9f), hi(-1e9f);
    // lo starts huge and hi hugely negative, so the first piece sets both. The result is the outer
    // extent of all pieces together; it says nothing about gaps between them.
    for (const auto& r : config.floors[0].walkable) {
        lo = glm::min(lo, lower(r.pos1, r.pos2));
        hi = glm::max(hi, upper(r.pos1, r.pos2));
    }
    EXPECT_GE(hi.x - lo.x, 56.0f);
    EXPECT_GE(hi.z - lo.z, 32.0f);
}

// The share depends on the build box as well as the deck: a wider box starts patrols nearer the
// edge and sends more of them over it. Changing either one on floor 0 can move the result across
// the limit.
TEST_F(WorldConfigShippedTest, PatrolsFromFloorZeroMostlyStayOnTheDeck) {
    // Arrivals appear anywhere in floor 0's build box; a patrol heads for a point up to 25 units away
    // along x and 15 along z. Sample both on a grid and count the targets that land on the deck.
    const FloorConfig f = loadShipped().floors[0];
    const glm::vec3 lo = lower(f.buildBoxPos1, f.buildBoxPos2), hi = upper(f.buildBoxPos1, f.buildBoxPos2);
    // The grid has 11 x 11 starts and 20 x 20 offsets for each, 48400 targets in all, of which
    // more than 36300 must land on the deck. The steps 2.5 and 1.5 are exact in binary, so the
    // float loops run exactly 20 times.
    int on = 0, all = 0;
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 10; ++b) {
            const glm::vec3 start{lo.x + (hi.x - lo.x) * a / 10.0f, lo.y, lo.z + (hi.z - lo.z) * b / 10.0f};
            for (float dx = -25; dx < 25; dx += 2.5f)
                for (float dz = -15; dz < 15; dz += 1.5f) {
                    ++all;
                    // The target keeps the height of the build box's lower corner. onWalkable
                    // looks at height too, as the ExitAboveTheDeck case shows, so the box has to
                    // lie level with the deck for this to count.
                    if (f.onWalkable(start + glm::vec3{dx, 0, dz})) ++on;
                }
        }
    EXPECT_GT(static_cast<double>(on) / all, 0.75) << on << " of " << all;
}

TEST_F(WorldConfigShippedTest, EveryFloorAboveZeroTakesADozenOfEachMachineKind) {
    // Lay the machines out on a grid in the build box and place them one by one as the game does:
    // each needs a sphere of r + 2 free of the colliders already standing.
    const WorldConfig config = loadShipped();
    // Floor 0 is left out because the placement check refuses to build there, whatever room it
    // has.
    for (std::size_t i = 1; i < config.floors.size(); ++i) {
        const FloorConfig& f = config.floors[i];
        const glm::vec3 lo = lower(f.buildBoxPos1, f.buildBoxPos2),
                        hi = upper(f.buildBoxPos1, f.buildBoxPos2);
        for (const MachineTemplateConfig& m : config.templates.machines) {
            SCOPED_TRACE("floor " + std::to_string(i) + ", machine kind " + std::to_string(m.machineType));
            // The list starts empty for every kind, so each kind is measured alone on a bare
            // floor, not mixed with the others.
            std::vector<glm::vec3> placed;
            for (float x = lo.x; x <= hi.x; x += 0.5f)
                for (float z = lo.z; z <= hi.z; z += 0.5f) {
                    const glm::vec3 p{x, lo.y, z};
                    // With nothing placed yet any_of is false, so the first grid point is taken at
                    // once. Later points are taken as soon as they are clear of all earlier ones,
                    // filling the box from its lower corner.
                    const bool blocked = std::any_of(placed.begin(), placed.end(), [&](const glm::vec3& q) {
                        // For a kind with r 2.5 and a sphere collider of the same radius at its
                        // centre, the sphere is 2.5 + 2 = 4.5 and two machines must stand 7 units
                        // apart.
                        return touches(p, m.r + WorldConfig::kPlacementClearance, m.collider, q);
                    });
                    if (!blocked) placed.push_back(p);
                }
            // Taking the first free point is not the tightest packing. The count is therefore a
            // layout known to fit, and a better one could hold more.
            EXPECT_GE(placed.size(), 12u);
        }
    }
}

TEST_F(WorldConfigShippedTest, NewGameMachinesAreTheOnesTheNewRecordPlaces) {
    // The loader checks the new game's machines against floor 1; they must be the ones a new record holds.
    const WorldConfig config = loadShipped();
    // The fixture's load gives the data of a new game here, so the list holds the machines that a
    // fresh record starts with.
    DataManager& data = load();
    const auto& builds = data.saveDataPo->buildPoList;
    const auto& expected = WorldConfig::newGameMachines();
    // The lists are compared index by index, so their order matters as well as their contents. The
    // size check has to stop the test, since the loop indexes both.
    ASSERT_EQ(builds.size(), expected.size());
    for (std::size_t i = 0; i < builds.size(); ++i) {
        EXPECT_EQ(builds[i]->machineType, expected[i].machineType);
        EXPECT_EQ(builds[i]->floor, expected[i].floor);
        EXPECT_EQ(builds[i]->position, expected[i].position);
        // Both stand clear of each other as a placement would demand.
        for (std::size_t k = 0; k < builds.size(); ++k) {
            // A machine would touch its own place, so it is not compared with itself. Every other
            // pair is tried both ways round, because touches uses the radius of one machine and
            // the collider of the other.
            if (k == i) continue;
            // Using the kind as an index works because template i has machineType i, a rule the
            // loader enforces and the next test checks.
            const auto& a = config.templates.machines[static_cast<std::size_t>(builds[i]->machineType)];
            const auto& b = config.templates.machines[static_cast<std::size_t>(builds[k]->machineType)];
            EXPECT_FALSE(touches(builds[i]->position, a.r + WorldConfig::kPlacementClearance, b.collider,
                                 builds[k]->position));
        }
    }
}

TEST_F(WorldConfigShippedTest, MachineTemplatesFollowTheKindsRules) {
    const WorldConfig config = loadShipped();
    const auto& machines = config.templates.machines;
    ASSERT_EQ(machines.size(), 9u);
    // A set drops duplicates, so nine entries at the end mean that no two kinds share a picture.
    std::set<std::string> pictures;
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const MachineTemplateConfig& m = machines[i];
        SCOPED_TRACE("machine kind " + std::to_string(i));
        // Position in the list and kind number must agree, since templates are looked up by index
        // with a saved machineType.
        EXPECT_EQ(m.machineType, static_cast<int32_t>(i));
        EXPECT_GE(m.r, 1.0f);
        EXPECT_LE(m.r, 2.5f);
        pictures.insert(m.png);
    }
    EXPECT_EQ(pictures.size(), 9u);
    EXPECT_GE(machines[0].maxWorker, 2);  // crystal generator
    EXPECT_GE(machines[1].maxWorker, 2);  // iron furnace
    EXPECT_LE(machines[2].maxWorker, 2);  // bed
}

TEST_F(WorldConfigShippedTest, CrewEnemiesAndAppearancesAreWhatTheSpawnerExpects) {
    const WorldConfig config = loadShipped();
    const auto& t = config.templates;
    ASSERT_EQ(t.crew.size(), 10u);
    // Ten crew templates share nine categories, numbered 0 to 8, so nine distinct values mean that
    // exactly one category has two speakers.
    std::set<int32_t> categories;
    for (const auto& h : t.crew) {
        EXPECT_NEAR(h.collider.center.y, 1.0f, 0.5f);
        // These are the full widths of the bars, and the work cycle tests count on the same
        // numbers: stamina fills to 3.0 and the work bar starts at 4.88. A change here has to be
        // made in both places.
        EXPECT_EQ(h.hud.max, 3.0f);
        EXPECT_EQ(h.hud.workMax, 4.88f);
        EXPECT_EQ(h.hud.textY_start, 1.5f);
        EXPECT_EQ(h.hud.textY_end, 4.13f);
        categories.insert(h.liuxyType);
    }
    // Every chatter category is spoken by someone.
    EXPECT_EQ(categories.size(), 9u);
    ASSERT_GE(t.enemies.size(), 3u);
    for (const auto& e : t.enemies) {
        EXPECT_EQ(e.hud.max, 4.0f);
        // Enemies have three bars (bg, life, _as) against the crew's five, which add tili and
        // work.
        ASSERT_EQ(e.hud.bars.size(), 3u);
    }
    // This has to be an ASSERT, because variant 2 is indexed right after it.
    ASSERT_GE(t.materials.size(), 3u);
    // A new game's crew member wears variant 2: its body and accent must tell apart.
    const MaterialConfig& def = t.materials[2];
    // The sum of the three channel differences must pass 0.5. Two greys 0.2 apart in each channel
    // give 0.6 and pass; a difference in a single channel has to exceed 0.5 by itself.
    EXPECT_GT(std::fabs(def.body.r - def.accent.r) + std::fabs(def.body.g - def.accent.g) +
                  std::fabs(def.body.b - def.accent.b),
              0.5f);
}

TEST_F(WorldConfigShippedTest, EveryUsableItemCanBeHadAndTheNetCatchesJunk) {
    const WorldConfig config = loadShipped();
    const auto& items = config.templates.items;
    ASSERT_EQ(items.size(), 17u);
    // Every item source draws from the base list, the advanced list or both.
    std::vector<int> base, advanced;
    for (const auto& it : items) {
        // Each item has one quality, so it lands in at most one list. A premium item would land in
        // neither, and the check below would then report it as impossible to get.
        if (it.itemQuality == WorldTemplates::kQualityBase) base.push_back(it.itemType);
        if (it.itemQuality == WorldTemplates::kQualityAdvanced) advanced.push_back(it.itemType);
    }
    // Kinds 0 to 13 are the usable items; 14 and up are space junk, judged by its share instead.
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_TRUE(std::count(base.begin(), base.end(), kind) +
                    std::count(advanced.begin(), advanced.end(), kind))
            << "item kind " << kind << " can never be had";
    // The space net draws from the base list nine times in ten; enough of its catches must be junk to
    // keep a research institute busy.
    const auto junkShare = [](const std::vector<int>& list) {
        // An empty list counts as a share of 0, which avoids dividing zero by zero.
        return list.empty() ? 0.0
                            : static_cast<double>(
                                  std::count_if(list.begin(), list.end(), [](int k) { return k >= 14; })) /
                                  static_cast<double>(list.size());
    };
    // With the foods and dishes split as checked below, all three junk kinds must be base: 0.9 *
    // 3/11 is about 0.245. With two in base and one in advanced it is 0.9 * 2/10 + 0.1 * 1/7,
    // about 0.194, which is too little.
    EXPECT_GT(0.9 * junkShare(base) + 0.1 * junkShare(advanced), 0.2);
    // Cheap foods are base, the strong dishes and pills advanced.
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(items[static_cast<std::size_t>(kind)].itemQuality, 0) << kind;
    for (int kind = 8; kind < 14; ++kind)
        EXPECT_EQ(items[static_cast<std::size_t>(kind)].itemQuality, 1) << kind;
}

TEST_F(WorldConfigShippedTest, HideSpotAndFloatingTexts) {
    const WorldConfig config = loadShipped();
    // Floor 0 stands at -160.4, so the hide spot must lie below -210.4. The loader keeps the same
    // distance of 50 from the floors.
    EXPECT_LT(config.hideTransform.y, config.floors[0].position.y - 50.0f);
    // The highlight texts are orange, red and purple as their names say.
    const Color orange = config.textPrefab_技能橙.color, red = config.textPrefab_技能红.color,
                purple = config.textPrefab_技能紫.color;
    // Only the relations between channels are fixed, so shades can be tuned freely as long as each
    // colour still reads as its name.
    EXPECT_TRUE(orange.r > orange.g && orange.g > orange.b);
    EXPECT_TRUE(red.r > 2 * red.g && red.r > 2 * red.b);
    EXPECT_TRUE(purple.b > purple.g && purple.r > purple.g);
    for (const TextTemplateConfig* t :
         {&config.textPrefab_升级, &config.textPrefab_加经验, &config.textPrefab_提示})
        EXPECT_GT(t->size, 0.0f);
}

// ---------------------------------------------------------------- what the loader refuses

struct BrokenCase {
    // This becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    // Edits the parsed documents in place. It should cause one fault and leave the rest valid, or
    // the loader may report something else first.
    std::function<void(Docs&)> breakIt;
    std::string error;  // the start of the expected error
};
// GoogleTest finds this overload by the argument's type and prints the case's name; otherwise a
// failure would show the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from GoogleTest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WorldConfigBrokenTest : public GameFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(WorldConfigBrokenTest, NamesTheFileAndTheEntry) {
    // Every case starts from freshly read documents, so one edit cannot leak into the next case.
    Docs docs = shippedDocs();
    GetParam().breakIt(docs);
    WorldConfig config;
    std::string error;
    EXPECT_FALSE(config.loadFromTexts(texts(docs), error));
    // Comparing only the start lets a case leave out details at the end of a message, such as
    // measured distances. It also means that the injected fault must be the first one the loader
    // reports.
    EXPECT_TRUE(error.starts_with(GetParam().error)) << "got: " << error << "\nwanted: " << GetParam().error;
}

const char* const kShip = WorldConfig::kShipFile;
const char* const kMachines = WorldConfig::kMachinesFile;
const char* const kCrew = WorldConfig::kCrewFile;
const char* const kEnemies = WorldConfig::kEnemiesFile;
const char* const kMaterials = WorldConfig::kMaterialsFile;
const char* const kItems = WorldConfig::kItemsFile;

// Returns a reference into the document, so assigning to the result or erasing from it edits the
// case's own copy. On a mutable document [] creates what it does not find, so a mistyped key adds
// an entry instead of failing.
json& floorOf(Docs& d, int i) {
    return d[kShip]["floors"][i];
}
json& machineOf(Docs& d, int i) {
    return d[kMachines]["machines"][i];
}

// Most cases change one number. FloorsOutOfOrder puts floor 3 at -150, under floor 2 at -144.4.
// TooFewMachinesFit shrinks the box to 12 x 6: machines that need 7 units between them fit twice
// along x and once along z, hence the 2 in the message. NotJson stores a valid JSON string, so it
// is the missing object that is refused and not the syntax.
INSTANTIATE_TEST_SUITE_P(
    Ship, WorldConfigBrokenTest,
    ::testing::Values(
        BrokenCase{"NotJson", [](Docs& d) { d[kShip] = "floors"; }, "world/ship.json: not a JSON object"},
        BrokenCase{"FiveFloors", [](Docs& d) { d[kShip]["floors"].erase(5); },
                   "world/ship.json: floors: the ship needs 6 floors, found 5"},
        BrokenCase{"MissingPitch", [](Docs& d) { floorOf(d, 1).erase("cameraPitch"); },
                   "world/ship.json: floors[1]: missing required key \"cameraPitch\""},
        BrokenCase{"BadPosition",
                   [](Docs& d) {
                       // Braces around plain numbers make a JSON array, here one coordinate short.
                       floorOf(d, 0)["position"] = {1, 2};
                   },
                   "world/ship.json: floors[0].position: expected [x, y, z]"},
        BrokenCase{"NoDeck", [](Docs& d) { floorOf(d, 2)["walkable"] = json::array(); },
                   "world/ship.json: floors[2]: walkable: the floor needs at least one piece of deck"},
        BrokenCase{"SlopedDeck", [](Docs& d) { floorOf(d, 2)["walkable"][0][1][1] = 1.0; },
                   "world/ship.json: floors[2].walkable[0]: a piece of deck must be level"},
        BrokenCase{"BuildBoxTooCloseToTheEdge", [](Docs& d) { floorOf(d, 3)["buildBox"][1][0] = 26.0; },
                   "world/ship.json: floors[3]: buildBox must lie on the walkable deck with at least 3.00"},
        BrokenCase{"GapBetweenTwoDeckPieces",
                   [](Docs& d) {
                       // The pieces end at x 0 and begin at x 1, leaving a strip one unit wide
                       // without deck under the build box. The lenient test below uses the same
                       // pieces meeting at 0, and those are accepted.
                       floorOf(d, 2)["walkable"] =
                           json::parse("[[[-28, 0, -16], [0, 0, 16]], [[1, 0, -16], [28, 0, 16]]]");
                   },
                   "world/ship.json: floors[2]: buildBox must lie on the walkable deck"},
        BrokenCase{"ExitOffTheDeck",
                   [](Docs& d) {
                       // Floor 4's exit is shipped at x 27, as the message of the next case shows;
                       // three units further out it is past the edge of the deck.
                       floorOf(d, 4)["exit"] = {30.0, 0.0, 0.0};
                   },
                   "world/ship.json: floors[4]: exit (30.00, 0.00, 0.00) is not on the walkable deck"},
        BrokenCase{"ExitAboveTheDeck", [](Docs& d) { floorOf(d, 4)["exit"][1] = 1.0; },
                   "world/ship.json: floors[4]: exit (27.00, 1.00, 0.00) is not on the walkable deck"},
        BrokenCase{"ExitInTheBuildBox",
                   [](Docs& d) {
                       // This point is still on the deck, so it is the build box rule that refuses
                       // it.
                       floorOf(d, 1)["exit"] = {10.0, 0.0, 0.0};
                   },
                   "world/ship.json: floors[1]: exit lies inside the build box"},
        BrokenCase{"FloorsOutOfOrder", [](Docs& d) { floorOf(d, 3)["position"][1] = -150.0; },
                   "world/ship.json: floors[3]: must stand above floors[2]"},
        BrokenCase{"CameraBelowTheDeck", [](Docs& d) { floorOf(d, 2)["cameraBox"][0][1] = 1.0; },
                   "world/ship.json: floors[2]: cameraBox must hang at least 2.00 units above the deck"},
        BrokenCase{"CameraLooksAway", [](Docs& d) { floorOf(d, 2)["cameraYaw"] = 180.0; },
                   "world/ship.json: floors[2]: from the middle of its box the camera looks at"},
        BrokenCase{"CameraLooksUp", [](Docs& d) { floorOf(d, 2)["cameraPitch"] = -10.0; },
                   "world/ship.json: floors[2]: cameraPitch must be above 0"},
        BrokenCase{
            "NewGameMachinesOffTheBuildBox", [](Docs& d) { floorOf(d, 1)["buildBox"][0][0] = -5.0; },
            "world/ship.json: floors[1]: the new game's machine of kind 0 at (-103.30, -152.40, 13.63) "
            "stands outside the build box"},
        BrokenCase{"HideSpotInSight",
                   [](Docs& d) {
                       // This is only 9.6 units below floor 0's height of -160.4, where the rule
                       // asks for a distance of 50.
                       d[kShip]["hideTransform"] = {-96.0, -170.0, 12.0};
                   },
                   "world/ship.json: hideTransform: lies within 50.00 units of floors[0]"},
        BrokenCase{"MissingFloatingText",
                   [](Docs& d) { d[kShip]["floatingTexts"].erase("textPrefab_技能紫"); },
                   "world/ship.json: floatingTexts: missing required key \"textPrefab_技能紫\""},
        BrokenCase{"NamedColour",
                   [](Docs& d) { d[kShip]["floatingTexts"]["textPrefab_升级"]["color"] = "gold"; },
                   "world/ship.json: floatingTexts.textPrefab_升级: color: expected a colour \"#RRGGBB\""},
        BrokenCase{"TooFewMachinesFit",
                   [](Docs& d) { floorOf(d, 4)["buildBox"] = json::parse("[[-6, 0, -3], [6, 0, 3]]"); },
                   "world/ship.json: floors[4]: buildBox holds only 2 machines of radius 2.50; it needs room "
                   "for 12"},
        BrokenCase{"ExitBesideTheBuildBox",
                   [](Docs& d) {
                       // Unlike x 10 above, this exit is outside the build box, but a machine
                       // standing at the box's edge would still reach it.
                       floorOf(d, 3)["exit"] = {21.5, 0.0, 0.0};
                   },
                   "world/ship.json: floors[3]: exit lies within reach of a machine"}),
    [](const auto& info) { return std::string(info.param.name); });

// Machine 0 has r 1.5, which explains the rim distances below: a work place 4.0 from the centre is
// 2.50 out, and one at 1.2 is 0.30 inside and reported as negative. KindsSwapped exchanges two
// valid entries, so only the match between index and kind is broken.
INSTANTIATE_TEST_SUITE_P(
    Machines, WorldConfigBrokenTest,
    ::testing::Values(
        BrokenCase{"NoWorkers", [](Docs& d) { machineOf(d, 3)["maxWorker"] = 0; },
                   "world/machines.json: machines[3]: maxWorker must be at least 1"},
        BrokenCase{"FractionalWorkers", [](Docs& d) { machineOf(d, 3)["maxWorker"] = 1.5; },
                   "world/machines.json: machines[3]: maxWorker: expected a whole number"},
        BrokenCase{"EightKinds", [](Docs& d) { d[kMachines]["machines"].erase(8); },
                   "world/machines.json: machines: expected 9 machine templates, one per kind, found 8"},
        BrokenCase{"KindsSwapped", [](Docs& d) { std::swap(machineOf(d, 4), machineOf(d, 5)); },
                   "world/machines.json: machines[4]: machineType is 5, expected 4"},
        BrokenCase{"NoRadius", [](Docs& d) { machineOf(d, 0)["r"] = 0; },
                   "world/machines.json: machines[0]: r must be above 0"},
        BrokenCase{"MissingPicture", [](Docs& d) { machineOf(d, 2).erase("png"); },
                   "world/machines.json: machines[2]: missing required key \"png\""},
        BrokenCase{"SpaceNetWithAWorkPlace",
                   [](Docs& d) {
                       // Kind 6 is the space net, which makes its catches on a ship without crew,
                       // so a work place on it would have no use.
                       machineOf(d, 6)["workpos"] = {{3.5, 0.0, 0.0}};
                   },
                   "world/machines.json: machines[6]: workpos: this kind works without crew"},
        BrokenCase{"MagicCircleWithAWorkPlace",
                   [](Docs& d) {
                       // Kind 7 also works by itself: magic circles add their shares with no crew
                       // aboard.
                       machineOf(d, 7)["workpos"] = {{3.0, 0.0, 0.0}};
                   },
                   "world/machines.json: machines[7]: workpos: this kind works without crew"},
        BrokenCase{"SeatWithoutAPlace", [](Docs& d) { machineOf(d, 1)["maxWorker"] = 3; },
                   "world/machines.json: machines[1]: workpos: 2 work places for maxWorker 3"},
        BrokenCase{"WorkPlaceFarFromTheMachine",
                   [](Docs& d) {
                       machineOf(d, 0)["workpos"][1] = {4.0, 0.0, 0.0};
                   },
                   "world/machines.json: machines[0].workpos[1]: 2.50 from the rim"},
        BrokenCase{"WorkPlaceInsideTheMachine",
                   [](Docs& d) {
                       machineOf(d, 0)["workpos"][0] = {1.2, 0.0, 0.0};
                   },
                   "world/machines.json: machines[0].workpos[0]: -0.30 from the rim"},
        BrokenCase{"WorkPlaceInTheAir", [](Docs& d) { machineOf(d, 0)["workpos"][0][1] = 0.5; },
                   "world/machines.json: machines[0].workpos[0]: must stand on the deck (y offset 0)"},
        BrokenCase{"TwoCrewOnOneSpot",
                   [](Docs& d) { machineOf(d, 4)["workpos"][2] = machineOf(d, 4)["workpos"][0]; },
                   "world/machines.json: machines[4].workpos[2]: too close to workpos[0]"},
        BrokenCase{"ColliderOnTheWrongLayer", [](Docs& d) { machineOf(d, 2)["collider"]["layer"] = "boat"; },
                   "world/machines.json: machines[2].collider: must be on the \"build\" layer"},
        BrokenCase{"NoCollider", [](Docs& d) { machineOf(d, 5).erase("collider"); },
                   "world/machines.json: machines[5]: missing required key \"collider\""},
        BrokenCase{"ColliderSmallerThanTheFootprint",
                   [](Docs& d) { machineOf(d, 6)["collider"]["radius"] = 0.5; },
                   "world/machines.json: machines[6].collider: reaches 0.50 from the centre"},
        BrokenCase{
            "UnknownShape", [](Docs& d) { machineOf(d, 0)["model"][1]["shape"] = "pyramid"; },
            "world/machines.json: machines[0].model[1]: shape: expected box, cylinder, cone or sphere"},
        BrokenCase{"TooFewPieces",
                   [](Docs& d) {
                       // The reference matters, since a copy would leave the document unchanged.
                       // Erasing from the third piece on leaves two, one below the minimum.
                       auto& m = machineOf(d, 1)["model"];
                       m.erase(m.begin() + 2, m.end());
                   },
                   "world/machines.json: machines[1]: model: expected 3 to 8 pieces, found 2"},
        BrokenCase{"MachinePaintedLikeCrew", [](Docs& d) { machineOf(d, 3)["model"][0]["color"] = "body"; },
                   "world/machines.json: machines[3].model[0]: color: \"body\" is only for crew and enemies"},
        BrokenCase{"ModelBeyondTheFootprint", [](Docs& d) { machineOf(d, 1)["model"][1]["pos"][0] = 1.5; },
                   "world/machines.json: machines[1].model: reaches"},
        BrokenCase{"ModelBelowTheDeck", [](Docs& d) { machineOf(d, 1)["model"][1]["pos"][1] = 0.5; },
                   "world/machines.json: machines[1].model[1]: reaches below the deck"},
        BrokenCase{"WorkPlaceOffANarrowDeck",
                   [](Docs& d) {
                       // Floor 2's deck keeps just 3 units around its build box; a work place 3.4 out
                       // leaves it when the training room stands at the box's edge.
                       floorOf(d, 2)["walkable"] = json::parse("[[[-23, 0, -12], [23, 0, 12]]]");
                       // The exit has to stay on the narrowed deck, or it would be reported first.
                       // In the corner it is half a unit inside the edges at 23 and 12, and about
                       // 3.5 units from the build box's corner at (20, 9), out of a machine's
                       // reach.
                       floorOf(d, 2)["exit"] = {22.5, 0.0, 11.5};
                       // A training room at the box's edge, x 20, puts this work place at 23.4,
                       // beyond the deck's edge at 23.
                       machineOf(d, 3)["workpos"][1] = {3.4, 0.0, 0.0};
                   },
                   "world/machines.json: machines[3].workpos[1]: leaves the deck of floors[2]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Crew and enemies follow the same pattern with different limits: ten crew with five bars on the
// hero layer, at least three enemies with three bars on the enemy layer. Bars are identified by
// position as well as name, so swapping two valid bars is an error.
INSTANTIATE_TEST_SUITE_P(
    Heroes, WorldConfigBrokenTest,
    ::testing::Values(
        BrokenCase{"NineCrew", [](Docs& d) { d[kCrew]["crew"].erase(9); },
                   "world/crew.json: crew: expected 10 crew templates"},
        BrokenCase{"NoSuchChatter", [](Docs& d) { d[kCrew]["crew"][4]["liuxyType"] = 9; },
                   "world/crew.json: crew[4]: liuxyType must be 0 to 8"},
        BrokenCase{"CrewWithoutChatter", [](Docs& d) { d[kCrew]["crew"][4].erase("liuxyType"); },
                   "world/crew.json: crew[4]: missing required key \"liuxyType\""},
        BrokenCase{"CrewMarkedAsEnemy", [](Docs& d) { d[kCrew]["crew"][0]["heroType"] = 1; },
                   "world/crew.json: crew[0]: heroType must be 0 (crew member)"},
        BrokenCase{"CrewOffTheHeroLayer", [](Docs& d) { d[kCrew]["crew"][2]["collider"]["layer"] = "boat"; },
                   "world/crew.json: crew[2].collider: must be on the \"hero\" layer"},
        BrokenCase{"CrewWithoutCollider", [](Docs& d) { d[kCrew]["crew"][2]["collider"] = nullptr; },
                   "world/crew.json: crew[2]: collider: expected an object"},
        BrokenCase{"AppearanceNeverShows",
                   [](Docs& d) {
                       // Every piece that took the body colour gets a fixed grey, so a change of
                       // appearance would no longer show on the body.
                       for (auto& p : d[kCrew]["crew"][7]["model"])
                           if (p["color"] == "body") p["color"] = "#808080";
                   },
                   "world/crew.json: crew[7]: model: no piece takes the appearance's \"body\" colour"},
        BrokenCase{"BarsOutOfOrder",
                   [](Docs& d) { std::swap(d[kCrew]["hud"]["bars"][1], d[kCrew]["hud"]["bars"][2]); },
                   "world/crew.json: hud.bars[1]: name: expected \"life\", found \"tili\""},
        BrokenCase{"WorkBarMissing", [](Docs& d) { d[kCrew]["hud"]["bars"].erase(4); },
                   "world/crew.json: hud: bars: expected 5 bars (bg, life, tili, _as, work), found 4"},
        BrokenCase{"LifeBarNotFull", [](Docs& d) { d[kCrew]["hud"]["bars"][1]["size"][0] = 2.5; },
                   "world/crew.json: hud.bars[1]: size: a bar starts full, so its width must be 3.00"},
        BrokenCase{"TextsSinkAsTheyRise", [](Docs& d) { d[kCrew]["hud"]["textY_end"] = 1.0; },
                   "world/crew.json: hud: textY_end must lie above textY_start"},
        BrokenCase{"BarsInsideTheHead",
                   [](Docs& d) {
                       // A template's own hudOffset overrides the shared one, so this moves the
                       // bars of one crew member and leaves the others alone.
                       d[kCrew]["crew"][5]["hudOffset"] = {0.0, 1.2, 0.0};
                   },
                   "world/crew.json: crew[5]: the bars sit at height 1.20, inside the model"},
        BrokenCase{"TwoEnemies", [](Docs& d) { d[kEnemies]["enemies"].erase(2); },
                   "world/enemies.json: enemies: expected at least 3 enemy templates, found 2"},
        BrokenCase{"EnemyMarkedAsCrew", [](Docs& d) { d[kEnemies]["enemies"][0]["heroType"] = 0; },
                   "world/enemies.json: enemies[0]: heroType must be 1 (enemy)"},
        BrokenCase{"EnemyOnTheHeroLayer",
                   [](Docs& d) {
                       // The collider is replaced as a whole by one that is complete and well
                       // formed, so that its layer is the one thing left to refuse.
                       d[kEnemies]["enemies"][1]["collider"] = json::parse(
                           R"({"layer": "hero", "shape": "sphere", "center": [0, 1, 0], "radius": 0.5})");
                   },
                   "world/enemies.json: enemies[1].collider: an enemy must be on the \"enemy\" layer"},
        // A tap finds a raider by its collider, and placement and the camera must not.
        BrokenCase{"EnemyWithoutACollider", [](Docs& d) { d[kEnemies]["enemies"][0]["collider"] = nullptr; },
                   "world/enemies.json: enemies[0]: collider: expected an object"},
        BrokenCase{"EnemyOnTheBuildLayer",
                   [](Docs& d) {
                       d[kEnemies]["enemies"][2]["collider"]["layer"] = "build";
                   },
                   "world/enemies.json: enemies[2].collider: an enemy must be on the \"enemy\" layer"},
        BrokenCase{"EnemyBarsLikeCrew", [](Docs& d) { d[kEnemies]["hud"] = d[kCrew]["hud"]; },
                   "world/enemies.json: hud: bars: expected 3 bars (bg, life, _as), found 5"},
        BrokenCase{"TwoAppearances",
                   [](Docs& d) {
                       auto& m = d[kMaterials]["materials"];
                       // Leaves variants 0 and 1. Variant 2, which a new game's crew member wears,
                       // would be missing.
                       m.erase(m.begin() + 2, m.end());
                   },
                   "world/materials.json: materials: expected at least 3 appearance variants, found 2"},
        BrokenCase{
            "ShortColour", [](Docs& d) { d[kMaterials]["materials"][1]["body"] = "#12345"; },
            "world/materials.json: materials[1]: body: expected a colour \"#RRGGBB\", found \"#12345\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each quality below is checked in two steps: whether the value is allowed for the item, and
// whether both lists that items are drawn from have something in them. Premium is a known value
// but is refused, because such an item could not be obtained.
INSTANTIATE_TEST_SUITE_P(
    Items, WorldConfigBrokenTest,
    ::testing::Values(
        BrokenCase{"SixteenKinds", [](Docs& d) { d[kItems]["items"].erase(16); },
                   "world/items.json: items: expected 17 item templates, one per kind, found 16"},
        BrokenCase{"KindsOutOfOrder",
                   [](Docs& d) { std::swap(d[kItems]["items"][5], d[kItems]["items"][6]); },
                   "world/items.json: items[5]: itemType is 6, expected 5"},
        BrokenCase{"NoSuchQuality", [](Docs& d) { d[kItems]["items"][3]["itemQuality"] = 3; },
                   "world/items.json: items[3]: itemQuality must be 0 (base), 1 (advanced) or 2 (premium)"},
        BrokenCase{"PremiumPill", [](Docs& d) { d[kItems]["items"][11]["itemQuality"] = 2; },
                   "world/items.json: items[11]: itemQuality 2 (premium): no item source draws from the "
                   "premium list"},
        BrokenCase{"PremiumJunk", [](Docs& d) { d[kItems]["items"][15]["itemQuality"] = 2; },
                   "world/items.json: items[15]: space junk must be base or advanced"},
        BrokenCase{"NoBaseItems",
                   [](Docs& d) {
                       // Quality 1 is allowed for each item taken alone, junk included, so it
                       // takes the check on the whole list to find this.
                       for (auto& it : d[kItems]["items"]) it["itemQuality"] = 1;
                   },
                   "world/items.json: items: the base list is empty"},
        BrokenCase{"NoAdvancedItems",
                   [](Docs& d) {
                       // The mirror case: every item is valid by itself, but an advanced draw
                       // would have nothing to choose from.
                       for (auto& it : d[kItems]["items"]) it["itemQuality"] = 0;
                   },
                   "world/items.json: items: the advanced list is empty"},
        BrokenCase{"NoReason", [](Docs& d) { d[kItems]["items"][8]["reason"] = ""; },
                   "world/items.json: items[8]: reason must say why"},
        BrokenCase{"MissingFile", [](Docs& d) { d.erase(kItems); }, "world/items.json: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what the loader lets through

class WorldConfigLenientTest : public GameFixture {};

TEST_F(WorldConfigLenientTest, UnknownKeysAndSplitDecksAreFine) {
    Docs docs = shippedDocs();
    // Extra keys are tried in two different files, at the level of a template, where a misspelt
    // optional key would also end up.
    machineOf(docs, 0)["sparkle"] = true;
    docs[kCrew]["crew"][0]["favouriteFood"] = "tofu pudding";
    // Two pieces of deck that meet under the build box cover it as well as one.
    floorOf(docs, 2)["walkable"] = json::parse("[[[-28, 0, -16], [0, 0, 16]], [[0, 0, -16], [28, 0, 16]]]");
    // An enemy's collider may take either shape on its own layer.
    docs[kEnemies]["enemies"][0]["collider"] = json::parse(
        R"({"layer": "enemy", "shape": "box", "center": [0, 1, 0], "halfExtents": [0.4, 1, 0.4]})");
    WorldConfig config;
    std::string error;
    // Stops the test on failure, since the lines below index into lists that a refused load may
    // not have filled.
    ASSERT_TRUE(config.loadFromTexts(texts(docs), error)) << error;
    // The two pieces stay separate entries; covering the build box together does not merge them.
    EXPECT_EQ(config.floors[2].walkable.size(), 2u);
    EXPECT_TRUE(config.templates.enemies[0].collider.present);
    EXPECT_EQ(config.templates.enemies[0].collider.shape, ColliderShape::Box);
    // Enemy 1 was not edited and keeps its sphere, so the shape is read for each template and not
    // once for all.
    EXPECT_EQ(config.templates.enemies[1].collider.shape, ColliderShape::Sphere);
}

TEST_F(WorldConfigLenientTest, ReadsColoursPaintsAndShapes) {
    const WorldConfig config = loadShipped();
    // The reference points into config, which therefore has to outlive it.
    const PrimitiveConfig& base = config.templates.machines[0].model[0];
    EXPECT_EQ(base.shape, PrimitiveShape::Cylinder);
    EXPECT_EQ(base.paint, PrimitivePaint::Fixed);
    Color c;
    ASSERT_TRUE(WorldJson::parseHexColor("#FF8000", c));
    // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128 and gives about 0.502, 00
    // gives 0. Alpha is not in the text and comes out as 1.
    EXPECT_EQ(c, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // G is not a hex digit, so the whole colour is refused although its length is right.
    EXPECT_FALSE(WorldJson::parseHexColor("#FF80G0", c));
    const auto& abai = config.templates.crew[0].model;
    EXPECT_TRUE(std::any_of(abai.begin(), abai.end(),
                            [](const PrimitiveConfig& p) { return p.paint == PrimitivePaint::Body; }));
    // A template's own bar offset replaces the shared one; the rest of the bar set stays shared.
    const auto& penguin = config.templates.crew[9];
    // Crew member 9 brings its own bar offset, yet still has the five bars that the file defines
    // once for everybody.
    EXPECT_NE(penguin.hud.offset, config.templates.crew[0].hud.offset);
    EXPECT_EQ(penguin.hud.bars.size(), 5u);
}

TEST_F(WorldConfigLenientTest, ShipFileAloneStillLoadsForOlderCallers) {
    const auto text = Assets::readText(WorldConfig::kShipFile);
    ASSERT_TRUE(text);
    WorldConfig config;
    std::string error;
    // The second argument is the label that errors start with. It stands in for the file path, as
    // the exact message below shows.
    ASSERT_TRUE(config.loadFromText(*text, "ship", error)) << error;
    EXPECT_EQ(config.floors.size(), 6u);
    // Without the other files the templates stay empty and the load still succeeds, so a caller of
    // this form must not index into them.
    EXPECT_TRUE(config.templates.machines.empty());
    EXPECT_FALSE(config.loadFromText("{\"floors\": 3}", "ship", error));
    EXPECT_EQ(error, "ship: floors: expected a list");
}

TEST_F(WorldConfigLenientTest, AnUnreadableFileIsNamedByItsPath) {
    // The asset directory is shared by the whole process, so the old one is kept and restored for
    // the tests that follow.
    const std::string saved = Assets::dir();
    // In this build's scratch directory, under a name of this process, so parallel runs keep apart.
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("starboat_world_config_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "world");
    // The ship file must be read before setDir, while the shipped directory is still in use. The
    // temporary stream closes at the end of the statement, so the copy is complete on disk before
    // the loader opens it.
    std::ofstream(dir / "world" / "ship.json") << *Assets::readText(WorldConfig::kShipFile);
    Assets::setDir(dir.string());
    WorldConfig config;
    std::string error;
    // The ship file is there and valid, so the first file that cannot be read is machines.json. An
    // EXPECT lets the test go on to the clean-up even if the load succeeds.
    EXPECT_FALSE(config.load(error));
    Assets::setDir(saved);
    std::filesystem::remove_all(dir);
    // The message holds the full path on disk, unlike the short name used for a document absent
    // from loadFromTexts. Building the expected path needs no files, so the directory can be gone
    // by now.
    EXPECT_EQ(error, (dir / "world" / "machines.json").string() + ": cannot be read");
}
