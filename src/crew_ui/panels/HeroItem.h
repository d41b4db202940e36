#pragma once
#include <functional>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/LiveRef.h"
#include "ui/BoundPanel.h"

class Button;
class Hero;
class Image;
class Label;

// One row of the crew roster: the member's picture, "Lv N" and name over a background that shows
// whether the row is selected. The row's own button calls `onClick`.
//
// The row's children, in order: 0 bgImage, 1 rawImage, 2 lvText, 3 nameText.
class HeroItem : public ComponentBase<HeroItem>, public BoundPanel<HeroItem> {
  public:
    using BoundPanel::BoundPanel;

    Image* bgImage = nullptr;
    Image* rawImage = nullptr;
    Label* lvText = nullptr;
    Label* nameText = nullptr;
    Button* button = nullptr;
    LiveRef<Hero> hero;
    std::function<void()> onClick;

    void awake() override;

    void init(Hero* member);
    void renderAuto();
    void setColor(Color c);

  private:
    void onBind() override;
    void onWire() override;
};
