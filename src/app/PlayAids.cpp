#include "app/PlayAids.h"

#include <memory>

#include "app/GuideSteps.h"
#include "core/WorldConfig.h"
#include "ui/GuideCard.h"

void PlayAids::wire([[maybe_unused]] const WorldConfig& config, [[maybe_unused]] GameObject& canvasRoot) {
    if (GuideCard* guide = GuideCard::instance) {
        guide->source = [steps = std::make_shared<GuideSteps>()] {
            GuideSteps::listen(steps);
            return steps->current();
        };
    }
}
