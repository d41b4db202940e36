#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

class GameController;
class GameObject;

// The world objects a player can tap, under names that scripts and tests can rely on: machines
// "machine<floor>_<i>" (i their index in that floor's machine list), crew members "crew<i>" and raiders
// "enemy<i>" as the trace names them.
class WorldTargets {
  public:
    struct Target {
        std::string name;
        GameObject* object = nullptr;
        int floor = 0;
    };

    // Every tappable object: the machines floor by floor in list order, then the crew, then the raiders.
    static std::vector<Target> list(const GameController& gc);
    // The object of that name, or none.
    static std::optional<Target> find(const GameController& gc, const std::string& name);
    // Where the object is drawn, as a point of the 1280×720 reference layout (bottom-left origin): the
    // centre of the shape a tap's ray finds it by. None when it is off the screen, behind the camera or
    // on a floor other than the one shown (the tap routing only takes the floor shown).
    static std::optional<glm::vec2> screenPoint(const GameController& gc, const Target& target);
};
