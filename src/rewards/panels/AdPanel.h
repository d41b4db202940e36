#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "core/BagItem.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Tween.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Image;
class Label;
class RectTransform;

// The advert offers: once a minute, while an advert is loaded, one of four buttons slides in at the right
// edge (gold, diamonds, or items in two sizes, scaled by the player's progress), drains its fill over 22
// seconds, is punched twice to catch the eye, and slides out again. Each tap asks for a confirmation and,
// after a watched advert, pays the offer.
//
// The panel's children, in order: 0..3 the offer buttons bgImage1..bgImage4, each with its fill image as
// child 0 and its caption as child 2 (child 1 is its icon).
class AdPanel : public ComponentBase<AdPanel>, public SingleInstance<AdPanel>, public BoundPanel<AdPanel> {
  public:
    using BoundPanel::BoundPanel;

    Button* bgImage1 = nullptr;
    Button* bgImage2 = nullptr;
    Button* bgImage3 = nullptr;
    Button* bgImage4 = nullptr;
    Image* bgImage1_foreImage = nullptr;
    Image* bgImage2_foreImage = nullptr;
    Image* bgImage3_foreImage = nullptr;
    Image* bgImage4_foreImage = nullptr;
    std::vector<Button*> btns;
    std::vector<Image*> foreImages;
    std::vector<Label*> captions;
    // Hidden and shown local positions of the buttons (layout values).
    glm::vec3 pos0{90, -90, 0}, pos1{-72, -90, 0};
    glm::vec3 scale1Vec{0.5f, 0.5f, 0.5f};
    bool closeAd = false;
    float refreshTime = 0;
    // The button on screen, or -1.
    int32_t shownIndex = -1;

    static constexpr float kTickSeconds = 60.0f;
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kDrainSeconds = 22.0f;
    // The most items one offer draws: as many as the bag brings to life.
    static constexpr int32_t kMaxOfferItems = 10000;

    void awake() override;
    void update() override;

    void showAdButton();
    void hideAdButton(Button* button);
    // Total crew experience / 500 plus total machine level.
    static float getFact();
    // The progress factor times `per`, without fraction; an amount past the 32-bit range stays at its top.
    static int32_t offerAmount(float per);
    // The item offer for f items (at most kMaxOfferItems): drawn now, granted after a watched advert.
    void gainWuPing(int32_t f);
    void onGold();
    void onDiamond();
    void renderAuto();

  private:
    friend class AdPanelLayout;
    void onWire() override;
    void setPosition(int i, const glm::vec3& p);
    void punch(int i, float delay);

    std::vector<RectTransform*> rects_;
    std::vector<GameObject*> objects_;
    int32_t shows_ = 0;  // which showing the running tweens belong to
};
