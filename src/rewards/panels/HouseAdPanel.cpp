/*
 * Presents the house advert and reports how it ended. awake registers a presenter with the
 * service; a request then reaches present, which stores the callback and starts the clock that
 * update advances and animate and renderAuto draw from. The close button compares that clock with
 * the countdown to choose the result. The stored callback is answered by closing, by a newer
 * request or by destruction, and showing guards against answering when no advert is up.
 */
#include "rewards/panels/HouseAdPanel.h"

#include <cmath>

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/HouseAdService.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"

namespace {
// Null when the current advert service is of another kind, so callers must check it.
HouseAdService* houseService() {
    return dynamic_cast<HouseAdService*>(AdService::current());
}
}  // namespace

void HouseAdPanel::awake() {
    wire();
    if (HouseAdService* s = houseService())
        s->setPresenter([](const std::string& unit, std::function<void(AdService::CompletionState)> closed) {
            // Looks the panel up at each request rather than capturing this; with no panel the
            // request is still answered, as Unknown.
            if (HouseAdPanel* panel = HouseAdPanel::instance)
                panel->present(unit, std::move(closed));
            else
                closed(AdService::CompletionState::Unknown);
        });
    gameObject().setActive(false);
}

void HouseAdPanel::onDestroy() {
    // An advert still up when the game goes away ends undetermined, and the service forgets this screen.
    if (showing && closed_) closed_(AdService::CompletionState::Unknown);
    closed_ = nullptr;
    if (HouseAdService* s = houseService()) s->setPresenter(nullptr);
}

void HouseAdPanel::onWire() {
    closeButton->addListener([this] { onCloseButton(); });
}

void HouseAdPanel::onBind() {
    // The group is created if the object has none, because present writes to it without a check.
    group_ = gameObject().getComponent<CanvasGroup>();
    if (!group_) group_ = &gameObject().addComponent<CanvasGroup>();
    // The stars are the art's children after the picture.
    for (int i = 1; i < card_art->childCount(); ++i)
        if (auto* rt = card_art->child(i)->getComponent<RectTransform>()) stars_.push_back(rt);
}

void HouseAdPanel::present(const std::string&, std::function<void(AdService::CompletionState)> closed) {
    bind();
    // A request while one is up ends the one before as undetermined.
    if (showing && closed_) closed_(AdService::CompletionState::Unknown);
    closed_ = std::move(closed);
    showing = true;
    // Each showing counts from zero; time spent on an earlier advert does not carry over.
    elapsed = 0;
    gameObject().setActive(true);
    group_->alpha = 1;
    group_->blocksRaycasts = true;
    group_->interactable = true;
    renderAuto();
    animate();
}

void HouseAdPanel::onCloseButton() {
    if (!showing) return;
    const AdService::CompletionState state =
        elapsed >= countdown ? AdService::CompletionState::Completed : AdService::CompletionState::Skipped;
    showing = false;
    // Moves on only when the player closes the card; after kind 8 comes 0 again.
    feature = (feature + 1) % kFeatures;
    gameObject().setActive(false);
    // The callback is moved out and the state cleared before the call, so a callback that at once
    // asks for another advert does not have its new one wiped.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(state);
}

void HouseAdPanel::update() {
    if (!showing) return;
    const bool wasDone = elapsed >= countdown;
    // Unscaled time keeps the countdown running even when game time is slowed or stopped.
    elapsed += Time::unscaledDeltaTime();
    animate();
    // The texts change once a second and once when the reward becomes due.
    if (wasDone != (elapsed >= countdown) ||
        std::floor(elapsed) != std::floor(elapsed - Time::unscaledDeltaTime()))
        renderAuto();
}

void HouseAdPanel::animate() {
    const float t = elapsed;
    pictureRect_->anchoredPosition = {0, 10.0f * std::sin(t * 2.2f)};
    pictureRect_->scale = 1.0f + 0.04f * std::sin(t * 3.1f);
    // The stars drift to the left at their own speeds and come back in on the right.
    const float width = 720;
    // Each star's place is computed from elapsed alone, not step by step. Star 1 starts at 137
    // with speed 42: after 5 seconds 137 - 210 = -73, which wraps to 647 and lands at 287 from the
    // centre.
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        const float speed = 24.0f + 18.0f * static_cast<float>(i % 4);
        const float start = static_cast<float>((i * 137) % 720);
        float x = std::fmod(start - t * speed, width);
        if (x < 0) x += width;
        stars_[i]->anchoredPosition.x = x - width * 0.5f;
    }
    // The bar grows with the wait, 0.4 after 2 of 5 seconds, and stays at 1 afterwards; a
    // countdown of 0 shows it full and avoids dividing by zero.
    card_bar_fill->fillAmount = countdown > 0 ? std::fmin(1.0f, elapsed / countdown) : 1.0f;
}

void HouseAdPanel::renderAuto() {
    bind();
    const bool zh = MyI18N::Instance().isChinese();
    // Text keys count from 1 and sprites from 0: feature 0 uses build_name_1 with machine_0.
    const std::string kind = std::to_string(feature + 1);
    card_badge->text = GameTexts::get("ad_badge", zh);
    card_title->text = GameTexts::get("house_ad_title", zh) + MyI18N::Lang("build_name_" + kind);
    card_text->text = MyI18N::Lang("build_desc_" + kind);
    card_art_picture->sprite = "machine_" + std::to_string(feature);
    const float left = countdown - elapsed;
    if (left > 0) {
        // Rounded up, so 3.8 seconds left reads 4 and the wait text never shows 0.
        const int secs = static_cast<int>(std::ceil(left));
        countdownText->text = GameTexts::format("house_ad_wait", zh, {std::to_string(secs)});
    } else {
        countdownText->text = GameTexts::get("house_ad_ready", zh);
    }
    closeButton_text->text = "×";
}
