// The camera over the shown floor: clamp into the floor's box, glide, pan, wheel and pinch, and no input
// while a panel is open.
#include <glm/geometric.hpp>

#include "ShipFixture.h"
#include "Welcome.h"
#include "machines/Construction.h"
#include "machines/Placement.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "view/MyCameraMove.h"

namespace {
class CameraControlTest : public ShipFixture {
  protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override {
        Input::reset();
        ShipFixture::TearDown();
    }
    // A new game's ship, past its welcome (the story tip would hold the input).
    void start(std::shared_ptr<SaveDataPo> record = nullptr) {
        ShipFixture::start(std::move(record));
        skipWelcome();
    }
    MyCameraMove& cam() { return *MyCameraMove::instance; }
    glm::vec3 at() { return cam().gameObject().position(); }
};
}  // namespace

TEST_F(CameraControlTest, AFloorSwitchJumpsAboveOrBelowAndGlidesOntoTheBoxCentre) {
    start();
    run(5);
    const BoatFloor& f1 = *boat().floorAt(1);
    const glm::vec3 centre = f1.gameObject().position() + (f1.cameraBoxPos1 + f1.cameraBoxPos2) * 0.5f;
    EXPECT_LT(glm::distance(at(), centre), 0.01f);
    // Down to floor 0: the camera is above the new target, so it jumps 20 higher still and glides down.
    gc().changeFloor(0);
    const BoatFloor& f0 = *boat().floorAt(0);
    const glm::vec3 target = f0.gameObject().position() + (f0.cameraBoxPos1 + f0.cameraBoxPos2) * 0.5f;
    EXPECT_EQ(cam().targetPos, target);
    EXPECT_FLOAT_EQ(at().y, target.y + 20);
    // Each 0.02 s frame covers a tenth of the way (0.02 × 5), never overshooting.
    run(0.02);
    EXPECT_NEAR(at().y, target.y + 18, 1e-3f);
    run(3);
    EXPECT_LT(glm::distance(at(), target), 0.05f);
    EXPECT_GE(at().y, target.y);
}

TEST_F(CameraControlTest, TheTargetStaysInsideTheFloorsBox) {
    start();
    cam().targetPos = cam().maxPos + glm::vec3(50, 50, 50);
    run(0.02);
    EXPECT_EQ(cam().targetPos, glm::max(cam().minPos, cam().maxPos));
    cam().targetPos = cam().minPos - glm::vec3(50, 50, 50);
    run(0.02);
    EXPECT_EQ(cam().targetPos, glm::min(cam().minPos, cam().maxPos));
}

TEST_F(CameraControlTest, TheWheelZoomsAlongZAndInputIsIgnoredWhileAPanelIsOpen) {
    start();
    run(3);
    const float z = cam().targetPos.z;
    Input::addScroll(1);
    run(0.02);
    EXPECT_FLOAT_EQ(cam().targetPos.z, std::min(z + 1, std::max(cam().minPos.z, cam().maxPos.z)));
    gc().isOpenWin = true;
    const glm::vec3 before = cam().targetPos;
    Input::addScroll(-1);
    Input::setMousePosition({100, 100});
    Input::pressMouse(0);
    run(0.02);
    Input::setMousePosition({400, 300});
    run(0.02);
    EXPECT_EQ(cam().targetPos, before);
    gc().isOpenWin = false;
}

TEST_F(CameraControlTest, AMouseDragPansAgainstThePointersMotion) {
    start();
    run(3);
    cam().targetPos = (cam().minPos + cam().maxPos) * 0.5f;
    const glm::vec3 before = cam().targetPos;
    Input::setMousePosition({640, 360});
    Input::pressMouse(0);
    run(0.02);
    Input::setMousePosition({600, 360});  // pointer to the left: the view follows it, the camera goes right
    run(0.02);
    ASSERT_NE(cam().m_Camera, nullptr);
    EXPECT_GT(cam().targetPos.x, before.x);
    EXPECT_FLOAT_EQ(cam().targetPos.z, before.z);
    Input::releaseMouse(0);
    run(0.02);
}

TEST_F(CameraControlTest, APinchAfterAOneFingerPanRecordsBothFingersBeforeItsFirstStep) {
    start();
    run(3);
    cam().useMouse = false;
    cam().targetPos = (cam().minPos + cam().maxPos) * 0.5f;
    Input::setTouches({Touch{0, {500, 300}, true, false}});
    run(0.02);
    EXPECT_TRUE(cam().m_IsSingleFinger);
    const float z = cam().targetPos.z;
    // Two fingers appear 300 px apart, already moving: the first step measures from where they are.
    Input::setTouches({Touch{0, {500, 300}, false, true}, Touch{1, {800, 300}, true, true}});
    run(0.02);
    EXPECT_FLOAT_EQ(cam().targetPos.z, z);
    EXPECT_EQ(cam().oldPosition2, glm::vec2(800, 300));
    // Spreading them moves the target along +z by the growth times the frame's duration.
    Input::setTouches({Touch{0, {450, 300}, false, true}, Touch{1, {850, 300}, false, true}});
    run(0.02);
    EXPECT_NEAR(cam().targetPos.z, std::min(z + 100 * 0.02f, std::max(cam().minPos.z, cam().maxPos.z)),
                1e-3f);
    cam().useMouse = true;
}

namespace {
// The screen point of a world point through the controlled camera.
glm::vec2 screenOf(const MyCameraMove& c, const glm::vec3& world) {
    const glm::vec3 s = c.m_Camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}
// Where the preview's "build" collider is, so a press there lands on the machine.
glm::vec3 grip(const Machine& m) {
    for (const Collider* col : m.gameObject().getComponentsInChildren<Collider>(true))
        if (col->layer == "build") return col->worldCenter();
    return m.gameObject().position();
}
}  // namespace

TEST_F(CameraControlTest, DraggingThePreviewMovesItOverTheShownDeckWhileTheCameraHoldsStill) {
    start();
    run(3);
    ASSERT_NE(cam().m_Camera, nullptr);
    const BoatFloor& f1 = *boat().floorAt(1);
    const glm::vec3 mid = f1.gameObject().position() + (f1.buildBoxPos1 + f1.buildBoxPos2) * 0.5f;
    Machine& preview = Construction::makePreview(*Construction::templateOf(0), mid);
    Placement::begin(preview);
    run(0.02);
    const glm::vec3 target = cam().targetPos, view = at();

    // Pressed on the machine: the drag begins and the camera does not pan.
    const glm::vec2 press = screenOf(cam(), grip(preview));
    Input::setMousePosition(press);
    Input::pressMouse(0);
    run(0.02);
    EXPECT_TRUE(cam().isMoveBuilding);
    EXPECT_EQ(cam().moveBuildPos0, glm::vec3(press.x, press.y, 0));
    // Held and moved: the machine follows the pointer on the shown deck, at the build box's height.
    const glm::vec3 spot = mid + glm::vec3(4, 0, -2);
    Input::setMousePosition(screenOf(cam(), spot));
    run(0.02);
    const glm::vec3 now = preview.gameObject().position();
    EXPECT_NEAR(now.x, spot.x, 0.05f);
    EXPECT_NEAR(now.z, spot.z, 0.05f);
    EXPECT_FLOAT_EQ(now.y, f1.gameObject().position().y + f1.buildBoxPos1.y);
    EXPECT_EQ(cam().targetPos, target);
    EXPECT_LT(glm::distance(at(), view), 1e-3f);
    // Released: the drag ends; the next press off the machine pans instead.
    Input::releaseMouse(0);
    run(0.02);
    EXPECT_FALSE(cam().isMoveBuilding);
    Input::setMousePosition({60, 700});
    Input::pressMouse(0);
    run(0.02);
    EXPECT_FALSE(cam().isMoveBuilding);
    Input::setMousePosition({20, 700});
    run(0.02);
    EXPECT_NE(cam().targetPos.x, target.x);
    EXPECT_EQ(preview.gameObject().position(), now);
    Input::releaseMouse(0);
    run(0.02);
    Placement::end();
}

TEST_F(CameraControlTest, APlacementEndingMidDragLeavesTheCameraFreeToPan) {
    start();
    run(3);
    const BoatFloor& f1 = *boat().floorAt(1);
    const glm::vec3 mid = f1.gameObject().position() + (f1.buildBoxPos1 + f1.buildBoxPos2) * 0.5f;
    Machine& preview = Construction::makePreview(*Construction::templateOf(0), mid);
    Placement::begin(preview);
    run(0.02);
    Input::setMousePosition(screenOf(cam(), grip(preview)));
    Input::pressMouse(0);
    run(0.02);
    ASSERT_TRUE(cam().isMoveBuilding);
    // The placement is cancelled (Esc) while the button is still held, and released afterwards.
    Placement::end();
    run(0.02);
    Input::releaseMouse(0);
    run(0.02);
    EXPECT_FALSE(cam().isMoveBuilding);
    cam().targetPos = (cam().minPos + cam().maxPos) * 0.5f;
    const glm::vec3 before = cam().targetPos;
    Input::setMousePosition({640, 360});
    Input::pressMouse(0);
    run(0.02);
    Input::setMousePosition({600, 360});
    run(0.02);
    EXPECT_GT(cam().targetPos.x, before.x);
    Input::releaseMouse(0);
    run(0.02);
}

TEST_F(CameraControlTest, RefreshShowsExactlyTheButtonsOfUnlockedFloors) {
    auto r = craft({}, 0);
    r->boatMaxFloor = 4;
    start(r);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(gc().floorButtonList[static_cast<std::size_t>(k)]->visible, k < 4) << k;
    record().boatMaxFloor = 5;
    gc().refreshFloorButton();
    EXPECT_TRUE(gc().floorButtonList[4]->visible);
    EXPECT_FALSE(gc().floorButtonList[5]->visible);
}
