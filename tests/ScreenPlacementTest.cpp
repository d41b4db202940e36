// Placing interface rectangles just outside or inside the screen's edges, their anchor points, and the
// slides between two placements.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "ui/MyUITool.h"
#include "ui/UiSkin.h"

namespace {
using Type = MyUITool::PositionType;
using Dir = MyUITool::Direction;

// The expected numbers assume a 1280 x 720 canvas, centred at (640, 360), with y growing upwards
// from the bottom edge.
class ScreenPlacementTest : public UiFixture {
  protected:
    // Takes pos as a distance from the canvas centre, so {100, 50} lands at (740, 410). With the
    // pivot centred, the position is the rectangle's middle.
    RectTransform& rect(glm::vec2 size, glm::vec2 pos = {0, 0}, float scale = 1) {
        GameObject& obj = UiSkin::node(*canvasRoot, "r", {0.5f, 0.5f}, pos, size);
        auto* rt = obj.getComponent<RectTransform>();
        rt->pivot = {0.5f, 0.5f};
        rt->scale = scale;
        return *rt;
    }
};

struct Placement {
    Type type;
    float offset;
    glm::vec3 expected;
};

TEST_F(ScreenPlacementTest, PlacementsAgainstTheScreen) {
    RectTransform& r = rect({200, 100});
    // The centre lies half the rectangle's size beyond or within the edge, and the offset pushes
    // it further the same way: TopOut gives 720 + 50 = 770, RightOut by 10 gives 1280 + 100 + 10 =
    // 1390, RightIn by 10 gives 1280 - 100 - 10 = 1170. The other axis stays at the screen's
    // middle.
    const Placement cases[] = {
        {Type::TopOut, 0, {640, 770, 0}},     {Type::TopIn, 0, {640, 670, 0}},
        {Type::RightOut, 10, {1390, 360, 0}}, {Type::RightIn, 10, {1170, 360, 0}},
        {Type::LeftOut, 0, {-100, 360, 0}},   {Type::LeftIn, 5, {105, 360, 0}},
        {Type::BottomOut, 0, {640, -50, 0}},  {Type::BottomIn, 20, {640, 70, 0}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(MyUITool::Postion(r, c.type, c.offset, nullptr), c.expected);
    }
    // A value that names no placement yields the origin.
    EXPECT_EQ(MyUITool::Postion(r, static_cast<Type>(8), 0, nullptr), glm::vec3(0, 0, 0));
    // A scaled rectangle counts with its scaled size.
    RectTransform& half = rect({200, 100}, {0, 0}, 0.5f);
    // The scaled height is 100 * 0.5 = 50, so the centre is at 720 + 25 = 745.
    EXPECT_EQ(MyUITool::Postion(half, Type::TopOut, 0, nullptr), glm::vec3(640, 745, 0));
}

TEST_F(ScreenPlacementTest, PlacementsAgainstAParent) {
    RectTransform& parent = rect({400, 300}, {100, 50});  // centred at (740, 410)
    RectTransform& r = rect({100, 40});
    // The parent's edges replace the screen's: its top is 410 + 150 = 560, less 20 gives 540. Its
    // left is 740 - 200 = 540, less 50 and the offset of 2 gives 488.
    EXPECT_EQ(MyUITool::Postion(r, Type::TopIn, 0, &parent), glm::vec3(740, 540, 0));
    EXPECT_EQ(MyUITool::Postion(r, Type::LeftOut, 2, &parent), glm::vec3(488, 410, 0));
}

TEST_F(ScreenPlacementTest, AnchorPoints) {
    EXPECT_EQ(MyUITool::getPivot(Dir::MiddleCenter), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(MyUITool::getPivot(Dir::TopLeft), glm::vec2(0, 1));
    EXPECT_EQ(MyUITool::getPivot(Dir::BottomRight), glm::vec2(1, 0));
    EXPECT_EQ(MyUITool::getPivot(static_cast<Dir>(9)), glm::vec2(0, 0));

    // A 200 x 100 rectangle with its pivot at the bottom-left corner, placed at (100, 100).
    RectTransform& r = rect({200, 100});
    r.pivot = {0, 0};
    r.setScreenPosition({100, 100});
    // Corners are measured from the pivot, here the bottom-left: 100 + 200 = 300 and 100 + 100 =
    // 200.
    EXPECT_EQ(MyUITool::getPosition(r, Dir::TopRight), glm::vec3(300, 200, 0));
    EXPECT_EQ(MyUITool::getPosition(r, Dir::MiddleCenter), glm::vec3(200, 150, 0));
    EXPECT_EQ(MyUITool::getPosition(r, Dir::BottomLeft), glm::vec3(100, 100, 0));
}

TEST_F(ScreenPlacementTest, SlidesInAndOutOnRealTime) {
    step(kFrame);
    RectTransform& r = rect({200, 100});
    auto& group = r.gameObject().addComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;

    // With game time stopped, only real time can move the slide.
    Time::setTimeScale(0);
    MyUITool::Show(r, &group, Type::BottomOut, Type::BottomIn);
    // Show takes the start placement and opens the group at once, before any step.
    EXPECT_FLOAT_EQ(r.screenPosition().y, -50);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable);
    step(0.3);
    EXPECT_GT(r.screenPosition().y, -50);
    EXPECT_LT(r.screenPosition().y, 50);
    step(0.4);
    EXPECT_FLOAT_EQ(r.screenPosition().y, 50);  // resting on the bottom edge

    MyUITool::Hide(r, &group, Type::BottomIn, Type::BottomOut);
    // Hide cuts input at once but leaves alpha at 1 until the slide has ended, so the panel stays
    // visible while it moves.
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    step(0.7);
    EXPECT_FLOAT_EQ(r.screenPosition().y, -50);
    EXPECT_FLOAT_EQ(group.alpha, 0);

    MyUITool::Show(r, nullptr, Type::TopOut, Type::TopIn);
    // Without an end placement Hide jumps straight there: no step runs before x reads 1280 + 100 =
    // 1380.
    MyUITool::Hide(r, &group, Type::RightOut);
    EXPECT_FLOAT_EQ(r.screenPosition().x, 1380);
    EXPECT_FLOAT_EQ(group.alpha, 0);
}
}  // namespace
