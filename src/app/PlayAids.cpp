/*
 * Hangs closures on the guide card, the overview panel and the camera, each set just when its
 * singleton exists at the time of the call, so those objects must be built first.
 */
#include "app/PlayAids.h"

#include <memory>

#include "app/ArrivalFollow.h"
#include "app/GuideSteps.h"
#include "platform/GameObject.h"
#include "app/OverviewView.h"
#include "core/WorldConfig.h"
#include "ui/GuideCard.h"
#include "ui/OverviewPanel.h"
#include "view/MyCameraMove.h"

void PlayAids::wire(const WorldConfig& config, GameObject& canvasRoot) {
    if (GuideCard* guide = GuideCard::instance) {
        // The shared pointer lets copies of this closure work on one GuideSteps instead of
        // separate ones.
        guide->source = [steps = std::make_shared<GuideSteps>()] {
            GuideSteps::listen(steps);
            return steps->current();
        };
    }
    if (OverviewPanel* overview = OverviewPanel::instance) {
        auto view = std::make_shared<OverviewView>(config);
        overview->bandOf = [view](int floor) { return view->band(floor); };
        OverviewPanel::addOpenButton(canvasRoot);
        canvasRoot.addComponent<ArrivalFollow>();
        if (MyCameraMove* cam = MyCameraMove::instance)
            cam->onZoomOutPast = [] {
                if (OverviewPanel* o = OverviewPanel::instance) o->open();
            };
    }
}
