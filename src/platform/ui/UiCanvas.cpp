/*
 * Fits the reference screen into the window, routes pointer input to widgets and resolves name
 * paths. Drawing order, hit tests and tap points share one recursive walk, which carries frame,
 * group values and clip from parent to child. Input methods take reference points, so window
 * coordinates pass through windowToReference first; hit then finds the target, and buttonOf or
 * scrollOf climbs from it to the widget that reacts. A press and its release are linked only by
 * the button's pressed flag. Path lookups search the object tree directly instead of using the
 * walk, so hidden widgets are found too.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"

UiCanvas::UiCanvas() {}

// Takes over the window fit but not the hover point, so a copy reports no hovering until its own
// hover is called.
UiCanvas::UiCanvas(const UiCanvas& other)
    : ComponentBase<UiCanvas>(other),
      SingleInstance<UiCanvas>(other),
      winW_(other.winW_),
      winH_(other.winH_),
      scale_(other.scale_),
      offset_(other.offset_) {}

UiCanvas::~UiCanvas() {}

// The grid and scroll view lists are not tied to one canvas, so refreshLayout uses this to leave
// out inactive objects and those under another root.
bool UiCanvas::below(const GameObject& o) const {
    if (!o.activeInHierarchy()) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &gameObject()) return true;
    return false;
}

void UiCanvas::refreshLayout() {
    // Grids first: the scroll views clamp against the content sizes the grids give.
    // The few grids and scroll views are kept in lists of their own: walking the whole canvas for them
    // every frame would cost more than the layout itself.
    for (auto* g : GridLayoutGroup::all())
        if (below(g->gameObject())) g->layout();
    for (auto* s : ScrollRect::all())
        if (below(s->gameObject())) s->apply();
}

void UiCanvas::setWindowSize(int w, int h) {
    // At least one pixel each way keeps scale_ above zero, which windowToReference divides by.
    winW_ = std::max(1, w);
    winH_ = std::max(1, h);
    // The tighter axis decides. A 1600x720 window gives min(1.25, 1) = 1 and an offset of (160,
    // 0), which leaves a 160 px bar on each side.
    scale_ = std::min(winW_ / kRefW, winH_ / kRefH);
    offset_ = {(winW_ - kRefW * scale_) * 0.5f, (winH_ - kRefH * scale_) * 0.5f};
}

glm::vec2 UiCanvas::windowToReference(glm::vec2 p) const {
    // Window y grows downwards and reference y upwards, hence the flip. With scale 1 and offset
    // (160, 0), window point (160, 0) becomes (0, 720), the top-left corner. Points on the bars
    // fall outside the reference screen and are not clamped.
    return {(p.x - offset_.x) / scale_, kRefH - (p.y - offset_.y) / scale_};
}

glm::vec2 UiCanvas::referenceToWindow(glm::vec2 ref) const {
    return {offset_.x + ref.x * scale_, offset_.y + (kRefH - ref.y) * scale_};
}

// --- tree walk ---

void UiCanvas::walk(const std::function<bool(const Node&)>& visit) const {
    Node screen;
    screen.frame = RectTransform::screenFrame();
    screen.rect = screen.frame.rect();
    walkFrom(gameObject(), screen, visit);
}

void UiCanvas::walkFrom(GameObject& obj, const Node& parent,
                        const std::function<bool(const Node&)>& visit) const {
    if (!obj.activeInHierarchy()) return;
    if (auto* b = obj.getComponent<UIButton>(); b && !b->button.visible) return;
    // Starting from a copy of the parent's node lets an object without a RectTransform pass its
    // parent's frame and rectangle on unchanged.
    Node n = parent;
    n.obj = &obj;
    if (auto* rt = obj.getComponent<RectTransform>()) {
        n.frame = rt->frameIn(parent.frame);
        n.rect = n.frame.rect();
    }
    if (auto* g = obj.getComponent<CanvasGroup>()) {
        n.alpha *= g->alpha;
        n.interactable = n.interactable && g->interactable;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    }
    if (!visit(n)) return;
    // The clip is narrowed only after the visit, so a scroll view is itself tested against the
    // clips around it and only its descendants against its own rectangle. Nested views intersect,
    // so a clip can only shrink on the way down.
    if (obj.getComponent<ScrollRect>()) {
        n.clip = n.clipped ? n.clip.intersect(n.rect) : n.rect;
        n.clipped = true;
    }
    for (int i = 0; i < obj.childCount(); ++i) walkFrom(*obj.child(i), n, visit);
}

// --- input ---

bool UiCanvas::isRaycastTarget(const GameObject& obj) {
    // When an Image is present its raycastTarget switch decides, even on a button; the rectangle
    // of a button counts by itself only when it has no Image. A Label can still make the object a
    // target.
    if (auto* img = obj.getComponent<Image>()) {
        if (img->raycastTarget) return true;
    } else if (obj.getComponent<UIButton>()) {
        return true;  // a button without a picture still catches taps in its rectangle
    }
    if (auto* l = obj.getComponent<Label>(); l && l->raycastTarget) return true;
    return false;
}

GameObject* UiCanvas::hit(glm::vec2 p) const {
    GameObject* top = nullptr;
    // The walk runs in draw order, so each later match overwrites the earlier one and the last is
    // the top-most. Skipping a subtree whose clip misses the point loses nothing, since clips
    // below it are no larger.
    walk([&](const Node& n) {
        if (n.clipped && !n.clip.contains(p)) return false;  // nothing below shows here
        if (n.blocksRaycasts && n.rect.contains(p) && isRaycastTarget(*n.obj)) top = n.obj;
        return true;
    });
    return top;
}

bool UiCanvas::shown(const GameObject& obj) {
    if (!obj.activeInHierarchy()) return false;
    for (const GameObject* at = &obj; at; at = at->parent())
        if (auto* b = at->getComponent<UIButton>(); b && !b->button.visible) return false;
    return true;
}

bool UiCanvas::groupsInteractable(const GameObject& obj) {
    for (const GameObject* at = &obj; at; at = at->parent())
        if (auto* g = at->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

UIButton* UiCanvas::buttonOf(const GameObject& obj) {
    for (const GameObject* at = &obj; at; at = at->parent()) {
        if (auto* b = at->getComponent<UIButton>()) return b;
        // The canvas object's own button is still checked before the climb stops, so a button
        // above the canvas is never returned.
        if (at->getComponent<UiCanvas>()) break;
    }
    return nullptr;
}

bool UiCanvas::tap(glm::vec2 ref) {
    GameObject* target = hit(ref);
    if (!target) return false;
    UIButton* b = buttonOf(*target);
    // A disabled button does not click but still takes the tap, because the result depends only on
    // whether something was hit.
    if (b && b->button.visible && b->button.interactable && groupsInteractable(b->gameObject()))
        b->button.click();
    return true;
}

void UiCanvas::clearButtonFlags(bool hovered, bool pressed) {
    for (auto* b : gameObject().getComponentsInChildren<UIButton>(true)) {
        if (hovered) b->hovered = false;
        if (pressed) b->pressed = false;
    }
}

bool UiCanvas::pointerDown(glm::vec2 ref) {
    // Clearing first drops a press left without a release, so at most one button under this canvas
    // is pressed afterwards.
    clearButtonFlags(false, true);
    GameObject* target = hit(ref);
    if (!target) return false;
    UIButton* b = buttonOf(*target);
    if (b && b->button.interactable && groupsInteractable(b->gameObject())) b->pressed = true;
    return true;
}

bool UiCanvas::pointerUp(glm::vec2 ref) {
    GameObject* target = hit(ref);
    UIButton* b = target ? buttonOf(*target) : nullptr;
    // Read before the flags are cleared, which happens even when the release hits nothing.
    // Releasing on another button therefore clicks neither.
    const bool wasPressed = b && b->pressed;
    clearButtonFlags(false, true);
    if (!target) return false;
    if (wasPressed && b->button.visible && b->button.interactable && groupsInteractable(b->gameObject()))
        b->button.click();
    return true;
}

void UiCanvas::hover(glm::vec2 ref) {
    // The point is stored before the hit test, so hoverPoint also reports positions over empty
    // space.
    hoverRef_ = ref;
    hasHover_ = true;
    clearButtonFlags(true, false);
    GameObject* target = hit(ref);
    if (!target) return;
    UIButton* b = buttonOf(*target);
    if (b && b->button.interactable && groupsInteractable(b->gameObject())) b->hovered = true;
}

// Disabled scroll views are passed over, so an enabled one further out gets the movement instead.
static ScrollRect* scrollOf(GameObject* obj) {
    for (GameObject* at = obj; at; at = at->parent())
        if (auto* s = at->getComponent<ScrollRect>(); s && s->enabled) return s;
    return nullptr;
}

bool UiCanvas::wheel(glm::vec2 ref, float amount) {
    GameObject* target = hit(ref);
    if (!target) return false;
    // Turning the wheel away from the player (positive) brings earlier rows back.
    if (ScrollRect* s = scrollOf(target)) s->scrollBy(-amount * ScrollRect::kWheelStep);
    return true;
}

bool UiCanvas::drag(glm::vec2 fromRef, glm::vec2 toRef) {
    GameObject* target = hit(fromRef);
    if (!target) return false;
    if (ScrollRect* s = scrollOf(target)) {
        // The content follows the finger: pulling up shows later rows, pulling left shows later columns.
        s->scrollBy(s->vertical ? toRef.y - fromRef.y : fromRef.x - toRef.x);
    }
    return true;
}

// Stops at the object's own node. If it is hidden, the walk never reaches it; if its visible part
// has no area, ref stays untouched. Either way the result is false.
bool UiCanvas::tapPoint(const GameObject& obj, glm::vec2& ref) const {
    bool found = false;
    walk([&](const Node& n) {
        if (found) return false;
        if (n.obj != &obj) return true;
        const UiRect r = n.clipped ? n.rect.intersect(n.clip) : n.rect;
        if (r.w > 0 && r.h > 0) {
            ref = r.center();
            found = true;
        }
        return false;
    });
    return found;
}

// --- name paths ---

namespace {

// Empty parts are dropped, so "a//b/" gives a and b. The views point into the caller's path, which
// must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return parts;
}

// The descendants of `at` named `name` at the smallest depth where any is found, breadth first.
void nearestNamed(GameObject& at, std::string_view name, std::vector<GameObject*>& out) {
    std::vector<GameObject*> level{&at};
    while (!level.empty() && out.empty()) {
        std::vector<GameObject*> next;
        // The whole level is scanned even after a match, so all namesakes at that depth are
        // collected and findPath can report the ambiguity. Deeper ones are never looked at.
        for (GameObject* o : level)
            for (int c = 0; c < o->childCount(); ++c) {
                GameObject* ch = o->child(c);
                if (ch->name() == name) out.push_back(ch);
                next.push_back(ch);
            }
        level = std::move(next);
    }
}

void collectPaths(const GameObject& at, const std::string& prefix, std::vector<std::string>& out) {
    for (int c = 0; c < at.childCount(); ++c) {
        const GameObject* ch = at.child(c);
        std::string p = prefix.empty() ? ch->name() : prefix + "/" + ch->name();
        out.push_back(p);
        collectPaths(*ch, p, out);
    }
}

}  // namespace

GameObject* UiCanvas::findPath(std::string_view path, std::string* why) const {
    const auto parts = splitPath(path);
    if (parts.empty()) {
        if (why) *why = "an empty widget path";
        return nullptr;
    }
    GameObject* at = &gameObject();
    // Each part is searched from the match before it. For "SetttingUI/up", the nearest SetttingUI
    // below the canvas is found first, then the nearest up below that.
    for (std::string_view part : parts) {
        std::vector<GameObject*> matches;
        nearestNamed(*at, part, matches);
        if (matches.size() == 1) {
            at = matches[0];
            continue;
        }
        if (why) {
            const std::string under = at == &gameObject() ? std::string("the canvas") : pathOf(*at);
            if (matches.empty()) {
                *why = "no widget named " + std::string(part) + " under " + under;
            } else {
                *why = std::string(part) + " under " + under + " is ambiguous:";
                for (const GameObject* m : matches) *why += " " + pathOf(*m);
            }
        }
        return nullptr;
    }
    return at;
}

std::vector<std::string> UiCanvas::listPaths() const {
    std::vector<std::string> out;
    collectPaths(gameObject(), "", out);
    return out;
}

// Builds the path from the object upwards and leaves out the canvas's name, so the canvas itself
// gives an empty string. Siblings with equal names get equal paths.
std::string UiCanvas::pathOf(const GameObject& obj) const {
    std::string p;
    for (const GameObject* at = &obj; at && at != &gameObject(); at = at->parent())
        p = p.empty() ? at->name() : at->name() + "/" + p;
    return p;
}
