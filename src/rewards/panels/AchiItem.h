#pragma once
#include <cstdint>

#include "commands/ClaimAchievementCommand.h"
#include "platform/Component.h"
#include "platform/Tween.h"
#include "rewards/AchiDef.h"
#include "ui/BoundPanel.h"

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
class AchiItem : public ComponentBase<AchiItem>, public BoundPanel<AchiItem> {
  public:
    using BoundPanel::BoundPanel;

    static constexpr float kFillSeconds = 1.0f;
    static constexpr int32_t kClaim = ClaimAchievementCommand::kClaim;
    static constexpr int32_t kAdClaim = ClaimAchievementCommand::kFivefoldClaim;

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

    void init(const AchiDef& def, const AchiPo& po);
    void renderAuto();
    const AchiPo& achiPo() const;

    void onGet();
    void onAdGet();

  private:
    friend class AchiItemLayout;
    void onWire() override;
    void claim(int32_t diamonds);
    // The level is reached and another claim can be counted.
    static bool claimable(const AchiPo& po, int32_t target);

    RectTransform* barRect_ = nullptr;
    RectTransform* fillRect_ = nullptr;
    TweenHandle fill_;
};
