#include "rewards/panels/AchiItem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "commands/ClaimAchievementCommand.h"
#include "commands/CommandExecutor.h"
#include "core/AchiPo.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "rewards/AchiProgress.h"
#include "rewards/RewardedAdsButton.h"
#include "ui/MsgBoxUI.h"

void AchiItem::awake() {
    wire();
}

void AchiItem::onWire() {
    // A copy of the row template may carry the template's listeners: this row's own replace them.
    getButton->removeAllListeners();
    aDButton->removeAllListeners();
    getButton->addListener([this] { onGet(); });
    aDButton->addListener([this] { onAdGet(); });
}

void AchiItem::init(const AchiDef& def, const AchiPo& po) {
    wire();
    achiDef = def;
    achiType = static_cast<AchiType>(po.achiType);
    renderAuto();
}

const AchiPo& AchiItem::achiPo() const {
    return AchiProgress::getOrMake(achiType);
}

void AchiItem::renderAuto() {
    bind();
    const AchiPo& po = achiPo();
    int32_t t = 0;
    AchiProgress::calcSection(achiDef, po, t);
    // Fixed text that has to match kClaim.
    priceText->text = "10";
    barBgImage_text->text = std::to_string(po.dataCount) + "/" + std::to_string(t);
    const bool zh = MyI18N::Instance().isChinese();
    descText->text = MyI18N::format(zh ? achiDef.cname : achiDef.ename, {std::to_string(t)}) + "(" +
                     std::to_string(po.gainCount) + ")";
    getButton_text->text = GameTexts::get("achi_get", zh);
    aDButton_text->text = GameTexts::get("achi_get5", zh);
    const bool ready = claimable(po, t);
    getButton->interactable = ready;
    aDButton->interactable = ready;

    // The fill grows from empty to its share of the bar's height over a second on every render.
    const float w = fillRect_->sizeDelta.x;
    const float h = barRect_->sizeDelta.y;
    // With 30 of 40 reached and a bar 44 high, the fill ends at 0.75 * 44 = 33. A count past the
    // target stops at the full bar, and a target of 0 counts as full instead of dividing by zero.
    const float share =
        t > 0 ? std::min(static_cast<float>(po.dataCount) / static_cast<float>(t), 1.0f) : 1.0f;
    // An earlier tween still running would keep writing the same size, so it is stopped before the
    // reset.
    fill_.kill();
    fillRect_->sizeDelta = {w, 0};
    RectTransform* fill = fillRect_;
    fill_ = Tween::vec2To({w, 0}, {w, share * h}, kFillSeconds, [fill](const glm::vec2& v) {
                fill->sizeDelta = v;
            }).setTarget(barBgImage_foreImage);
}

bool AchiItem::claimable(const AchiPo& po, int32_t target) {
    // The claim count stops at the 32-bit limit: an achievement claimed that often is finished for good.
    return po.dataCount >= target && po.gainCount < std::numeric_limits<int32_t>::max();
}

void AchiItem::claim(int32_t diamonds) {
    // A claim only counts while the level is reached: a late advert reward for a level already claimed
    // by the plain button is not paid a second time (the command refuses it).
    CommandExecutor::run(ClaimAchievementCommand(achiType, diamonds == kAdClaim));
    renderAuto();
}

void AchiItem::onGet() {
    claim(kClaim);
}

void AchiItem::onAdGet() {
    if (!RewardedAdsButton::ready()) {
        MsgBoxUI::AdNotPrepare();
        return;
    }
    const AchiType type = achiType;
    // The action runs later, and this row must still exist then. It captures the type at the tap,
    // so a row given another achievement in the meantime pays nothing.
    RewardedAdsButton::instance->ShowAd([this, type] {
        if (achiType == type) claim(kAdClaim);
    });
}
