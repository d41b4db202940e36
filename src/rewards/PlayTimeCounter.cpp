/*
 * Credits play time in fixed steps of 31 seconds; refTime restarts at the present time, so a gap
 * of 100 seconds counts one step.
 */
#include "rewards/PlayTimeCounter.h"

#include "core/GameController.h"
#include "platform/Time.h"
#include "rewards/AchiProgress.h"

void PlayTimeCounter::update() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    const double t = Time::realtimeSinceStartup();
    if (t - gc->refTime > 31) {
        gc->refTime = t;
        AchiProgress::addAchiByType(AchiType::PlayDuration游戏时长, 31);
    }
}
