#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/Color.h"

// The templates shipped in assets/world: machines, crew, enemies, appearance variants and items, as plain
// values. Kinds are kept as the raw 32-bit values of the game's enumerations; the world builder turns
// these into objects.

// One piece of a model. Shapes stand upright (cones point up); `pos` is the centre relative to the
// object, `size` the full extent on each axis (a cylinder, cone or sphere spans size.x by size.z and is
// size.y tall).
enum class PrimitiveShape : int32_t { Box, Cylinder, Cone, Sphere };
// Where a piece takes its colour: its own, or the body or accent colour of the crew member's appearance.
enum class PrimitivePaint : int32_t { Fixed, Body, Accent };

struct PrimitiveConfig {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 pos{0};
    glm::vec3 size{1};
    Color color;  // used when paint is Fixed
    PrimitivePaint paint = PrimitivePaint::Fixed;
};

enum class ColliderShape : int32_t { Sphere, Box };

// A physics shape on the template's root object; `present` false means the template has none.
struct ColliderConfig {
    bool present = false;
    std::string layer;
    ColliderShape shape = ColliderShape::Sphere;
    glm::vec3 center{0};  // offset from the object's position
    float radius = 0.5f;
    glm::vec3 halfExtents{0.5f};
};

struct MachineTemplateConfig {
    std::string name;  // a designer's label, for logs
    int32_t machineType = 0;
    int32_t maxWorker = 1;
    float r = 1.0f;
    // Entry i becomes the child "workpos<i>", an offset from the machine's position.
    std::vector<glm::vec3> workPositions;
    ColliderConfig collider;
    std::vector<PrimitiveConfig> model;
    std::string png;
};

// One bar sprite of the overhead bar set: its child name, local height, full size and colour.
struct BarConfig {
    std::string name;
    float y = 0;
    glm::vec2 size{1.0f, 0.2f};
    Color color;
};

// The overhead bar set: its object sits `offset` above the hero, its bars are its children in order.
// Crew bars are bg, life, tili, _as, work; enemy bars are bg, life, _as (workMax and the text heights
// are 0 for enemies).
struct HudConfig {
    glm::vec3 offset{0};
    float max = 3.0f;
    float workMax = 0;
    float textY_start = 0;
    float textY_end = 0;
    std::vector<BarConfig> bars;
};

struct HeroTemplateConfig {
    std::string name;  // a designer's label, for logs
    int32_t heroType = 0;
    int32_t liuxyType = 0;
    std::string png;
    ColliderConfig collider;
    HudConfig hud;
    std::vector<PrimitiveConfig> model;
};

struct MaterialConfig {
    std::string name;
    Color body;
    Color accent;
};

struct ItemTemplateConfig {
    int32_t itemType = 0;
    int32_t itemQuality = 0;
    std::string png;
    std::string reason;  // why the item has this quality
};

// Reads and checks the template files. Each parse function replaces its list; false with a one-line
// reason naming the file and the entry.
class WorldTemplates {
  public:
    std::vector<MachineTemplateConfig> machines;
    std::vector<HeroTemplateConfig> crew;
    std::vector<HeroTemplateConfig> enemies;
    std::vector<MaterialConfig> materials;
    std::vector<ItemTemplateConfig> items;

    bool parseMachines(const std::string& text, const std::string& file, std::string& error);
    bool parseCrew(const std::string& text, const std::string& file, std::string& error);
    bool parseEnemies(const std::string& text, const std::string& file, std::string& error);
    bool parseMaterials(const std::string& text, const std::string& file, std::string& error);
    bool parseItems(const std::string& text, const std::string& file, std::string& error);

    static constexpr int kMachineKinds = 9;
    static constexpr int kCrewTemplates = 10;
    static constexpr int kMinEnemyTemplates = 3;
    static constexpr int kMinMaterials = 3;
    static constexpr int kItemKinds = 17;
    static constexpr int kMinPrimitives = 3;
    static constexpr int kMaxPrimitives = 8;
    // The space net and the magic circle work without crew and so carry no work places.
    static constexpr int32_t kSpaceNet = 6;
    static constexpr int32_t kMagicCircle = 7;
    // Space junk is kinds 14 to 16; the kinds below it can be used on a crew member.
    static constexpr int32_t kFirstJunk = 14;
    static constexpr int32_t kQualityBase = 0, kQualityAdvanced = 1, kQualityPremium = 2;
    static constexpr int32_t kMaxLiuxyType = 8;
    // The physics layer of the raiders' colliders, where a tap on the world finds them.
    static constexpr const char* kEnemyLayer = "enemy";
    // No item source draws from the premium list yet, so a premium kind could never be had and is
    // refused. Set when a source that hands out premium items arrives.
    static constexpr bool kPremiumListDrawn = false;

    // Horizontal distance from the object's centre to the farthest point of the model.
    static float modelReach(const std::vector<PrimitiveConfig>& model);
    // Height of the model's top above the object's position.
    static float modelTop(const std::vector<PrimitiveConfig>& model);
};
