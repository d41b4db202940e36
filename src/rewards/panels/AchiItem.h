#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Tween.h"
#include "rewards/AchiDef.h"
#include "ui/PanelBinder.h"

class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
struct AchiPo;

// One row of the achievement list: the text with its target and the levels claimed, the reward of 10
// diamonds, the progress bar "{count}/{target}" and the two claim buttons (10 diamonds, or 50 after a
// rewarded advert), which react exactly when the counter has reached the target.
//
// Children, in order: 0 descText; 1 priceImage; 2 priceText; 3 barBgImage (barBgImage_text, then the fill
// barBgImage_foreImage); 4 getButton (caption getButton_text); 5 aDButton (caption aDButton_text).
class AchiItem : public ComponentBase<AchiItem> {
  public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr int32_t kClaim = 10;
    static constexpr int32_t kAdClaim = 50;

    Label* descText = nullptr;
    GameObject* priceImage = nullptr;
    Label* priceText = nullptr;
    GameObject* barBgImage = nullptr;
    Label* barBgImage_text = nullptr;
    GameObject* barBgImage_foreImage = nullptr;
    Button* getButton = nullptr;
    Label* getButton_text = nullptr;
    Button* aDButton = nullptr;
    Label* aDButton_text = nullptr;

    AchiDef achiDef{0, 0, AchiType::GetMoney, "", ""};
    // The type of the record shown; the record itself is looked up in the save record each time, so a
    // list that grows never leaves the row holding a stale reference.
    AchiType achiType = AchiType::GetMoney;

    void awake() override;

    void init(const AchiDef& def, AchiPo& po);
    void renderAuto();
    AchiPo& achiPo() const;

    void onGet();
    void onAdGet();

    const PanelBinder& binder() const { return binder_; }

  private:
    void bind();
    void wire();
    void claim(int32_t diamonds);
    // The level is reached and another claim can be counted.
    static bool claimable(const AchiPo& po, int32_t target);

    PanelBinder binder_;
    RectTransform* barRect_ = nullptr;
    RectTransform* fillRect_ = nullptr;
    TweenHandle fill_;
    // The objects this row bound and wired: a copy made from the row template binds and wires afresh.
    const GameObject* boundTo_ = nullptr;
    const GameObject* wiredTo_ = nullptr;
};
