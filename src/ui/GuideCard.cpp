#include "ui/GuideCard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "commands/CommandExecutor.h"
#include "core/GameController.h"
#include "core/GuideTexts.h"
#include "core/PlayerSettings.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/OpenUI.h"

void GuideCard::awake() {
    wire();
    card_->setActive(false);
}

void GuideCard::onWire() {
    guideClose->addListener([this] { dismiss(); });
    // Every action may finish a step: the card reads the state again at once.
    listener_ = CommandExecutor::addListener([this](const Command&, const CommandResult&) { nextRead_ = 0; });
}

bool GuideCard::cardShown() const {
    return card_->activeSelf();
}

bool GuideCard::pulseShown() const {
    return pulse_->activeSelf();
}

glm::vec2 GuideCard::pulseAt() const {
    return pulseRect_->anchoredPosition + pulseRect_->sizeDelta * 0.5f;
}

GuideCard::~GuideCard() {
    if (listener_ >= 0) CommandExecutor::removeListener(listener_);
}

void GuideCard::setHints(bool on) {
    hints_ = on;
    nextRead_ = 0;
}

void GuideCard::dismiss() {
    if (shown_.empty() || !Host::installed()) return;
    Host::store().setString(kDismissedKey, shown_);
    dismissed_ = shown_;
    nextRead_ = 0;
    Trace::emit("guide", {{"step", shown_}, {"dismissed", true}});
}

bool GuideCard::coversPanel(const UiRect& card, const GameObject* inside) const {
    const GameController* gc = GameController::instance;
    if (!gc) return false;
    for (const OpenUI* p : gc->openStack) {
        if (!p->isShow) continue;
        bool within = false;
        for (const GameObject* o = inside; o && !within; o = o->parent()) within = o == &p->gameObject();
        if (within) continue;
        const auto* rt = p->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        const UiRect r = rt->rect().intersect(card);
        if (r.w > 0 && r.h > 0) return true;
    }
    return false;
}

bool GuideCard::pulseTarget(const Step& s, UiRect& r) const {
    GameObject* w = nullptr;
    if (!s.widget.empty()) {
        const UiCanvas* canvas = UiCanvas::instance;
        w = canvas ? canvas->findPath(s.widget) : nullptr;
        if (!w || !UiCanvas::shown(*w)) return false;
        const auto* rt = w->getComponent<RectTransform>();
        if (!rt) return false;
        r = rt->rect();
        constexpr float kPad = 8;
        r = {r.x - kPad, r.y - kPad, r.w + 2 * kPad, r.h + 2 * kPad};
    } else if (s.hasPoint) {
        constexpr float kSize = 120;
        r = {s.point.x - kSize * 0.5f, s.point.y - kSize * 0.5f, kSize, kSize};
    } else {
        return false;
    }
    // What a panel covers cannot be tapped: no pulse there (a button inside the panel pulses).
    return !coversPanel(r, w);
}

void GuideCard::breathe(float t) {
    // A slow breath, brighter and a little larger at its peak.
    const UiRect& r = pulseBox_;
    const float k = 0.5f + 0.5f * std::sin(t * 4.0f);
    const float grow = 6.0f * k;
    pulseRect_->anchoredPosition = {r.x - grow, r.y - grow};
    pulseRect_->sizeDelta = {r.w + 2 * grow, r.h + 2 * grow};
    Color c = pulseImage_->color;
    c.a = 0.14f + 0.26f * k;
    pulseImage_->color = c;
}

// Over the panels of the stack on screen, so the pulse shows on a button inside one (the card itself
// keeps off them); the message box and the tooltip stay above.
void GuideCard::keepOverPanels() {
    const GameController* gc = GameController::instance;
    GameObject* parent = gameObject().parent();
    if (!gc || !parent) return;
    const int self = gameObject().siblingIndex();
    int over = self;
    for (const OpenUI* p : gc->openStack) {
        if (p->gameObject().parent() != parent || !p->gameObject().activeSelf()) continue;
        over = std::max(over, p->gameObject().siblingIndex());
    }
    if (over != self) gameObject().setSiblingIndex(over);
}

void GuideCard::lateUpdate() {
    // The state is read twice a second (the settings store among it); the pulse breathes every frame.
    const double now = Time::realtimeSinceStartup();
    const bool read = now >= nextRead_ || now < nextRead_ - 1.0;
    if (read) {
        nextRead_ = now + kReadSeconds;
        step_ = source ? source() : Step{};
        // The store is read once; the settings page tells of a change (setHints).
        if (!storeRead_ && Host::installed()) {
            storeRead_ = true;
            dismissed_ = Host::store().getString(kDismissedKey, "");
            hints_ = PlayerSettings::hints(Host::store());
        }
        if (!hints_ || (!step_.id.empty() && dismissed_ == step_.id)) step_ = Step{};
    }
    const Step& s = step_;
    const std::string target = s.widget.empty() ? (s.hasPoint ? std::string("world") : std::string()) : s.widget;
    if (s.id != traced_ || target != tracedTarget_) {
        traced_ = s.id;
        tracedTarget_ = target;
        Trace::emit("guide", {{"step", s.id}, {"target", target}});
    }
    shown_ = s.id;
    if (s.id.empty()) {
        card_->setActive(false);
        pulse_->setActive(false);
        laidOut_ = false;
        return;
    }
    // Where card and pulse go is worked out again when the state is read, and every frame for a while
    // after a panel opens or closes (it slides over the card or off the target); otherwise nothing they
    // depend on moves, and only the pulse breathes.
    const GameController* gc = GameController::instance;
    std::vector<std::pair<const OpenUI*, bool>> stack;
    if (gc)
        for (const OpenUI* p : gc->openStack) stack.emplace_back(p, p->isShow);
    if (stack != stackSeen_) {
        stackSeen_ = std::move(stack);
        settleUntil_ = now + kSettleSeconds;
    }
    if (!laidOut_ || read || now < settleUntil_) {
        laidOut_ = true;
        keepOverPanels();
        guideTitle->text = s.title;
        guideText->text = s.text;
        const auto* cardRect = card_->getComponent<RectTransform>();
        card_->setActive(!coversPanel(cardRect->rect()));
        pulseOn_ = pulseTarget(s, pulseBox_);
    }
    if (pulseOn_) breathe(static_cast<float>(now));
    pulse_->setActive(pulseOn_);
}
