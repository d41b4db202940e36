#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

class Camera;

// Turns touches, the mouse and the wheel into where the camera heads, keeps that inside the shown
// floor's camera box and glides there; while a machine is being placed, pressing on it drags it instead.
class MyCameraMove : public ComponentBase<MyCameraMove>, public SingleInstance<MyCameraMove> {
  public:
    MyCameraMove();
    MyCameraMove(const MyCameraMove& o);
    ~MyCameraMove() override;

    bool showGizmosAlways = false;
    bool useMouse = true;
    float followDump = 5;
    float moveFactor = 1;
    float scaleFactor = 1;
    glm::vec3 offsetPos{0};
    glm::vec3 minPos{0}, maxPos{0};
    glm::vec2 oldPosition1{0}, oldPosition2{0};
    glm::vec2 lastSingleTouchPosition{0};
    Camera* m_Camera = nullptr;
    bool m_IsSingleFinger = false;
    glm::vec3 targetPos{0};
    bool isDraw = false;
    bool isMoveBuilding = false;
    glm::vec3 moveBuildPos0{0};
    // Called when the wheel or a pinch zooms out further than the floor view goes (the whole-ship view).
    std::function<void()> onZoomOutPast;

    void start() override;
    void update() override;
    void lateUpdate() override;

    // Aims at a newly shown floor: the camera box and target, and a jump of 20 units above or below the
    // target (towards where the camera comes from) to glide from.
    void showFloor(const glm::vec3& minPos, const glm::vec3& maxPos, const glm::vec3& targetPos);

    void myNewFun();
    void MoveCamera(const glm::vec3& scenePos);
    void ScaleCamera();

  private:
    void dragMachine();
    bool atFarthest() const;
    bool started_ = false;
};
