#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

// The world data shipped in assets/world: the ship's floors with their boxes and exits. Loading checks
// every entry and names the file and the entry that is wrong.
struct FloorConfig {
    std::string name;
    glm::vec3 position{0};
    glm::vec3 buildBoxPos1{0}, buildBoxPos2{0};
    glm::vec3 cameraBoxPos1{0}, cameraBoxPos2{0};
    glm::vec3 exit{0};  // relative to the floor
    bool hasExit = true;
};

class WorldConfig {
public:
    std::vector<FloorConfig> floors;

    // Reads assets/world/ship.json. False with a one-line reason naming the file and entry.
    bool load(std::string& error);
    // The same from a text (for tests); `file` names it in errors.
    bool loadFromText(const std::string& text, const std::string& file, std::string& error);

    static constexpr const char* kShipFile = "world/ship.json";
    static constexpr int kMinFloors = 6;
};
