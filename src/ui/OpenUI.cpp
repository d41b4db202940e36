#include "ui/OpenUI.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/MyAudioController.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"

namespace {
// After any change of the stack: on top and open exactly when something is on it.
void syncStackFields(GameController& gc) {
    gc.isOpenWin = !gc.openStack.empty();
    gc.currOpenWin = gc.openStack.empty() ? nullptr : gc.openStack.back();
}

void playClick() {
    if (MyAudioController* audio = MyAudioController::Instance()) audio->PlaySound(audio->buttonClip);
}
}  // namespace

OpenUI::OpenUI(const OpenUI& other) : ComponentBase<OpenUI>(other), isInOpenStack(other.isInOpenStack) {}

OpenUI::~OpenUI() {
    // A panel that goes away must not stay behind on the stack.
    if (GameController* gc = GameController::instance) {
        auto& st = gc->openStack;
        if (std::find(st.begin(), st.end(), this) != st.end()) {
            st.erase(std::remove(st.begin(), st.end(), this), st.end());
            syncStackFields(*gc);
        }
    }
}

void OpenUI::computePositions(int W, int H, float s, float h, glm::vec3& below, glm::vec3& centre,
                              glm::vec3& above) {
    const float cx = static_cast<float>(W / 2);
    below = {cx, -s * h * 0.5f, 0};
    centre = {cx, static_cast<float>(H / 2), 0};
    above = {cx, static_cast<float>(H) + s * h * 0.5f, 0};
}

void OpenUI::awake() {
    bind();
}

void OpenUI::bind() {
    if (bound_) return;
    bound_ = true;
    canvasGroup = gameObject().getComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = &gameObject().addComponent<CanvasGroup>();
    if (GameObject* close = gameObject().findPath("up/CloseButton")) {
        if (auto* ui = close->getComponent<UIButton>()) {
            CloseButton = &ui->button;
            CloseButton->addListener([this] {
                if (auto action = hideAction) action();
            });
        }
    }
    rect = gameObject().getComponent<RectTransform>();
    const float s = rect ? rect->worldScale() : 1.0f;
    const float h = rect ? rect->localSize().y : 0.0f;
    computePositions(static_cast<int>(UiCanvas::kRefW), static_cast<int>(UiCanvas::kRefH), s, h, pos0, pos1,
                     pos2);
    // A panel its layout set off the centre (one kept clear of the bars) keeps that offset at every spot.
    if (rect) {
        const glm::vec3 offset{rect->anchoredPosition * s, 0};
        pos0 += offset;
        pos1 += offset;
        pos2 += offset;
    }
    myI18N = &MyI18N::Instance();
}

void OpenUI::onDestroy() {
    if (GameController* gc = GameController::instance) {
        auto& st = gc->openStack;
        st.erase(std::remove(st.begin(), st.end(), this), st.end());
        syncStackFields(*gc);
    }
}

void OpenUI::setAlpha(float a) {
    if (canvasGroup) canvasGroup->alpha = a;
}

void OpenUI::setPosition(const glm::vec3& p) {
    if (rect) rect->setScreenPosition({p.x, p.y});
}

glm::vec3 OpenUI::position() const {
    if (!rect) return pos1;
    const glm::vec2 p = rect->screenPosition();
    return {p.x, p.y, 0};
}

// A panel shown before the world ran its creation steps binds itself first.
void OpenUI::Show_alpha() {
    bind();
    beginShow(false, pos1);
}

void OpenUI::Show_alpha(glm::vec3 pos) {
    bind();
    beginShow(false, pos);
}

void OpenUI::Show() {
    bind();
    beginShow(true, pos0);
}

void OpenUI::Hide_alpha() {
    beginHide(false);
}

void OpenUI::Hide() {
    beginHide(true);
}

void OpenUI::beginShow(bool slide, glm::vec3 pos) {
    gameObject().setActive(true);
    hideAction =
        slide ? std::function<void()>([this] { Hide(); }) : std::function<void()>([this] { Hide_alpha(); });
    if (isAnim) return;
    isShow = true;
    isAnim = true;
    inMainStack();
    raise();
    if (onStartShow) onStartShow();
    auto finished = [this] {
        isAnim = false;
        if (onEndShow) onEndShow();
    };
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    if (slide) {
        setAlpha(1);
        setPosition(pos0);
        tween_ = Tween::vec3To(pos0, pos1, kSlideSeconds, [this](const glm::vec3& p) { setPosition(p); })
                     .setUnscaled(true)
                     .setTarget(&gameObject())
                     .onComplete(finished);
    } else {
        setAlpha(0);
        setPosition(pos);
        tween_ = Tween::floatTo(0.0f, 1.0f, kFadeSeconds, [this](float a) { setAlpha(a); })
                     .setUnscaled(true)
                     .setTarget(&gameObject())
                     .onComplete(finished);
    }
}

void OpenUI::beginHide(bool slide) {
    bind();
    playClick();
    // A show still under way is turned round: the hide starts from the alpha and the place it has reached,
    // so a panel closed while it appears is gone as soon as a settled one would be, never left standing.
    const bool turnRound = isAnim && isShow;
    hideForMainStack();
    isShow = false;
    if (turnRound) {
        tween_.kill();
        isAnim = false;
    }
    if (isAnim) return;
    isAnim = true;
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (onStartHide) onStartHide();
    auto finished = [this] {
        isAnim = false;
        if (onEndHide) onEndHide();
        if (!isShow) setAlpha(0);
        gameObject().setActive(false);
    };
    if (slide) {
        tween_ = Tween::vec3To([this] { return position(); }, pos2, kSlideSeconds,
                               [this](const glm::vec3& p) { setPosition(p); })
                     .setUnscaled(true)
                     .setTarget(&gameObject())
                     .onComplete(finished);
    } else {
        const float from = canvasGroup ? canvasGroup->alpha : 1.0f;
        // Turned round, the fade takes as long as the way back from the alpha reached.
        const float seconds = turnRound ? kFadeSeconds * std::clamp(from, 0.0f, 1.0f) : kFadeSeconds;
        tween_ = Tween::floatTo(from, 0.0f, seconds, [this](float a) { setAlpha(a); })
                     .setUnscaled(true)
                     .setTarget(&gameObject())
                     .onComplete(finished);
    }
}

void OpenUI::raise() {
    if (!isInOpenStack) return;
    GameObject* parent = gameObject().parent();
    if (!parent) return;
    // Just over the top-most panel on screen beside it (one of the stack, or one outside it such as the
    // placement buttons): later siblings are drawn over earlier ones and take the taps first.
    const int self = gameObject().siblingIndex();
    int over = self;
    for (int i = self + 1; i < parent->childCount(); ++i) {
        const GameObject* sibling = parent->child(i);
        if (sibling->activeSelf() && sibling->getComponent<OpenUI>()) over = i;
    }
    if (over != self) gameObject().setSiblingIndex(over);
}

void OpenUI::finishHide() {
    if (isAnim && !isShow) tween_.kill(true);
}

void OpenUI::hideAll() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // Top first, each with its own fade-out; every hide takes its panel off, so this ends.
    for (std::size_t guard = gc->openStack.size(); guard > 0 && !gc->openStack.empty(); --guard)
        gc->openStack.back()->Hide_alpha();
}

void OpenUI::inMainStack() {
    GameController* gc = GameController::instance;
    if (!isInOpenStack || !gc) return;
    // A panel is on the stack at most once: showing an open panel again moves its one entry to the top,
    // where it is drawn, so a single close takes it off.
    auto& st = gc->openStack;
    st.erase(std::remove(st.begin(), st.end(), this), st.end());
    st.push_back(this);
    syncStackFields(*gc);
}

void OpenUI::hideForMainStack() {
    GameController* gc = GameController::instance;
    if (!isInOpenStack || !gc) return;
    auto& st = gc->openStack;
    if (st.empty()) {
        syncStackFields(*gc);
        return;
    }
    if (st.back() != this) {
        // Closing a panel below the top closes everything above it and, through each of their own
        // removals, the rest of the stack too.
        OpenUI* top = st.back();
        st.pop_back();
        syncStackFields(*gc);
        top->Hide();
        Hide();
        return;
    }
    st.pop_back();
    syncStackFields(*gc);
}
