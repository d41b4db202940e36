#include "ui/HoverTip.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"
#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/Affordance.h"
#include "ui/MenuKeys.h"

namespace {
struct Tip {
    const char* widget;
};
// The counters (and their icons) and the menu buttons, by widget name; each tip is the text
// "hover_<widget>".
constexpr Tip kTips[] = {
    {"goldtext"},   {"goldIcon"},      {"diamondtext"},    {"diamondIcon"}, {"irontext"},
    {"ironIcon"},   {"buildButton"},   {"heroButton"},     {"bagButton"},   {"shopButton"},
    {"achiButton"}, {"settingButton"}, {"universeButton"}, {"boatButton"},  {"buyPeopleButton"},
};

int32_t balance(const std::string& widget) {
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return 0;
    if (widget.rfind("gold", 0) == 0) return dm->saveDataPo->money;
    if (widget.rfind("diamond", 0) == 0) return dm->saveDataPo->diamond;
    return dm->saveDataPo->iron;
}

bool related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// The widget with a tip under the point: its rectangle holds the point, and what takes a tap there is
// the widget itself, a part of it or what it sits on (not a panel over it).
std::string tipOwner(const UiCanvas& canvas, glm::vec2 at, std::vector<const GameObject*>& widgets,
                     UiRect& where) {
    constexpr std::size_t n = sizeof kTips / sizeof kTips[0];
    if (widgets.size() != n) {
        // The menu never goes away: its widgets are looked up once.
        widgets.clear();
        for (const Tip& t : kTips) widgets.push_back(canvas.findPath(t.widget));
    }
    const GameObject* top = canvas.hit(at);
    for (std::size_t i = 0; i < n; ++i) {
        const Tip& t = kTips[i];
        const GameObject* w = widgets[i];
        if (!w || !w->activeInHierarchy()) continue;
        const auto* rt = w->getComponent<RectTransform>();
        if (!rt) continue;
        const UiRect r = rt->rect();
        if (at.x < r.x || at.y < r.y || at.x > r.x + r.w || at.y > r.y + r.h) continue;
        if (!top || related(top, w)) {
            where = r;
            return t.widget;
        }
    }
    return "";
}
}  // namespace

std::string HoverTip::textFor(const std::string& name, bool chinese) {
    for (const Tip& t : kTips) {
        if (name != t.widget) continue;
        const std::string label = GameTexts::get(std::string("hover_") + t.widget, chinese);
        const bool counter = name.find("text") != std::string::npos || name.find("Icon") != std::string::npos;
        if (!counter) {
            // The button's key, while it is switched on.
            const std::string key = MenuKeys::keyFor(name);
            return key.empty() ? label : label + "  [" + key + "]";
        }
        return label + GameTexts::get("hover_count_sep", chinese) + std::to_string(balance(name));
    }
    return "";
}

void HoverTip::awake() {
    bind();
    group_->blocksRaycasts = false;
    group_->interactable = false;
    group_->alpha = 0;
}

bool HoverTip::shown() const {
    return group_->alpha > 0;
}

void HoverTip::update() {
    UiCanvas* canvas = UiCanvas::instance;
    glm::vec2 at{0, 0};
    UiRect r{};
    const bool pointing = canvas && canvas->hoverPoint(at);
    std::string over = pointing ? tipOwner(*canvas, at, widgets_, r) : "";
    // A price the wallet cannot pay says what is missing.
    std::string need = pointing && over.empty() ? Affordance::tipAt(*canvas, at, r) : "";
    if (!need.empty()) over = "need:" + need;
    const double now = Time::realtimeSinceStartup();
    if (over != over_) {
        over_ = over;
        since_ = now;
    }
    if (over_.empty() || now - since_ < kDelaySeconds) {
        group_->alpha = 0;
        return;
    }
    // As wide as its text, measured when the text changes; beside the widget, on the side towards the
    // middle of the screen.
    std::string text = over_.rfind("need:", 0) == 0 ? over_.substr(5) : textFor(over_, MyI18N::Instance().isChinese());
    if (text != tipText->text) {
        tipText->text = std::move(text);
        int tw = 0, th = 0;
        std::string why;
        Font& font = Font::instance();
        rect_->sizeDelta.x =
            (font.isOpen() || font.open(why)) && font.measure(tipText->text, 22, true, 0, tw, th)
                ? std::clamp(static_cast<float>(tw) + 28.0f, 80.0f, 420.0f)
                : 300.0f;
    }
    const float w = rect_->sizeDelta.x;
    const float h = rect_->sizeDelta.y;
    glm::vec2 p;
    if (r.y + r.h * 0.5f < 200) {
        p = {r.x + r.w * 0.5f - w * 0.5f, r.y + r.h + 8};  // the menu bar: above
    } else if (r.x + r.w * 0.5f > UiCanvas::kRefW - 300) {
        p = {r.x - w - 8, r.y + r.h * 0.5f - h * 0.5f};  // the right column: to the left
    } else {
        p = {r.x, r.y - h - 8};  // the resource bar: below
    }
    p.x = std::clamp(p.x, 4.0f, UiCanvas::kRefW - w - 4);
    p.y = std::clamp(p.y, 4.0f, UiCanvas::kRefH - h - 4);
    rect_->anchoredPosition = p;
    group_->alpha = 1;
}
