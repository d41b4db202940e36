/*
 * A successful "recruit" command sets the target and deadline through a listener; update() then
 * clicks the button of the recruit's floor whenever another floor is shown.
 */
#include "app/ArrivalFollow.h"

#include <cstring>

#include "commands/Command.h"
#include "commands/CommandExecutor.h"
#include "commands/WorldRefs.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "platform/Button.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "ui/OverviewPanel.h"

ArrivalFollow::ArrivalFollow() {
    listener_ = CommandExecutor::addListener([this](const Command& c, const CommandResult& r) {
        if (!r.ok || std::strcmp(c.name(), "recruit") != 0) return;
        if (Hero* h = WorldRefs::crew(r.values.value("crew", -1))) {
            recruit_ = h;
            until_ = Time::time() + kFollowSeconds;
        }
    });
}

// Delegating registers a separate listener for the copy; sharing the id would make both
// destructors remove the same one. A follow in progress is not copied.
ArrivalFollow::ArrivalFollow(const ArrivalFollow& other) : ArrivalFollow() {
    enabled = other.enabled;
}

ArrivalFollow::~ArrivalFollow() {
    CommandExecutor::removeListener(listener_);
}

void ArrivalFollow::update() {
    Hero* h = recruit_.get();
    GameController* gc = GameController::instance;
    if (!h || !gc) return;
    // Checked before the panel test, so waiting behind a panel uses up the time: recruited at 100,
    // dropped once past 140.
    if (Time::time() > until_ || h->heroStatus == HeroStatus::Work) {
        recruit_ = nullptr;
        return;
    }
    const OverviewPanel* overview = OverviewPanel::instance;
    if (gc->isOpenWin || gc->isBuilding || (overview && overview->isShown())) return;
    const int f = h->floor;
    // With 5 buttons, only floors 0 to 4 get through to the indexing.
    if (f == gc->floor || f < 0 || f >= static_cast<int>(gc->floorButtonList.size())) return;
    Button* b = gc->floorButtonList[static_cast<std::size_t>(f)];
    if (b->visible && b->click()) Trace::emit("arrivalFollow", {{"crew", WorldRefs::crewIndex(*h)}, {"floor", f}});
}
