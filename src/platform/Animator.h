#pragma once
#include <map>
#include <string>

#include "platform/Component.h"

// The parameters of an animation state machine, as the game sets them: named integers and one-shot
// triggers. The renderer reads the integers and consumes the triggers to play poses and moves; the game
// never waits for either. A copy of a template starts with the template's values.
class Animator : public ComponentBase<Animator> {
  public:
    void setInteger(const std::string& name, int value);
    // 0 for a parameter never set.
    int getInteger(const std::string& name) const;

    // Fires a trigger: it stays set until consumed (firing it again while set keeps one pending).
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    // True (and clears it) when the trigger was set.
    bool consumeTrigger(const std::string& name);
    // How many times the trigger was fired in all, consumed or not.
    int triggerCount(const std::string& name) const;

  private:
    struct Trigger {
        bool set = false;
        int fired = 0;
    };
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, Trigger, std::less<>> triggers_;
};
