#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/WorldTemplates.h"

// What makes each crew template its own shape from across the deck: a backpack, a staff, raised arms, a
// parasol, boots and a poncho, a sword hilt, a toolbox and cap, wings, flippers. The pieces go after the
// template's own (which stay as the world files have them) and are found by the template's name; a
// template without pieces of its own is drawn as it is.
class CrewSilhouettes {
  public:
    explicit CrewSilhouettes(const std::vector<HeroTemplateConfig>& crew);
    // The template's model with its outline pieces; the template's own model for a name it does not know.
    const std::vector<PrimitiveConfig>& model(const HeroTemplateConfig& crew) const;
    // The pieces added to the template called `name` (none for a name without any).
    static std::vector<PrimitiveConfig> pieces(const std::string& name);

  private:
    std::map<std::string, std::vector<PrimitiveConfig>> dressed_;
};
