/*
 * Keeps an enemy's bars lined up while their widths animate. Waking binds the sprites from the
 * first three children and records their heights; setting life only starts a half-second width
 * tween, and the late update then shifts the bars each frame to suit their current width.
 */
#include "crew/HudEnemy.h"

#include "core/GameController.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace {
Sprite* spriteAt(GameObject& o, int i) {
    GameObject* c = o.child(i);
    return c ? c->getComponent<Sprite>() : nullptr;
}
}  // namespace

void HudEnemy::awake() {
    GameObject& o = gameObject();
    bg = spriteAt(o, 0);
    life = spriteAt(o, 1);
    _as = spriteAt(o, 2);
    life_y = life ? life->gameObject().localPosition().y : 0.0f;
    _as_y = _as ? _as->gameObject().localPosition().y : 0.0f;
}

void HudEnemy::lateUpdate() {
    const glm::vec3 p = gameObject().position();
    const GameObject* cam = GameController::instance ? GameController::instance->camera : nullptr;
    const glm::vec3 c = cam ? cam->position() : glm::vec3(0);
    lookAtPoint = {p.x, c.y, c.z};
    // With max 4 and width 2 the offset is +1: a centred bar covers 0 to 2, so its +x end stays
    // put as it shrinks.
    if (life) life->gameObject().setLocalPosition({(max - life->size.x) * 0.5f, life_y, 0});
    if (_as) _as->gameObject().setLocalPosition({(max - _as->size.x) * 0.5f, _as_y, 0});
}

void HudEnemy::setUI(Sprite* ui, float xn) {
    if (!ui) return;
    Tween::floatTo(ui->size.x, xn, 0.5f, [ui](float w) { ui->size.x = w; }).setTarget(&ui->gameObject());
}

void HudEnemy::setLife(float rate) {
    setUI(life, max * rate);
}
