/*
 * Drives the badge's visibility through its CanvasGroup's alpha alone: awake() finds or adds the
 * group, and update() then needs it to recompute the alpha from the boat's enemy list.
 */
#include "ui/RaidBadge.h"

#include <cmath>

#include "core/Boat.h"
#include "core/GameController.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"

void RaidBadge::awake() {
    group_ = gameObject().getComponent<CanvasGroup>();
    if (!group_) group_ = &gameObject().addComponent<CanvasGroup>();
    // Never in the way of the floor button under it.
    group_->blocksRaycasts = false;
    group_->interactable = false;
    group_->alpha = 0;
}

void RaidBadge::update() {
    const GameController* gc = GameController::instance;
    const bool raid = gc && gc->boat && !gc->boat->EnemyList.empty();
    if (!raid) {
        group_->alpha = 0;
        return;
    }
    // The alpha swings between 1.0 and 0.10 (0.55 - 0.45 at phase 0.5), so shown() stays true
    // through the whole beat.
    const double phase = std::fmod(Time::unscaledTime(), kPulseSeconds) / kPulseSeconds;
    group_->alpha = 0.55f + 0.45f * static_cast<float>(std::cos(phase * 2 * 3.14159265358979));
}

bool RaidBadge::shown() const {
    return group_ && group_->alpha > 0;
}
