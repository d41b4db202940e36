#pragma once
#include <string>

#include "platform/Component.h"

class Label;

// The caption of the menu's stats button, in the current language (it follows a change of language).
class StatsMenuButton : public ComponentBase<StatsMenuButton> {
  public:
    Label* caption = nullptr;
    void update() override;
};
