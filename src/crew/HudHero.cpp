/*
 * Switches a crew member's bars between hidden, work and combat display and animates their widths.
 * Waking must come first, since it binds the five child sprites, records their heights and hides
 * them. Tweens then change only widths, and the late update turns those widths into positions
 * every frame. The mode field is shared by both displays, and the work tween's completion returns
 * it to hidden.
 */
#include "crew/HudHero.h"

#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace {
Sprite* spriteAt(GameObject& o, int i) {
    GameObject* c = o.child(i);
    return c ? c->getComponent<Sprite>() : nullptr;
}
void show(Sprite* s, bool on) {
    if (s) s->gameObject().setActive(on);
}
float width(const Sprite* s) {
    return s ? s->size.x : 0.0f;
}
float height(const Sprite* s) {
    return s ? s->gameObject().localPosition().y : 0.0f;
}
void place(Sprite* s, float x, float y) {
    if (s) s->gameObject().setLocalPosition({x, y, 0});
}
}  // namespace

// A copy made from a template binds its own children at its creation step.
HudHero::HudHero(const HudHero& o)
    : ComponentBase<HudHero>(o),
      max(o.max),
      workMax(o.workMax),
      textY_start(o.textY_start),
      textY_end(o.textY_end) {}

void HudHero::awake() {
    GameObject& o = gameObject();
    bg = spriteAt(o, 0);
    life = spriteAt(o, 1);
    tili = spriteAt(o, 2);
    _as = spriteAt(o, 3);
    work = spriteAt(o, 4);
    life_y = height(life);
    tili_y = height(tili);
    _as_y = height(_as);
    work_y = height(work);
    for (Sprite* s : {bg, life, tili, _as, work}) show(s, false);
}

void HudHero::lateUpdate() {
    const glm::vec3 p = gameObject().position();
    const GameObject* cam = GameController::instance ? GameController::instance->camera : nullptr;
    const glm::vec3 c = cam ? cam->position() : glm::vec3(0);
    // The camera's y and z mirrored through the bars' own position: with the bars at y 1 and the
    // camera at y 10, the point lies at y -8. Keeping x unchanged means the bars never turn
    // sideways.
    lookAtPoint = {p.x, 2 * p.y - c.y, 2 * p.z - c.z};
    // With max 3 and width 1.5 the offset is -0.75: a centred bar covers -1.5 to 0, so its -x end
    // stays fixed.
    place(life, (max - width(life)) * -0.5f, life_y);
    place(tili, (max - width(tili)) * -0.5f, tili_y);
    place(_as, (max - width(_as)) * -0.5f, _as_y);
    place(work, (workMax - width(work)) * -0.5f, work_y);
}

TweenHandle HudHero::setUI(Sprite* ui, float xn, float time) {
    if (!ui) return {};
    return Tween::floatTo(ui->size.x, xn, time, [ui](float w) { ui->size.x = w; })
        .setTarget(&ui->gameObject());
}

void HudHero::setLife(float rate) {
    // A hit brings up the combat bars only from hidden; in work mode the life width still changes,
    // but the bar is not switched on.
    if (mode == 0) intoAtkMode();
    setUI(life, max * rate, 0.5f);
}

void HudHero::setTili(float rate) {
    // The handle is kept so that the next work cycle can stop this tween before starting its own
    // on the same width.
    tiliTween_ = setUI(tili, max * rate, 0.5f);
}

void HudHero::intoAtkMode() {
    mode = 2;
    for (Sprite* s : {bg, life, tili, _as}) show(s, true);
}

void HudHero::leaveAtkMode() {
    mode = 0;
    for (Sprite* s : {bg, life, tili, _as}) show(s, false);
}

void HudHero::intoWorkMode(float time, const Hero& hero, bool isSleep) {
    mode = 1;
    show(work, true);
    show(tili, true);
    // A cycle cut short must not end the next one early: its bars stop here.
    workTween_.kill();
    tiliTween_.kill();
    if (work) work->size.x = workMax;
    float target = max;
    if (!isSleep) {
        // Sleep fills the bar to max; work moves it to the current share, so 30 of 60 gives 1.5. A
        // maximum of zero gives an empty bar instead of a division by zero.
        const int32_t maxBa = HeroDataUtils::getMaxBa(hero);
        const float ratio =
            maxBa > 0 ? static_cast<float>(HeroDataUtils::getBa(hero)) / static_cast<float>(maxBa) : 0.0f;
        target = max * ratio;
    }
    tiliTween_ = setUI(tili, target, time);
    workTween_ = setUI(work, 0, time);
    // Without a running tween no completion would ever come, so the mode is ended at once.
    if (workTween_.active()) {
        workTween_.onComplete([this] { leaveWorkMode(); });
    } else {
        leaveWorkMode();
    }
}

void HudHero::leaveWorkMode() {
    mode = 0;
    show(work, false);
    show(tili, false);
}
