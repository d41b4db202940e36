#pragma once
#include <glm/vec2.hpp>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class GameObject;
class Label;
class RectTransform;

// The house banner: a thin strip at the banner position with a line about the ship that scrolls through.
// The house advert service shows and hides it.
//
// The panel's children, in order: 0 the strip (its badge, its text).
class HouseBannerPanel : public ComponentBase<HouseBannerPanel>,
                         public SingleInstance<HouseBannerPanel>,
                         public BoundPanel<HouseBannerPanel> {
  public:
    using BoundPanel::BoundPanel;

    GameObject* strip = nullptr;
    Label* strip_badge = nullptr;
    Label* strip_text = nullptr;
    bool shown = false;
    AdService::BannerPosition position = AdService::BannerPosition::TopCenter;
    float elapsed = 0;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void showAt(AdService::BannerPosition where);
    void hide();
    void renderAuto();

    // Where the strip sits for a position, in the 1280x720 layout: anchor and offset.
    static void place(AdService::BannerPosition where, glm::vec2& anchor, glm::vec2& offset);

  private:
    friend class HouseBannerPanelLayout;
    RectTransform* stripRect_ = nullptr;
    int line_ = -1;
};
