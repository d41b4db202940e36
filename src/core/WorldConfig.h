#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/AdsConfig.h"
#include "core/WorldTemplates.h"
#include "platform/Color.h"

// The world data shipped in assets/world: the ship's floors with their decks, boxes and exits, the
// out-of-sight spot, the floating texts and the templates. Loading checks every entry and names the file
// and the entry that is wrong.

// A flat piece of deck, relative to its floor: two opposite corners at the same height.
struct WalkRectConfig {
    glm::vec3 pos1{0}, pos2{0};
};

struct FloorConfig {
    std::string name;
    glm::vec3 position{0};
    glm::vec3 buildBoxPos1{0}, buildBoxPos2{0};
    glm::vec3 cameraBoxPos1{0}, cameraBoxPos2{0};
    // The camera's orientation while this floor is shown: degrees down from level, and degrees of turn
    // about the vertical from looking along +z.
    float cameraPitch = 40.0f;
    float cameraYaw = 0.0f;
    glm::vec3 exit{0};  // relative to the floor
    bool hasExit = true;
    // The deck the crew walk on (the navigation mesh), relative to the floor.
    std::vector<WalkRectConfig> walkable;

    // True when the point (relative to the floor) lies on the deck, within `slack` of its height.
    bool onWalkable(const glm::vec3& local, float slack = 0.05f) const;
};

struct TextTemplateConfig {
    Color color;
    float size = 0.6f;  // letter height in world units
};

class WorldConfig {
  public:
    std::vector<FloorConfig> floors;
    glm::vec3 hideTransform{0};  // world point out of sight, for crew shown only as a model
    TextTemplateConfig textPrefab_升级, textPrefab_加经验, textPrefab_技能橙, textPrefab_技能红,
        textPrefab_技能紫, textPrefab_提示;
    WorldTemplates templates;
    AdsConfig ads;
    // The debug tools (the cheat panel behind F3 and the frame-rate overlay) are part of this world.
    // Off in normal play; `--debug` turns them on.
    bool debugTools = false;

    // Reads and checks every file under assets/world. False with a one-line reason naming the file and entry.
    bool load(std::string& error);
    // Only the ship file, from a text (for tests); `file` names it in errors. The templates stay as they are.
    bool loadFromText(const std::string& text, const std::string& file, std::string& error);
    // Every file from texts keyed by their names below (kShipFile, ...), with the checks that span files.
    bool loadFromTexts(const std::map<std::string, std::string>& texts, std::string& error);

    static constexpr const char* kShipFile = "world/ship.json";
    static constexpr const char* kMachinesFile = "world/machines.json";
    static constexpr const char* kCrewFile = "world/crew.json";
    static constexpr const char* kEnemiesFile = "world/enemies.json";
    static constexpr const char* kMaterialsFile = "world/materials.json";
    static constexpr const char* kItemsFile = "world/items.json";
    static constexpr const char* kAdsFile = AdsConfig::kFile;
    static const std::vector<std::string>& files();

    static constexpr int kMinFloors = 6;
    // A machine's work places stay on the deck wherever it stands in the build box, and the build box
    // keeps this much deck around it.
    static constexpr float kBuildBoxMargin = 3.0f;
    // Placement needs a free sphere of r + kPlacementClearance around a machine.
    static constexpr float kPlacementClearance = 2.0f;
    // Every floor that holds machines must fit this many of the widest kind side by side.
    static constexpr int kMachinesPerFloor = 12;

    // The machines a new game starts with (they must stand in their floor's build box).
    struct NewGameMachine {
        int32_t machineType;
        int32_t floor;
        glm::vec3 position;  // world
    };
    static const std::vector<NewGameMachine>& newGameMachines();

  private:
    bool checkTemplatesAgainstFloors(std::string& error) const;
};
