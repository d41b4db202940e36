/*
 * Keeps a selection marker turning and bobbing: awake finds the child and its two end positions,
 * and update, while the child is active, steps the yaw and starts the next half of the bob once
 * the last has completed.
 */
#include "ui/OpenUIFor3d.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

OpenUIFor3d::OpenUIFor3d(const OpenUIFor3d& other) : ComponentBase<OpenUIFor3d>(other) {}

void OpenUIFor3d::awake() {
    selectObj = gameObject().find("select");
    if (!selectObj) return;
    pos0 = selectObj->position();
    pos1 = pos0 + glm::vec3(0, kRise, 0);
}

void OpenUIFor3d::update() {
    if (!selectObj || !selectObj->activeInHierarchy()) return;
    yawDegrees -= 1.0f;
    // Wraps at a full turn: -359 steps to -360 and becomes 0.
    if (yawDegrees <= -360.0f) yawDegrees += 360.0f;
    if (isAnim) return;
    isAnim = true;
    glm::vec3 to;
    if (isUp) {
        isUp = false;
        to = pos0;
    } else {
        isUp = true;
        to = pos1;
    }
    GameObject* marker = selectObj;
    Tween::vec3To([marker] { return marker->position(); }, to, kBobSeconds,
                  [marker](const glm::vec3& p) { marker->setPosition(p); })
        .setEase(Ease::InOutQuad)
        .setTarget(marker)
        .onComplete([this] { isAnim = false; });
}
