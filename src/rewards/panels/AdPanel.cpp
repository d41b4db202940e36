/*
 * Times, shows and pays out the advert offers. A one-minute tick picks a random button, whose
 * slide, drain and punches are tweens targeted at its object; the end of the drain sends it back
 * out. A tap takes a separate path: work out the amount, ask, play the advert, then run the
 * command that pays. The lists of buttons, fills, captions, rects and objects run in parallel, so
 * one index means the same button in all of them.
 */
#include "rewards/panels/AdPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "commands/CommandExecutor.h"
#include "commands/TakeAdOfferCommand.h"
#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "rewards/OfflineEarnings.h"
#include "rewards/RewardedAdsButton.h"
#include "rewards/SupplyBoxes.h"
#include "ui/MsgBoxUI.h"

namespace {
bool chinese() {
    return MyI18N::Instance().isChinese();
}

std::string num(int32_t v) {
    return std::to_string(v);
}
}  // namespace

void AdPanel::awake() {
    // Wiring comes first: the loop below and renderAuto already index the bound lists.
    wire();
    for (int i = 0; i < 4; ++i) {
        setPosition(i, pos0);
        objects_[static_cast<std::size_t>(i)]->setActive(false);
    }
    // Used by punch as its swing size: half the button's world scale, so a world scale of 1 gives
    // 0.5.
    const float s = 0.5f * rects_[0]->worldScale();
    scale1Vec = {s, s, s};
    renderAuto();
}

// Amounts are worked out inside the handlers, so each tap uses the progress of that moment, not of
// when the button slid in.
void AdPanel::onWire() {
    bgImage1->addListener([this] { onGold(); });
    bgImage2->addListener([this] { onDiamond(); });
    bgImage3->addListener([this] { gainWuPing(offerAmount(2.0f)); });
    bgImage4->addListener([this] { gainWuPing(offerAmount(2.5f)); });
}

void AdPanel::update() {
    const float now = static_cast<float>(Time::realtimeSinceStartup());
    if (now - refreshTime > kTickSeconds) {
        // The minute is used up even when closeAd is set or no advert is ready; the next try is a
        // full tick later.
        refreshTime = now;
        if (!closeAd) showAdButton();
    }
}

void AdPanel::setPosition(int i, const glm::vec3& p) {
    rects_[static_cast<std::size_t>(i)]->anchoredPosition = {p.x, p.y};
}

void AdPanel::showAdButton() {
    if (!RewardedAdsButton::ready()) return;
    const int i = Host::random().range(0, 4);
    const std::size_t k = static_cast<std::size_t>(i);
    GameObject* obj = objects_[k];
    // A button still on screen from the minute before starts over.
    Tween::killAll(obj);
    // A punch cut short can leave the button enlarged, so the scale is put back; fill and position
    // are reset below.
    rects_[k]->scale = 1;
    renderAuto();
    obj->setActive(true);
    shownIndex = i;
    const int32_t show = ++shows_;
    if (Trace::on()) Trace::emit("adOffer", {{"button", "bgImage" + std::to_string(i + 1)}});
    foreImages[k]->fillAmount = 1;
    setPosition(i, pos0);
    Tween::vec3To(pos0, pos1, kSlideSeconds, [this, i](const glm::vec3& p) {
        setPosition(i, p);
    }).setTarget(obj);
    Image* fill = foreImages[k];
    Button* button = btns[k];
    // Starts once the slide is over, so the button leaves after 0.7 + 22 = 22.7 seconds, well
    // inside the 60-second tick.
    Tween::floatTo(1.0f, 0.0f, kDrainSeconds, [fill](float a) { fill->fillAmount = a; })
        .setDelay(kSlideSeconds)
        .setTarget(obj)
        .onComplete([this, button, show] {
            // shows_ has moved on if another showing began meanwhile; this older drain then hides
            // nothing.
            if (show == shows_) hideAdButton(button);
        });
    // Both delays count from now: one punch just after the slide, one about five seconds before
    // the drain ends.
    punch(i, 1.4f);
    punch(i, 18.0f);
}

// Scales the button by a damped sine over half a second. With an amount of 0.5, t = 0.1 gives a
// wave of 1 and a scale of 1 + 0.5 * 0.9 = 1.45; t = 0.3 gives a wave of -1, softened to -0.2, and
// a scale of 0.93.
void AdPanel::punch(int i, float delay) {
    // Out and back several times, each swing smaller; the swings back past the rest size are softer.
    RectTransform* rt = rects_[static_cast<std::size_t>(i)];
    const float amount = scale1Vec.x;
    constexpr int kVibrato = 5;
    constexpr float kElasticity = 0.2f;
    Tween::floatTo(0.0f, 1.0f, 0.5f,
                   [rt, amount](float t) {
                       const float wave =
                           std::sin(t * static_cast<float>(kVibrato) * std::numbers::pi_v<float>);
                       const float swing = wave >= 0 ? wave : wave * kElasticity;
                       rt->scale = 1.0f + amount * (1.0f - t) * swing;
                   })
        .setDelay(delay)
        .setTarget(&rt->gameObject())
        .onComplete([rt] { rt->scale = 1; });
}

// Finds the button by its pointer and slides it out; a pointer that is not in btns changes
// nothing.
void AdPanel::hideAdButton(Button* button) {
    for (std::size_t k = 0; k < btns.size(); ++k) {
        if (btns[k] != button) continue;
        const int i = static_cast<int>(k);
        GameObject* obj = objects_[k];
        // Starts from where the button is now, so a hide in the middle of a slide does not jump.
        const glm::vec2 from = rects_[k]->anchoredPosition;
        if (shownIndex == i) shownIndex = -1;
        Tween::vec3To({from.x, from.y, 0}, pos0, kSlideSeconds,
                      [this, i](const glm::vec3& p) { setPosition(i, p); })
            .setTarget(obj)
            .onComplete([obj, this, i] {
                // If the same button was shown again during the slide out, shownIndex is i once
                // more and it must stay active.
                if (shownIndex != i) obj->setActive(false);
            });
    }
}

// Needs DataManager::instance and its saveDataPo to be there already.
float AdPanel::getFact() {
    // The same measure as the offline earnings.
    return OfflineEarnings::progressFactor(*DataManager::instance->saveDataPo);
}

// With a factor of 3, the gold offer (200) is 600, the diamond offer (20) is 60, and the item
// offers (2 and 2.5) are 6 and 7.
int32_t AdPanel::offerAmount(float per) {
    return OfflineEarnings::whole(getFact() * per);
}

void AdPanel::onGold() {
    // Captured by value through both callbacks, so the sum asked about is the sum paid, even if
    // progress changes during the advert.
    const int32_t g = offerAmount(200.0f);
    const std::string ask = GameTexts::get("ad_ask_gold", chinese());
    MsgBoxUI::newComfirm()
        .setContent(MyI18N::format(ask, {num(g)}))
        .setYesAction([g] {
            RewardedAdsButton::instance->ShowAd([g] {
                MsgBoxUI::newTip().setContent(GameTexts::format("ad_got_gold", chinese(), {num(g)})).show();
                CommandExecutor::run(TakeAdOfferCommand::gold(g));
            });
        })
        .show();
}

void AdPanel::onDiamond() {
    const int32_t d = offerAmount(20.0f);
    const std::string ask = GameTexts::get("ad_ask_diamond", chinese());
    MsgBoxUI::newComfirm()
        .setContent(MyI18N::format(ask, {num(d)}))
        .setYesAction([d] {
            RewardedAdsButton::instance->ShowAd([d] {
                MsgBoxUI::newTip()
                    .setContent(GameTexts::format("ad_got_diamond", chinese(), {num(d)}))
                    .show();
                CommandExecutor::run(TakeAdOfferCommand::diamonds(d));
            });
        })
        .show();
}

void AdPanel::gainWuPing(int32_t f) {
    // A record grown past anything play reaches must not make the game draw billions of items.
    f = std::clamp<int32_t>(f, 0, kMaxOfferItems);
    // Drawn before the answer: saying no drops them, and the next tap draws anew.
    const std::vector<BagItem> items = SupplyBoxes::draw(SupplyBoxes::advancedPool(), f);
    // The names are joined now and travel with the items, so the closing tip lists exactly what
    // the command grants.
    std::string names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) names += ",";
        names += MyI18N::Lang("item_name_" + std::to_string(static_cast<int32_t>(items[i].itemType)));
    }
    const std::string ask = GameTexts::get("ad_ask_items", chinese());
    // Shows the clamped count, which is also the count passed to the draw.
    MsgBoxUI::newComfirm()
        .setContent(MyI18N::format(ask, {num(f)}))
        .setYesAction([items, names] {
            RewardedAdsButton::instance->ShowAd([items, names] {
                MsgBoxUI::newTip().setContent(GameTexts::get("ad_got_items", chinese()) + names).show();
                CommandExecutor::run(TakeAdOfferCommand::items(items));
            });
        })
        .show();
}

void AdPanel::renderAuto() {
    const bool zh = chinese();
    for (std::size_t k = 0; k < captions.size(); ++k)
        captions[k]->text = GameTexts::get("ad_caption_" + std::to_string(k), zh);
}
