/*
 * Passes pose numbers and one-shot triggers to the animator, dropping them when it is null.
 */
#include "crew/AnimManager.h"

#include "platform/Animator.h"

void AnimManager::setAnimType(int animType) {
    if (animator_) animator_->setInteger(AnimType, animType);
}

void AnimManager::trigger(const std::string& name) {
    if (animator_) animator_->setTrigger(name);
}
