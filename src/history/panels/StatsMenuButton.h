#pragma once
#include <string>

#include "platform/Component.h"

class Label;

// The caption of the menu's stats button, in the current language (it follows a change of language).
class StatsMenuButton : public ComponentBase<StatsMenuButton> {
  public:
    Label* caption = nullptr;
    void update() override;

  private:
    // The language the caption was last written in (-1: not yet): the table is read again only when it
    // changes.
    int language_ = -1;
};
