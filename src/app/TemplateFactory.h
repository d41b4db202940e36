#pragma once
#include <memory>

#include "core/BagItem.h"
#include "core/WorldConfig.h"

class GameObject;
class Hero;
class Machine;
struct Material;

// Turns the plain templates of the world data into template objects (detached, never in the world
// themselves; the game copies them).
class TemplateFactory {
  public:
    static Machine& machine(GameObject& root, const MachineTemplateConfig& c);
    static Hero& hero(GameObject& root, const HeroTemplateConfig& c, bool enemy);
    static void floatingText(GameObject& root, const TextTemplateConfig& c);
    static std::shared_ptr<Material> material(const MaterialConfig& c);
    static BagItem item(const ItemTemplateConfig& c);
};
