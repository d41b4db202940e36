/*
 * Runs a banner strip for the house advert service: it appears where the service asks, cycles
 * through its lines and goes away again. Waking registers a presenter callback with the service,
 * which reaches the panel through its single instance and calls showAt or hide; destruction clears
 * that callback. showAt anchors the strip, switches the object on and draws the current line, and
 * update redraws once the time has moved on to another line. Nothing resets elapsed, so a banner
 * shown again carries on in the rotation where it was hidden.
 */
#include "rewards/panels/HouseBannerPanel.h"

#include <cmath>

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/HouseAdService.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {
// Null when there is no current service or it is of another kind; awake and onDestroy then skip
// the presenter.
HouseAdService* houseService() {
    return dynamic_cast<HouseAdService*>(AdService::current());
}

// The lines the strip shows in turn, a new one every few seconds: the texts "banner_line_0" onwards.
constexpr int kLineCount = 4;
constexpr float kLineSeconds = 6.0f;
// Clear of the resource bar at the top and of the menu bar at the bottom.
constexpr float kTopOffset = -86;
constexpr float kBottomOffset = 130;
}  // namespace

void HouseBannerPanel::awake() {
    bind();
    if (HouseAdService* s = houseService())
        s->setBannerPresenter([](bool show, AdService::BannerPosition where) {
            // Looked up at call time, not captured, so a request that arrives with no panel
            // present does nothing.
            if (HouseBannerPanel* p = HouseBannerPanel::instance) {
                if (show)
                    p->showAt(where);
                else
                    p->hide();
            }
        });
    gameObject().setActive(false);
}

void HouseBannerPanel::onDestroy() {
    if (HouseAdService* s = houseService()) s->setBannerPresenter(nullptr);
}

void HouseBannerPanel::place(AdService::BannerPosition where, glm::vec2& anchor, glm::vec2& offset) {
    using P = AdService::BannerPosition;
    switch (where) {
        case P::TopLeft:
            anchor = {0, 1}, offset = {130, kTopOffset};
            return;
        case P::TopCenter:
            anchor = {0.5f, 1}, offset = {0, kTopOffset};
            return;
        case P::TopRight:
            anchor = {1, 1}, offset = {-140, kTopOffset};
            return;
        case P::BottomLeft:
            anchor = {0, 0}, offset = {130, kBottomOffset};
            return;
        case P::BottomCenter:
            anchor = {0.5f, 0}, offset = {0, kBottomOffset};
            return;
        case P::BottomRight:
            anchor = {1, 0}, offset = {-140, kBottomOffset};
            return;
        // Center shares the fallback below the switch, which also sets both outputs for a value
        // that matches no case.
        case P::Center:
            break;
    }
    anchor = {0.5f, 0.5f}, offset = {0, 0};
}

void HouseBannerPanel::showAt(AdService::BannerPosition where) {
    position = where;
    glm::vec2 anchor, offset;
    place(where, anchor, offset);
    // One point serves as both anchors and pivot, so the strip keeps its own size and hangs by the
    // matching corner or edge: TopRight puts its right edge 140 in from the right.
    stripRect_->anchorMin = stripRect_->anchorMax = stripRect_->pivot = anchor;
    stripRect_->anchoredPosition = offset;
    shown = true;
    gameObject().setActive(true);
    renderAuto();
}

void HouseBannerPanel::hide() {
    shown = false;
    gameObject().setActive(false);
}

void HouseBannerPanel::update() {
    if (!shown) return;
    elapsed += Time::unscaledDeltaTime();
    if (static_cast<int>(elapsed / kLineSeconds) % kLineCount != line_) renderAuto();
}

void HouseBannerPanel::renderAuto() {
    const bool zh = MyI18N::Instance().isChinese();
    line_ = static_cast<int>(elapsed / kLineSeconds) % kLineCount;
    strip_badge->text = GameTexts::get("ad_badge", zh);
    strip_text->text = GameTexts::get("banner_line_" + std::to_string(line_), zh);
}
