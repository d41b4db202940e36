/*
 * Keeps one focused button for players without a pointer, and moves, presses and outlines it.
 * buttons() filters what the canvas walk finds under layer() and sorts it with readingOrder(). The
 * shared state holds only the layer and the button last chosen; focused() checks both against the
 * current interface on every use and drops them when they no longer fit. move(), press() and
 * ring() all go through that check, so a button that has gone is neither clicked nor drawn.
 */
#include "app/KeyFocus.h"

#include <algorithm>
#include <numeric>

#include "core/GameController.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "ui/MainMenuPanel.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
struct State {
    GameObject* layer = nullptr;
    GameObject* focused = nullptr;  // compared only, never followed unless still among the buttons
};
// One state for the whole program, since the methods are static; move() is the only place that
// sets a focus, the others only clear it.
State& st() {
    static State s;
    return s;
}

// The root counts as being under itself.
bool under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Strict comparisons: rectangles that only share an edge do not overlap, so one spanning x 0 to 10
// misses one starting at 10.
bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

GameObject* KeyFocus::layer() {
    if (!UiCanvas::instance) return nullptr;
    if (MsgBoxUI* box = MsgBoxUI::instance;
        box && box->gameObject().activeInHierarchy() && box->openUI && box->openUI->isShow)
        return &box->gameObject();
    if (GameController* gc = GameController::instance) {
        for (auto it = gc->openStack.rbegin(); it != gc->openStack.rend(); ++it) {
            OpenUI* p = *it;
            if (MsgBoxUI::instance && p == MsgBoxUI::instance->openUI) continue;
            if (p->isShow) return &p->gameObject();
        }
        if (PreviewBuildButtons* placing = PreviewBuildButtons::instance;
            gc->isBuilding && placing && placing->gameObject().activeInHierarchy())
            return &placing->gameObject();
    }
    return MainMenuPanel::instance ? &MainMenuPanel::instance->gameObject() : nullptr;
}

// Example as (x, y, height): A (200, 100, 40), B (0, 90, 40), C (100, 50, 40) have middles 120,
// 110 and 70. A opens the first row, B joins it because 110 is not below A's bottom edge at 100,
// and C falls to the next row. Sorted by x within the row, the result is B, A, C.
std::vector<std::size_t> KeyFocus::readingOrder(const std::vector<UiRect>& rects) {
    std::vector<std::size_t> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), std::size_t{0});
    auto middleY = [&](std::size_t i) { return rects[i].y + rects[i].h / 2; };
    // Stable, so rectangles with equal middles keep the order they were given in.
    std::stable_sort(byTop.begin(), byTop.end(), [&](std::size_t a, std::size_t b) { return middleY(a) > middleY(b); });
    std::vector<std::size_t> out;
    out.reserve(rects.size());
    for (std::size_t i = 0; i < byTop.size();) {
        // A row: every rectangle whose middle lies within the row's first (highest) one's height.
        const UiRect& first = rects[byTop[i]];
        // The row's first rectangle passes its own test as long as its height is not negative, so
        // j ends beyond i and the outer loop moves on.
        std::size_t j = i;
        while (j < byTop.size() && middleY(byTop[j]) >= first.y) ++j;
        std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(i), byTop.begin() + static_cast<std::ptrdiff_t>(j),
                         [&](std::size_t a, std::size_t b) { return rects[a].x < rects[b].x; });
        out.insert(out.end(), byTop.begin() + static_cast<std::ptrdiff_t>(i), byTop.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return out;
}

std::vector<GameObject*> KeyFocus::buttons() {
    std::vector<GameObject*> found;
    std::vector<UiRect> rects;
    GameObject* root = layer();
    const UiCanvas* canvas = UiCanvas::instance;
    if (!root || !canvas) return found;
    const UiRect screen{0, 0, UiCanvas::kRefW, UiCanvas::kRefH};
    canvas->walk([&](const UiCanvas::Node& n) {
        const UIButton* b = n.obj->getComponent<UIButton>();
        if (!b || !under(n.obj, root)) return true;
        if (!b->button.visible || !b->button.interactable || b->button.listenerCount() == 0 || !n.interactable)
            return true;
        // Scrolled out of its view, or off the screen: out of reach as it is out of sight.
        if ((n.clipped && !overlaps(n.rect, n.clip)) || !overlaps(n.rect, screen)) return true;
        // The two lists grow together, because the indices from readingOrder(rects) are used on
        // `found` below.
        found.push_back(n.obj);
        rects.push_back(n.rect);
        return true;
    });
    std::vector<GameObject*> ordered;
    ordered.reserve(found.size());
    for (std::size_t i : readingOrder(rects)) ordered.push_back(found[i]);
    return ordered;
}

GameObject* KeyFocus::focused() {
    State& s = st();
    if (!s.focused) return nullptr;
    // The layer is checked first: the same object must not keep the focus after another layer has
    // come up and gone unnoticed as its own.
    if (layer() != s.layer) {
        s = State{};
        return nullptr;
    }
    // The stored pointer may refer to an object already destroyed, so it is handed out only after
    // being found among the current buttons.
    const std::vector<GameObject*> all = buttons();
    if (std::find(all.begin(), all.end(), s.focused) == all.end()) {
        s.focused = nullptr;
        return nullptr;
    }
    return s.focused;
}

bool KeyFocus::move(int step) {
    // focused() returns only a member of buttons(), so the search for `current` below finds it.
    GameObject* current = focused();
    const std::vector<GameObject*> all = buttons();
    if (all.empty()) {
        clear();
        return false;
    }
    const auto n = static_cast<long>(all.size());
    long at;
    if (!current) {
        at = step >= 0 ? 0 : n - 1;
    } else {
        const long i = std::find(all.begin(), all.end(), current) - all.begin();
        // The remainder of a negative number is negative in C++, hence the second step: from
        // button 0 of 5, a step of -1 gives -1, then 4, the last button.
        at = ((i + step) % n + n) % n;
    }
    State& s = st();
    s.layer = layer();
    s.focused = all[static_cast<std::size_t>(at)];
    return true;
}

bool KeyFocus::press() {
    GameObject* f = focused();
    if (!f) return false;
    UIButton* b = f->getComponent<UIButton>();
    return b && b->button.click();
}

// `r` is left as it was when there is no focus.
bool KeyFocus::ring(UiRect& r) {
    GameObject* f = focused();
    const auto* rt = f ? f->getComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    r = rt->rect();
    return true;
}

void KeyFocus::clear() {
    st() = State{};
}

void KeyFocus::draw(Renderer& r) {
    UiRect f;
    const UiCanvas* canvas = UiCanvas::instance;
    if (!canvas || !ring(f)) return;
    // Just outside the button, thick enough to see on every colour of the skin: a dark edge and a
    // bright ring inside it.
    const float s = canvas->scale();
    // Reference y grows upwards, so the top edge is y + h; from this corner the frame is laid out
    // downwards in window pixels.
    const glm::vec2 tl = canvas->referenceToWindow({f.x, f.y + f.h});
    // `out` is the distance from the button to the frame's outer edge and `t` its thickness, both
    // in reference pixels. At scale 2 a button 100 wide with `out` 7 gets a frame 228 wide.
    auto frame = [&](float out, float t, Color c) {
        const float x = tl.x - out * s, y = tl.y - out * s;
        const float w = f.w * s + 2 * out * s, h = f.h * s + 2 * out * s;
        r.fillRect(x, y, w, t * s, c);
        r.fillRect(x, y + h - t * s, w, t * s, c);
        r.fillRect(x, y, t * s, h, c);
        r.fillRect(x + w - t * s, y, t * s, h, c);
    };
    // The dark edge covers 7 to 5 pixels out and the bright one 5 to 2, so they meet without a gap
    // and leave 2 pixels clear around the button.
    frame(7, 2, Color{0.05f, 0.05f, 0.10f, 0.9f});
    frame(5, 3, Color{1.0f, 0.86f, 0.20f, 1.0f});
}
