#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;

// The house advert: a full-screen card of our own that shows off one machine of the ship (its picture
// floating over a drifting star field, its name and description), a countdown and a close button. Closing
// it once the countdown has run out reports the advert watched; closing it before reports it skipped. Each
// showing presents the next machine kind. It is the presenter of the house advert service.
//
// The panel's children, in order: 0 the card (badge, title, art with its picture and stars, text, bar with
// its fill); 1 the countdown text; 2 the close button with its caption as child 0.
class HouseAdPanel : public ComponentBase<HouseAdPanel>,
                     public SingleInstance<HouseAdPanel>,
                     public BoundPanel<HouseAdPanel> {
  public:
    using BoundPanel::BoundPanel;

    GameObject* card = nullptr;
    Label* card_badge = nullptr;
    Label* card_title = nullptr;
    GameObject* card_art = nullptr;
    Image* card_art_picture = nullptr;
    Label* card_text = nullptr;
    Image* card_bar_fill = nullptr;
    Label* countdownText = nullptr;
    Button* closeButton = nullptr;
    Label* closeButton_text = nullptr;

    // Seconds before closing counts as watched (a setting).
    float countdown = 5.0f;
    // Seconds since the advert was put up (real time).
    float elapsed = 0;
    bool showing = false;
    // The machine kind shown (0..8); the next showing takes the next one.
    int feature = 0;

    static constexpr int kFeatures = 9;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Puts the advert up; `closed` hears how it ended.
    void present(const std::string& unit, std::function<void(AdService::CompletionState)> closed);
    void onCloseButton();
    void renderAuto();

  private:
    friend class HouseAdPanelLayout;
    void onBind() override;
    void onWire() override;
    void animate();

    CanvasGroup* group_ = nullptr;
    RectTransform* pictureRect_ = nullptr;
    std::vector<RectTransform*> stars_;
    std::function<void(AdService::CompletionState)> closed_;
};
