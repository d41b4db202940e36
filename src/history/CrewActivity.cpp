/*
 * Reduces a crew member's status and current action to one activity, where the first test that
 * matches wins.
 */
#include "history/CrewActivity.h"

#include "crew/Hero.h"

HistoryColumns::Activity CrewActivity::of(const Hero& h) {
    switch (h.heroStatus) {
        case HeroStatus::Die:
            return HistoryColumns::KnockedOut;
        case HeroStatus::Sleep:
            return HistoryColumns::Sleeping;
        case HeroStatus::Fight:
            return HistoryColumns::Fighting;
        default:
            break;
    }
    // Tested before Work and Move, so a member with status Move and a Fight action counts as
    // fighting, not walking.
    if (h.curAction && h.curAction->type == MyActionType::Fight) return HistoryColumns::Fighting;
    if (h.heroStatus == HeroStatus::Work) return HistoryColumns::Working;
    if (h.heroStatus == HeroStatus::Move) return HistoryColumns::Walking;
    if (h.curAction && h.curAction->type == MyActionType::Work) return HistoryColumns::Queueing;
    return HistoryColumns::Idle;
}
