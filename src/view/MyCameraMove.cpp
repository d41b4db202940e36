/*
 * Steers the camera by moving a target point and letting the camera chase it. update() reads input
 * through myNewFun(), which first settles whether the press drags the machine being placed and
 * otherwise pans or zooms targetPos. lateUpdate() then clamps the target to the floor's box and
 * moves the camera part of the way there, so input code can overshoot the box freely. showFloor()
 * replaces box and target together and is the one place that makes the camera jump.
 */
#include "view/MyCameraMove.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "machines/Machine.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Time.h"

MyCameraMove::MyCameraMove() {}
// Copies just the settings listed here. The camera pointer, target, box, drag state and
// onZoomOutPast begin at their defaults, and start() finds the camera on the copy's own object.
MyCameraMove::MyCameraMove(const MyCameraMove& o)
    : ComponentBase<MyCameraMove>(o),
      SingleInstance<MyCameraMove>(o),
      useMouse(o.useMouse),
      followDump(o.followDump),
      moveFactor(o.moveFactor),
      scaleFactor(o.scaleFactor),
      offsetPos(o.offsetPos) {}
MyCameraMove::~MyCameraMove() {}

void MyCameraMove::start() {
    m_Camera = gameObject().getComponent<Camera>();
    // The floor switch of the first frame may already have aimed the camera.
    if (!started_ && targetPos == glm::vec3(0)) targetPos = gameObject().position();
    started_ = true;
}

void MyCameraMove::showFloor(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& target) {
    minPos = lo;
    maxPos = hi;
    targetPos = target;
    // The view arrives from above or from below and glides onto the floor.
    GameObject& o = gameObject();
    // With the target at y 10, a camera at y 30 or any height above 10 restarts at 30, and one
    // below restarts at -10. x and z jump straight to the target, so only the height glides.
    const float dy = o.position().y > targetPos.y ? 20.0f : -20.0f;
    o.setPosition(targetPos + glm::vec3(0, dy, 0));
}

void MyCameraMove::update() {
    const GameController* gc = GameController::instance;
    // An open window stops the input only; lateUpdate() still finishes a glide under way.
    if (gc && gc->isOpenWin) return;
    myNewFun();
}

void MyCameraMove::lateUpdate() {
    const glm::vec3 lo = minPos + offsetPos, hi = maxPos + offsetPos;
    // The two corners may come in any order, so they are sorted per axis, as clamp needs low
    // before high. The target is clamped and not the camera, which lets showFloor() start the
    // camera outside the box.
    targetPos = glm::clamp(targetPos, glm::min(lo, hi), glm::max(lo, hi));
    // The share of the remaining way covered this frame: followDump 5 at 0.02 s gives a tenth. The
    // cap at 1 makes a frame longer than 0.2 s land on the target instead of passing it.
    const float k = std::clamp(Time::deltaTime() * followDump, 0.0f, 1.0f);
    const glm::vec3 p = gameObject().position();
    gameObject().setPosition(p + (targetPos - p) * k);
}

namespace {
// Every collider hit along the ray through a screen point, on one layer.
std::vector<RaycastHit> castFrom(Camera* cam, glm::vec2 screen, const char* layer) {
    if (!cam) return {};
    glm::vec3 origin, dir;
    cam->ScreenPointToRay(screen, origin, dir);
    return Physics::raycastAll(origin, dir, 1000.0f, {layer});
}

bool belongsTo(const Collider* c, const GameObject& root) {
    // Climbs the parents, so a collider on a child part counts as the root's own. A null collider
    // belongs to nothing.
    for (const GameObject* o = c ? &c->gameObject() : nullptr; o; o = o->parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

// Needs a live GameController, which myNewFun() checks before calling. Sets isMoveBuilding, by
// which the caller decides whether the camera may use the same press.
void MyCameraMove::dragMachine() {
    GameController& gc = *GameController::instance;
    if (!gc.buildingObj) {
        isMoveBuilding = false;
        return;
    }
    const glm::vec2 pointer = Input::mousePosition();
    if (Input::getMouseButtonDown(0)) {
        // A press decides afresh: a release missed while a panel was open must not carry an old drag over.
        isMoveBuilding = false;
        for (const RaycastHit& h : castFrom(m_Camera, pointer, "build")) {
            if (belongsTo(h.collider, gc.buildingObj->gameObject())) {
                isMoveBuilding = true;
                moveBuildPos0 = {pointer.x, pointer.y, 0};
                break;
            }
        }
    }
    if (Input::getMouseButton(0) && isMoveBuilding) {
        BoatFloor* f = gc.boat ? gc.boat->floorAt(gc.floor) : nullptr;
        if (f) {
            // The decks of the floors above lie on the ray too: the shown floor's deck is the one that
            // counts.
            for (const RaycastHit& h : castFrom(m_Camera, pointer, "boat")) {
                if (!belongsTo(h.collider, f->gameObject())) continue;
                // Only x and z follow the hit point. The height comes from the floor's build box,
                // so the machine stays level wherever the ray meets the deck.
                const float y = f->gameObject().position().y + f->buildBoxPos1.y;
                gc.buildingObj->gameObject().setPosition({h.point.x, y, h.point.z});
                // Runs after the move, so the check sees the new position.
                gc.buildingObj->checkBuild();
                break;
            }
        }
    }
    if (Input::getMouseButtonUp(0)) isMoveBuilding = false;
}

void MyCameraMove::myNewFun() {
    const GameController* gc = GameController::instance;
    if (gc && gc->isBuilding)
        dragMachine();
    else
        isMoveBuilding =
            false;  // the placement ended mid-drag (cancelled by a key): the camera is free again
    if (isMoveBuilding) return;

    const int touches = Input::touchCount();
    if (touches == 1) {
        const Touch& t = Input::getTouch(0);
        // Takes a new starting point when a finger lands or when a pinch drops to one finger;
        // measuring from the old point would make the view leap.
        if (t.began || !m_IsSingleFinger) lastSingleTouchPosition = t.position;
        if (t.moved) MoveCamera({t.position.x, t.position.y, 0});
        m_IsSingleFinger = true;
    } else if (touches >= 2) {
        // When a second finger joins a one-finger drag, the old positions are set to the current
        // ones, so ScaleCamera() first sees no change in distance.
        if (m_IsSingleFinger) {
            oldPosition1 = Input::getTouch(0).position;
            oldPosition2 = Input::getTouch(1).position;
        }
        if (Input::getTouch(0).moved || Input::getTouch(1).moved) ScaleCamera();
        m_IsSingleFinger = false;
    }

    if (useMouse) {
        const float wheel = Input::mouseScrollDelta();
        // At the far end, scrolling out goes to the callback, if one is set, and the rest of this
        // frame's mouse input is skipped.
        if (wheel < 0 && atFarthest() && onZoomOutPast) {
            onZoomOutPast();
            return;
        }
        targetPos.z += wheel * scaleFactor;
        if (Input::getMouseButtonDown(0)) lastSingleTouchPosition = Input::mousePosition();
        if (Input::getMouseButton(0)) {
            const glm::vec2 m = Input::mousePosition();
            MoveCamera({m.x, m.y, 0});
        }
    }
}

bool MyCameraMove::atFarthest() const {
    // The camera box's near edge in z is as far back as the floor view goes.
    return targetPos.z <= std::min(minPos.z, maxPos.z) + offsetPos.z + 0.01f;
}

void MyCameraMove::MoveCamera(const glm::vec3& scenePos) {
    if (!m_Camera) {
        lastSingleTouchPosition = {scenePos.x, scenePos.y};
        return;
    }
    const glm::vec3 a =
        m_Camera->ScreenToWorldPoint({lastSingleTouchPosition.x, lastSingleTouchPosition.y, -1});
    const glm::vec3 b = m_Camera->ScreenToWorldPoint({scenePos.x, scenePos.y, -1});
    // The starting point advances on each call, so a call adds only the latest step of the drag.
    // The branch without a camera does the same, which avoids a leap once there is one.
    lastSingleTouchPosition = {scenePos.x, scenePos.y};
    targetPos.x += (b.x - a.x) * moveFactor;
    targetPos.y += (b.y - a.y) * moveFactor;
}

void MyCameraMove::ScaleCamera() {
    const glm::vec2 p0 = Input::getTouch(0).position, p1 = Input::getTouch(1).position;
    const float n = glm::distance(p0, p1);
    const float o = glm::distance(oldPosition1, oldPosition2);
    // Stored before the early return, so the next frame measures from here even after the callback
    // ran.
    oldPosition1 = p0;
    oldPosition2 = p1;
    if (n < o && atFarthest() && onZoomOutPast) {
        onZoomOutPast();
        return;
    }
    // Fingers spreading from 200 to 220 px in a 0.02 s frame add 0.4 to z at scaleFactor 1;
    // pinching together subtracts.
    targetPos.z += (n - o) * scaleFactor * Time::deltaTime();
}
