/*
 * Keeps named integers and triggers in maps, where only the setters create entries and the other
 * methods look names up without adding them. A trigger holds a pending flag and a separate running
 * count.
 */
#include "platform/Animator.h"

void Animator::setInteger(const std::string& name, int value) {
    integers_[name] = value;
}

int Animator::getInteger(const std::string& name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::setTrigger(const std::string& name) {
    Trigger& t = triggers_[name];
    t.set = true;
    // Counts even while the flag is set: two firings before a consume give a count of 2 but only
    // one successful consume.
    ++t.fired;
}

void Animator::resetTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    // The count is kept.
    if (it != triggers_.end()) it->second.set = false;
}

bool Animator::isTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second.set;
}

bool Animator::consumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second.set) return false;
    it->second.set = false;
    return true;
}

int Animator::triggerCount(const std::string& name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second.fired;
}
