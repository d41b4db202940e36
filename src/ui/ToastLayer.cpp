/*
 * Shows queued messages as cards that slide in, stay and fade. show() replaces a matching toast,
 * fills a free card or queues the toast; update() ages the cards, frees the finished ones and
 * refills them from the front of the queue. start() resets a card's state, and place() then works
 * out position and opacity from its age alone, so each start() must be followed by place() before
 * the card looks right. build() has to run first, since it fills the card pointers the rest relies
 * on.
 */
#include "ui/ToastLayer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/UiSkin.h"

namespace {
// In the strip along the top between the VIP badge and the side buttons: clear of the resource bar, of the
// room the panels stand in and of the save notice's line.
constexpr glm::vec2 kCardSize{396, 54};
// Comes to 303 px right of the canvas's top centre, so a card 396 wide spans 105 to 501 at rest.
constexpr float kCentreX = 943 - 640;
constexpr float kTopY = -12;
constexpr float kGap = 6;
constexpr float kSlideFrom = 60;  // px to the right where a card starts
}  // namespace

Color ToastLayer::accent(const std::string& kind) {
    if (kind == "success") return UiSkin::kGreen;
    if (kind == "failure" || kind == "warning") return UiSkin::kRed;
    if (kind == "gain" || kind == "purchase") return UiSkin::kGold;
    if (kind == "levelUp") return {0.72f, 0.45f, 1.0f, 1};
    // Info, and any kind not named above, gets blue.
    return UiSkin::kBlue;
}

ToastLayer& ToastLayer::build(GameObject& canvasRoot) {
    GameObject& holder = UiFactory::node(canvasRoot, kName, UiFactory::Place::fill());
    auto& group = holder.addComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    auto& layer = holder.addComponent<ToastLayer>();
    for (int i = 0; i < kShown; ++i) {
        Card& c = layer.cards_[static_cast<std::size_t>(i)];
        GameObject& card = UiSkin::box(holder, "toast" + std::to_string(i), {0.5f, 1}, {kCentreX, kTopY}, kCardSize,
                                       {0.04f, 0.07f, 0.16f, 0.92f}, 14, false);
        card.addComponent<CanvasGroup>();
        GameObject& strip = UiSkin::box(card, "strip", {0, 0.5f}, {8, 0}, {8, kCardSize.y - 14}, UiSkin::kBlue, 4, false);
        GameObject& text = UiSkin::stretched(card, "text", 24, 2, 10, 2);
        Label& l = UiSkin::label(text, "", 19, UiSkin::kText);
        l.wrap = true;
        c.root = &card;
        c.rect = card.getComponent<RectTransform>();
        c.back = card.getComponent<Image>();
        c.strip = strip.getComponent<Image>();
        c.label = &l;
        card.setActive(false);
    }
    return layer;
}

void ToastLayer::show(Toast toast) {
    // The same news again (a machine upgraded twice in a row): the newer text takes the older one's place.
    if (!queue_.empty() && queue_.back().key == toast.key) {
        queue_.back() = std::move(toast);
        return;
    }
    // A card on screen may take the newer text only while nothing waits; otherwise the new toast
    // would overtake those queued before it. Only the last toast in line is compared above, for
    // the same reason: A, B, A stays three toasts.
    if (queue_.empty())
        for (Card& c : cards_)
            if (c.used && c.toast.key == toast.key && isNewest(c)) {
                // Keeps the slide from playing again. A card aged 2.0 s restarts at 0.25 s, fully
                // in, with its whole stay ahead; one aged 0.1 s goes on sliding from there.
                // start() zeroes the age, so it has to be saved before and put back after.
                const float keep = std::min(c.age, kSlideSeconds);
                start(c, std::move(toast));
                c.age = keep;
                place();
                return;
            }
    for (Card& c : cards_)
        if (!c.used) {
            start(c, std::move(toast));
            place();
            return;
        }
    queue_.push_back(std::move(toast));
}

bool ToastLayer::isNewest(const Card& card) const {
    for (const Card& c : cards_)
        if (c.used && c.shownAt > card.shownAt) return false;
    return true;
}

void ToastLayer::start(Card& c, Toast toast) {
    c.used = true;
    c.age = 0;
    // A running number rather than a clock time, so toasts started in the same frame still have a
    // definite order.
    c.shownAt = static_cast<double>(++order_);
    // Looks at the queue after the caller has popped this toast: of two waiting, the first gets
    // the busy stay of 1.2 s and the last the full 2.6 s.
    c.stay = queue_.empty() ? kStaySeconds : kBusyStaySeconds;
    c.toast = std::move(toast);
    c.label->text = c.toast.text;
    c.strip->color = accent(c.toast.kind);
    if (auto* g = c.root->getComponent<CanvasGroup>()) g->alpha = 0;
    c.root->setActive(true);
    if (Trace::on())
        Trace::emit("toast", {{"kind", c.toast.kind}, {"key", c.toast.key}, {"text", c.toast.text}});
}

void ToastLayer::place() {
    std::vector<Card*> on;
    for (Card& c : cards_)
        if (c.used) on.push_back(&c);
    std::sort(on.begin(), on.end(), [](const Card* a, const Card* b) { return a->shownAt < b->shownAt; });
    for (std::size_t k = 0; k < on.size(); ++k) {
        Card& c = *on[k];
        // Eases out: at 0.125 s, half the slide, ease is 0.75, so the card is 15 px from its place
        // with opacity 0.75.
        const float in = std::min(1.0f, c.age / kSlideSeconds);
        const float ease = 1 - (1 - in) * (1 - in);
        c.rect->anchoredPosition = {kCentreX + kSlideFrom * (1 - ease), kTopY - static_cast<float>(k) * (kCardSize.y + kGap)};
        float alpha = ease;
        // Time left of the whole life. With a stay of 2.6 s that life is 3.3 s and the fade begins
        // at 2.85 s; at 3.075 s, 0.225 s is left and opacity is 0.5.
        const float left = c.stay + kSlideSeconds + kFadeSeconds - c.age;
        if (left < kFadeSeconds) alpha = std::max(0.0f, left / kFadeSeconds);
        if (auto* g = c.root->getComponent<CanvasGroup>()) g->alpha = alpha;
    }
}

void ToastLayer::update() {
    const float dt = Time::unscaledDeltaTime();
    bool freed = false;
    for (Card& c : cards_) {
        if (!c.used) continue;
        c.age += dt;
        // A card waiting behind others stays no longer than a busy card's time.
        if (!queue_.empty()) c.stay = std::min(c.stay, kBusyStaySeconds);
        // A stay cut to 1.2 s brings the end forward from 3.3 s to 1.9 s of age.
        if (c.age >= c.stay + kSlideSeconds + kFadeSeconds) {
            c.used = false;
            c.root->setActive(false);
            freed = true;
        }
    }
    // Refilling waits until the ageing loop is over, so a new card starts at age 0 instead of
    // losing this frame's time.
    if (freed)
        for (Card& c : cards_)
            if (!c.used && !queue_.empty()) {
                Toast t = std::move(queue_.front());
                // Popped before start(), which picks the stay by whether others still wait.
                queue_.pop_front();
                start(c, std::move(t));
            }
    place();
}

std::vector<ToastLayer::Toast> ToastLayer::visible() const {
    std::vector<const Card*> on;
    for (const Card& c : cards_)
        if (c.used) on.push_back(&c);
    std::sort(on.begin(), on.end(), [](const Card* a, const Card* b) { return a->shownAt < b->shownAt; });
    std::vector<Toast> out;
    for (const Card* c : on) out.push_back(c->toast);
    return out;
}
