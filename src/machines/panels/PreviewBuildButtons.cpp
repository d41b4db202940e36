#include "machines/panels/PreviewBuildButtons.h"

#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "ui/OpenUI.h"

PreviewBuildButtons::~PreviewBuildButtons() {
    if (ok && Machine::confirmButton == ok) Machine::confirmButton = nullptr;
}

void PreviewBuildButtons::awake() {
    wire();
    // Hidden until a placement starts.
    gameObject().setActive(false);
}

void PreviewBuildButtons::onWire() {
    ok->addListener([this] { onOk(); });
    no->addListener([this] { onNo(); });
}

void PreviewBuildButtons::onBind() {
    openUI = gameObject().getComponent<OpenUI>();
    if (openUI) openUI->isInOpenStack = false;
    Machine::confirmButton = ok;
}

glm::vec3 PreviewBuildButtons::screenPoint(const glm::vec3& world) {
    const GameController* gc = GameController::instance;
    const Camera* cam = gc && gc->camera ? gc->camera->getComponent<Camera>() : nullptr;
    if (!cam) return {UiCanvas::kRefW / 2, UiCanvas::kRefH / 2, 0};
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    glm::vec2 ref{s.x, s.y};
    if (const UiCanvas* canvas = UiCanvas::instance)
        ref = canvas->windowToReference({s.x, static_cast<float>(cam->viewportH) - s.y});
    return {ref.x, ref.y - kBelow, s.z};
}

void PreviewBuildButtons::renderAuto() {
    const bool zh = MyI18N::Instance().isChinese();
    ok_text->text = GameTexts::get("preview_ok", zh);
    no_text->text = GameTexts::get("preview_no", zh);
}

void PreviewBuildButtons::open(const glm::vec3& pos, std::function<void()> okA, std::function<void()> noA) {
    bind();
    okAction = std::move(okA);
    noAction = std::move(noA);
    renderAuto();
    ++opens_;
    if (!openUI) return;
    // The buttons of a placement that ended a moment ago may still be fading out: a show then would be
    // lost and leave this placement without its buttons.
    openUI->finishHide();
    openUI->Show_alpha(pos);
}

void PreviewBuildButtons::startPlacement(Machine& preview, const glm::vec3& at, std::function<void()> okA,
                                         std::function<void()> noA) {
    bind();
    // A placement still under way (the menu stays usable while placing) is cancelled first, so a machine
    // hidden for a move comes back instead of staying hidden with its preview gone.
    if (Placement::preview() && &preview != Placement::preview()) cancelPending();
    // A placement command has begun it already.
    if (Placement::preview() != &preview) Placement::begin(preview);
    // Every open panel goes, not only the top one: with one left open the world would ignore the drag.
    OpenUI::hideAll();
    open(screenPoint(at), std::move(okA), std::move(noA));
}

void PreviewBuildButtons::cancelPending() {
    std::function<void()> cancel = std::move(noAction);
    okAction = nullptr;
    noAction = nullptr;
    if (cancel) cancel();
}

void PreviewBuildButtons::lateUpdate() {
    Machine* preview = Placement::preview();
    if (!preview || !openUI) return;
    const glm::vec3 p = screenPoint(preview->gameObject().position());
    if (auto* rt = gameObject().getComponent<RectTransform>()) rt->setScreenPosition({p.x, p.y});
}

void PreviewBuildButtons::onOk() {
    // A copy: the action may start the next placement, which stores new actions and shows the buttons
    // for it; they stay.
    const unsigned before = opens_;
    if (auto action = okAction) action();
    if (openUI && opens_ == before) openUI->Hide_alpha();
}

void PreviewBuildButtons::onNo() {
    const unsigned before = opens_;
    if (auto action = noAction) action();
    if (opens_ != before) return;
    okAction = nullptr;
    noAction = nullptr;
    if (openUI) openUI->Hide_alpha();
}
