#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiPainter.h"

namespace {

using Place = UiFactory::Place;

void expectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

class UiFixture : public ::testing::Test {
  protected:
    World world;
    GameObject& root = UiFactory::canvas(world);
    UiCanvas& canvas = *root.getComponent<UiCanvas>();

    // A button counting its clicks.
    GameObject& counted(GameObject& parent, const std::string& name, const Place& place, int& clicks) {
        return UiFactory::button(parent, name, place, name, Color{0.2f, 0.4f, 0.8f, 1},
                                 [&clicks] { ++clicks; });
    }
};

// --- layout ---

struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    float scale;
    UiRect expected;
};

TEST(UiLayout, RectsFromAnchorsPivotAndOffsetInsideAParent) {
    // The parent: 400x200 with its bottom-left corner at (100, 50) on the reference screen.
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40}, 1, {250, 130, 100, 40}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 40}, 1, {260, 110, 100, 40}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}, 1, {105, 225, 50, 20}},
        {"bottom-right, centred pivot", {1, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {50, 20}, 1, {475, 40, 50, 20}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, 1, {100, 50, 400, 200}},
        {"stretched, inset 10 all round",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         1,
         {110, 60, 380, 180}},
        {"top strip 30 high", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, 1, {100, 220, 400, 30}},
        {"scaled about its pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 40},
         2,
         {200, 110, 200, 80}},
        {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}, 0.5f, {100, 50, 50, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        GameObject& root = UiFactory::canvas(world);
        GameObject& parent = UiFactory::node(root, "parent", Place::at({0, 0}, {100, 50}, {400, 200}));
        GameObject& child =
            UiFactory::node(parent, "child", Place{c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size});
        auto& rt = *child.getComponent<RectTransform>();
        rt.scale = c.scale;
        expectRect(rt.rect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
        EXPECT_FLOAT_EQ(rt.worldScale(), c.scale);
    }
}

TEST_F(UiFixture, NestedScalesMultiplyAndMoveChildrenWithTheirParent) {
    GameObject& panel = UiFactory::node(root, "panel", Place::centered({400, 200}));
    panel.getComponent<RectTransform>()->scale = 2;
    GameObject& inner = UiFactory::node(panel, "inner", Place::at({1, 1}, {-10, -10}, {50, 20}));
    inner.getComponent<RectTransform>()->scale = 0.5f;
    // The panel is 800x400 round the screen centre: (240, 160) to (1040, 560). The inner widget hangs 10
    // units (20 px) in from the top-right, its 50x20 size scaled by 2 * 0.5.
    expectRect(panel.getComponent<RectTransform>()->rect(), 240, 160, 800, 400);
    const auto& irt = *inner.getComponent<RectTransform>();
    EXPECT_FLOAT_EQ(irt.worldScale(), 1.0f);
    expectRect(irt.rect(), 970, 520, 50, 20);
    EXPECT_FLOAT_EQ(irt.localSize().x, 50);
}

TEST_F(UiFixture, ScreenPositionPutsThePivotOnThePointUnderAScaledParent) {
    GameObject& panel = UiFactory::node(root, "panel", Place::at({0, 0}, {100, 100}, {300, 300}));
    panel.getComponent<RectTransform>()->scale = 1.5f;
    GameObject& w = UiFactory::node(panel, "w", Place::at({0, 1}, {0, 0}, {40, 40}));
    auto& rt = *w.getComponent<RectTransform>();
    rt.setScreenPosition({640, 360});
    EXPECT_NEAR(rt.screenPosition().x, 640, 1e-3f);
    EXPECT_NEAR(rt.screenPosition().y, 360, 1e-3f);
    // The pivot is the top-left corner, so the rectangle hangs below and to the right of the point.
    expectRect(rt.rect(), 640, 300, 60, 60);
}

TEST_F(UiFixture, StretchWithInsetsKeepsTheInsetsForAnyPivot) {
    GameObject& w = UiFactory::node(root, "w", Place::centered({10, 10}));
    auto& rt = *w.getComponent<RectTransform>();
    for (glm::vec2 pivot :
         {glm::vec2{0.5f, 0.5f}, glm::vec2{0, 1}, glm::vec2{1, 0}, glm::vec2{0.25f, 0.75f}}) {
        rt.pivot = pivot;
        rt.stretch(10, 20, 30, 40);
        expectRect(rt.rect(), 10, 20, 1280 - 40, 720 - 60);
    }
    GameObject& f = UiFactory::node(root, "f", Place::fill(10, 20, 30, 40));
    expectRect(f.getComponent<RectTransform>()->rect(), 10, 20, 1280 - 40, 720 - 60);
}

struct WindowCase {
    int w, h;
    float scale;
    glm::vec2 offset;
};

TEST_F(UiFixture, WindowScalingLetterboxesAndPillarboxes) {
    const WindowCase cases[] = {
        {1280, 720, 1, {0, 0}},    {640, 360, 0.5f, {0, 0}},    {2560, 720, 1, {640, 0}},
        {1280, 1440, 1, {0, 360}}, {1920, 1200, 1.5f, {0, 60}}, {1000, 1000, 0.78125f, {0, 218.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        canvas.setWindowSize(c.w, c.h);
        EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f);
        // The reference corners land inside the bars; window top-left is reference top-left.
        const glm::vec2 tl = canvas.referenceToWindow({0, 720});
        EXPECT_NEAR(tl.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(tl.y, c.offset.y, 1e-3f);
        const glm::vec2 br = canvas.referenceToWindow({1280, 0});
        EXPECT_NEAR(br.x, c.w - c.offset.x, 1e-3f);
        EXPECT_NEAR(br.y, c.h - c.offset.y, 1e-3f);
        const glm::vec2 back = canvas.windowToReference(canvas.referenceToWindow({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }
}

// --- groups ---

TEST_F(UiFixture, GroupAlphaMultipliesAndSwitchesAreAndedDownTheTree) {
    GameObject& outer = UiFactory::panel(root, "outer", Place::centered({600, 400}), Color{});
    GameObject& inner = UiFactory::panel(outer, "inner", Place::centered({300, 200}), Color{});
    GameObject& leaf = UiFactory::image(inner, "leaf", Place::centered({50, 50}), Color{}, "", true);
    outer.getComponent<CanvasGroup>()->alpha = 0.5f;
    inner.getComponent<CanvasGroup>()->alpha = 0.4f;
    outer.getComponent<CanvasGroup>()->interactable = false;
    inner.getComponent<CanvasGroup>()->blocksRaycasts = false;

    UiCanvas::Node seen;
    canvas.walk([&](const UiCanvas::Node& n) {
        if (n.obj == &leaf) seen = n;
        return true;
    });
    ASSERT_EQ(seen.obj, &leaf);
    EXPECT_FLOAT_EQ(seen.alpha, 0.2f);
    EXPECT_FALSE(seen.interactable);    // from the outer group
    EXPECT_FALSE(seen.blocksRaycasts);  // from the inner group
    EXPECT_FALSE(UiCanvas::groupsInteractable(leaf));

    // The leaf does not block; the outer panel's background under it does.
    EXPECT_EQ(canvas.hit({640, 360}), &outer);
    outer.getComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(canvas.hit({640, 360}), nullptr);
}

TEST_F(UiFixture, TransparentGroupsStillCatchTaps) {
    GameObject& panel = UiFactory::panel(root, "panel", Place::centered({600, 400}), Color{});
    panel.getComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(canvas.tap({640, 360}));
}

// --- taps ---

class UiTapTest : public UiFixture {
  protected:
    int backClicks = 0, aClicks = 0, bClicks = 0;
    GameObject& back = counted(root, "back", Place::fill(), backClicks);  // a full-screen button underneath
    GameObject& panel =
        UiFactory::panel(root, "panel", Place::centered({600, 400}), Color{0.1f, 0.1f, 0.2f, 1});
    GameObject& a = counted(panel, "a", Place::centered({200, 100}), aClicks);
    // b overlaps the right half of a and comes later, so it is on top.
    GameObject& b = counted(panel, "b", Place::centered({200, 100}, {100, 0}), bClicks);
};

TEST_F(UiTapTest, TopMostWidgetGetsTheTap) {
    EXPECT_TRUE(canvas.tap({560, 360}));  // only a
    EXPECT_TRUE(canvas.tap({680, 360}));  // a and b: b is on top
    EXPECT_TRUE(canvas.tap({780, 360}));  // only b
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 2);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(UiTapTest, PanelBackgroundTakesTheTapWithoutClickingAnything) {
    EXPECT_TRUE(canvas.tap({400, 200}));  // inside the panel, on no button
    EXPECT_EQ(aClicks + bClicks + backClicks, 0);
    EXPECT_TRUE(canvas.tap({100, 100}));  // outside the panel: the full-screen button
    EXPECT_EQ(backClicks, 1);
    back.setActive(false);
    EXPECT_FALSE(canvas.tap({100, 100}));  // nothing of the interface there: the world gets it
}

TEST_F(UiTapTest, CaptionAndRaycastLabelsRouteToTheirButton) {
    // The caption (child 0) does not catch rays; a label that does still belongs to its button.
    EXPECT_EQ(canvas.hit({560, 360}), &a);
    GameObject& badge = UiFactory::label(a, "badge", Place::at({0, 1}, {0, 0}, {30, 30}), "!");
    badge.getComponent<Label>()->raycastTarget = true;
    EXPECT_EQ(canvas.hit({545, 395}), &badge);
    EXPECT_TRUE(canvas.tap({545, 395}));
    EXPECT_EQ(aClicks, 1);
}

TEST_F(UiTapTest, HiddenAndInactiveButtonsAreNeverHit) {
    b.getComponent<UIButton>()->button.visible = false;
    EXPECT_TRUE(canvas.tap({780, 360}));  // b's place: the panel behind it takes the tap
    EXPECT_EQ(bClicks, 0);
    EXPECT_TRUE(canvas.tap({680, 360}));  // where b covered a, a now gets it
    EXPECT_EQ(aClicks, 1);
    a.setActive(false);
    EXPECT_EQ(canvas.hit({560, 360}), &panel);
    panel.setActive(false);
    EXPECT_TRUE(canvas.tap({560, 360}));  // the whole panel gone: down to the full-screen button
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UiTapTest, DisabledButtonsAndNonInteractableGroupsTakeTapsWithoutClicking) {
    a.getComponent<UIButton>()->button.interactable = false;
    EXPECT_TRUE(canvas.tap({560, 360}));
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(a.getComponent<UIButton>()->look(true), UIButton::Look::Disabled);

    panel.getComponent<CanvasGroup>()->interactable = false;
    EXPECT_TRUE(canvas.tap({780, 360}));
    EXPECT_EQ(bClicks, 0);
    EXPECT_EQ(backClicks, 0);  // blocked, not passed down

    // A fading-out panel stops blocking: taps fall through to what is behind it.
    panel.getComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(canvas.tap({780, 360}));
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UiTapTest, HoverAndPressLooks) {
    auto& ua = *a.getComponent<UIButton>();
    auto& ub = *b.getComponent<UIButton>();
    canvas.hover({560, 360});
    EXPECT_TRUE(ua.hovered);
    EXPECT_FALSE(ub.hovered);
    canvas.hover({780, 360});
    EXPECT_FALSE(ua.hovered);
    EXPECT_TRUE(ub.hovered);
    EXPECT_EQ(ub.look(true), UIButton::Look::Hover);

    EXPECT_TRUE(canvas.pointerDown({560, 360}));
    EXPECT_TRUE(ua.pressed);
    EXPECT_EQ(ua.look(true), UIButton::Look::Pressed);
    EXPECT_TRUE(canvas.pointerUp({780, 360}));  // released on another button: no click
    EXPECT_FALSE(ua.pressed);
    EXPECT_EQ(aClicks + bClicks, 0);
    canvas.pointerDown({560, 360});
    canvas.pointerUp({560, 360});
    EXPECT_EQ(aClicks, 1);

    const Color base{0.4f, 0.4f, 0.4f, 1};
    const Color hover = UIButton::apply(UIButton::Look::Hover, base);
    const Color pressed = UIButton::apply(UIButton::Look::Pressed, base);
    EXPECT_GT(hover.r, base.r);
    EXPECT_LT(pressed.r, base.r);
    const Color disabled = UIButton::apply(UIButton::Look::Disabled, Color{0.9f, 0.1f, 0.1f, 1});
    EXPECT_FLOAT_EQ(disabled.r, disabled.g);  // grey
}

// --- scroll views and grids ---

TEST_F(UiFixture, GridFitsColumnsToTheWidthAndGrowsTheContent) {
    GameObject& box = UiFactory::node(root, "box", Place::at({0, 0}, {0, 0}, {500, 100}));
    auto& grid = box.addComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    for (int i = 0; i < 10; ++i) UiFactory::node(box, "cell" + std::to_string(i), Place::centered({1, 1}));
    box.child(3)->setActive(false);  // inactive children take no cell
    grid.layout();
    EXPECT_EQ(grid.columns(), 4);  // (500 - 2*8 + 8) / 108
    EXPECT_EQ(grid.rows(), 3);     // 9 active cells
    // Height: padding, three rows, two gaps; the grid hangs from its bottom-left, so it grows upwards.
    const float h = 8 + 3 * 50 + 2 * 8 + 8;
    expectRect(box.getComponent<RectTransform>()->rect(), 0, 0, 500, h);
    expectRect(box.child(0)->getComponent<RectTransform>()->rect(), 8, h - 8 - 50, 100, 50);
    expectRect(box.child(4)->getComponent<RectTransform>()->rect(), 8 + 3 * 108, h - 8 - 50, 100, 50);
    expectRect(box.child(5)->getComponent<RectTransform>()->rect(), 8, h - 8 - 50 - 58, 100, 50);

    grid.constraintCount = 2;
    grid.layout();
    EXPECT_EQ(grid.rows(), 5);
}

class UiScrollTest : public UiFixture {
  protected:
    std::vector<int> clicks = std::vector<int>(10, 0);
    // A list 300 wide and 200 high at (100, 100), ten rows of 50 with 10 between them.
    UiFactory::ScrollGrid list =
        UiFactory::scrollGrid(root, "list", Place::at({0, 0}, {100, 100}, {300, 200}), {280, 50}, 1,
                              Color{0, 0, 0, 0.5f}, {10, 10});

    void SetUp() override {
        list.content.getComponent<GridLayoutGroup>()->padding = {10, 10};
        for (int i = 0; i < 10; ++i)
            counted(list.content, "row" + std::to_string(i), Place::centered({1, 1}),
                    clicks[static_cast<std::size_t>(i)]);
        canvas.refreshLayout();
    }
    ScrollRect& scroll() { return *list.view.getComponent<ScrollRect>(); }
};

TEST_F(UiScrollTest, RowsStartAtTheTopAndClipAtTheViewport) {
    // Content: 10 + 10*50 + 9*10 + 10 = 610 high, so it scrolls 410.
    EXPECT_FLOAT_EQ(scroll().verticalRange(), 410);
    expectRect(list.content.child(0)->getComponent<RectTransform>()->rect(), 110, 300 - 10 - 50, 280, 50);
    // Row 4 lies below the viewport: its rectangle is there but a tap on it goes nowhere.
    const UiRect row4 = list.content.child(4)->getComponent<RectTransform>()->rect();
    EXPECT_LT(row4.y + row4.h, 100);
    EXPECT_FALSE(canvas.tap(row4.center()));
    EXPECT_EQ(clicks[4], 0);
    EXPECT_TRUE(canvas.tap({250, 265}));
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(UiScrollTest, WheelAndDragScrollWithinTheEnds) {
    // Two notches down (wheel towards the player) bring row 2 (top at 130 below the view's top) up.
    EXPECT_TRUE(canvas.wheel({250, 200}, -2));
    EXPECT_NEAR(scroll().position, 120.0f / 410, 1e-4f);
    canvas.refreshLayout();
    EXPECT_TRUE(canvas.tap({250, 265}));  // where row 0 was: now row 2
    EXPECT_EQ(clicks[2], 1);

    EXPECT_TRUE(canvas.drag({250, 150}, {250, 1000}));  // pull far up: clamps at the bottom end
    EXPECT_FLOAT_EQ(scroll().position, 1);
    const UiRect last = list.content.child(9)->getComponent<RectTransform>()->rect();
    EXPECT_NEAR(last.y, 110, 1e-3f);  // row 9 sits 10 above the bottom edge
    EXPECT_TRUE(canvas.tap(last.center()));
    EXPECT_EQ(clicks[9], 1);

    canvas.wheel({250, 200}, 100);  // far back up
    EXPECT_FLOAT_EQ(scroll().position, 0);
    // Outside the list the wheel is not the interface's.
    EXPECT_FALSE(canvas.wheel({900, 600}, 1));
    EXPECT_FALSE(canvas.drag({900, 600}, {900, 650}));
}

TEST_F(UiScrollTest, ShortContentDoesNotScroll) {
    for (int i = 3; i < 10; ++i) list.content.child(i)->setActive(false);
    canvas.refreshLayout();
    EXPECT_FLOAT_EQ(scroll().verticalRange(), 0);
    canvas.wheel({250, 200}, -3);
    EXPECT_FLOAT_EQ(scroll().position, 0);
}

// --- name paths ---

TEST_F(UiFixture, NamePathsFromPanelRootsAndUniqueNames) {
    GameObject& settings = UiFactory::panel(root, "SetttingUI", Place::centered({600, 400}), Color{});
    GameObject& up = UiFactory::node(settings, "up", Place::at({0.5f, 1}, {0, 0}, {600, 60}));
    GameObject& close =
        UiFactory::button(up, "CloseButton", Place::at({1, 1}, {0, 0}, {40, 40}), "x", Color{});
    GameObject& box = UiFactory::panel(root, "MsgBoxUI", Place::fill(), Color{});
    GameObject& tip = UiFactory::node(box, "tipBox1", Place::centered({400, 300}));
    GameObject& ok = UiFactory::button(tip, "tipBox1_okButton", Place::centered({100, 40}), "ok", Color{});
    UiFactory::button(UiFactory::node(box, "tipBox2", Place::centered({1, 1})), "CloseButton",
                      Place::centered({1, 1}), "x", Color{});
    tip.setActive(false);

    EXPECT_EQ(canvas.findPath("SetttingUI/up/CloseButton"), &close);
    EXPECT_EQ(canvas.findPath("MsgBoxUI/tipBox1/tipBox1_okButton"), &ok);  // inactive objects are found
    EXPECT_EQ(canvas.findPath("tipBox1_okButton"), &ok);                   // a unique name alone
    EXPECT_EQ(canvas.findPath("tipBox1/tipBox1_okButton"), &ok);           // from a uniquely named object
    EXPECT_EQ(canvas.findPath("SetttingUI"), &settings);
    EXPECT_EQ(canvas.findPath("CloseButton"), nullptr);  // two of them
    EXPECT_EQ(canvas.findPath("SetttingUI/up/Missing"), nullptr);
    EXPECT_EQ(canvas.findPath(""), nullptr);

    UiFactory::node(up, "CloseButton", Place::centered({1, 1}));  // a same-named sibling
    EXPECT_EQ(canvas.findPath("SetttingUI/up/CloseButton"), nullptr);

    EXPECT_EQ(canvas.pathOf(ok), "MsgBoxUI/tipBox1/tipBox1_okButton");
    const std::vector<std::string> paths = canvas.listPaths();
    const std::vector<std::string> head(paths.begin(), paths.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string>{"SetttingUI", "SetttingUI/up", "SetttingUI/up/CloseButton",
                                              "SetttingUI/up/CloseButton/CloseButton_text",
                                              "SetttingUI/up/CloseButton"}));
    EXPECT_EQ(paths[5], "MsgBoxUI");
}

TEST_F(UiFixture, EachNameIsTheNearestDescendantAndAmbiguityListsTheMatches) {
    GameObject& build = UiFactory::panel(root, "BuildPanel", Place::centered({600, 400}), Color{});
    GameObject& scroll = UiFactory::node(build, "scroll", Place::fill());
    GameObject& content = UiFactory::node(scroll, "content", Place::fill());
    GameObject* research[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& row = UiFactory::node(content, "BuildItem" + std::to_string(i), Place::centered({1, 1}));
        research[i] = &UiFactory::button(row, "researchButton", Place::centered({1, 1}), "r", Color{});
    }
    // A deeper widget of the same name does not make the nearest one ambiguous.
    UiFactory::node(*research[1], "researchButton", Place::centered({1, 1}));

    std::string why;
    EXPECT_EQ(canvas.findPath("BuildPanel/BuildItem1/researchButton", &why), research[1]) << why;
    EXPECT_EQ(canvas.findPath("BuildPanel/content/BuildItem0/researchButton"), research[0]);
    EXPECT_EQ(canvas.findPath("BuildPanel/researchButton", &why), nullptr);
    EXPECT_EQ(why,
              "researchButton under BuildPanel is ambiguous: "
              "BuildPanel/scroll/content/BuildItem0/researchButton "
              "BuildPanel/scroll/content/BuildItem1/researchButton");
    EXPECT_EQ(canvas.findPath("BuildPanel/BuildItem2", &why), nullptr);
    EXPECT_EQ(why, "no widget named BuildItem2 under BuildPanel");
}

// --- drawing ---

class UiPaintTest : public UiFixture {
  protected:
    Renderer r;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(r.openOffscreen(640, 360, error)) << error;
        canvas.setWindowSize(640, 360);
    }
    void TearDown() override { r.close(); }

    SDL_Color pixelAt(int x, int y) {
        std::string error;
        SDL_Surface* s = r.readFrame(error);
        EXPECT_NE(s, nullptr) << error;
        if (!s) return {};
        SDL_Color c{};
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        Uint32 v = 0;
        std::memcpy(&v, p, s->format->BytesPerPixel);
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(s);
        return c;
    }
    void frame() {
        r.beginFrame(Color{0, 0, 0, 1});
        UiPainter::draw(canvas, r);
        r.endFrame();
    }
};

TEST_F(UiPaintTest, PanelsGroupAlphaAndScrollClipShowInThePixels) {
    // A red panel over the left half of the reference screen, a green row in a list, the list's second row
    // scrolled out of its viewport.
    UiFactory::image(root, "red", Place::at({0, 0}, {0, 0}, {640, 720}), Color{1, 0, 0, 1});
    auto list = UiFactory::scrollGrid(root, "list", Place::at({0, 0}, {800, 400}, {200, 100}), {200, 100}, 1,
                                      Color{0, 0, 0, 0}, {0, 0});
    list.content.getComponent<GridLayoutGroup>()->padding = {0, 0};
    UiFactory::image(list.content, "row0", Place::centered({1, 1}), Color{0, 1, 0, 1});
    UiFactory::image(list.content, "row1", Place::centered({1, 1}), Color{0, 0, 1, 1});
    canvas.refreshLayout();
    frame();
    // Window pixels are half the reference ones, top-left origin.
    EXPECT_EQ(pixelAt(100, 180).r, 255);
    EXPECT_EQ(pixelAt(500, 180).r, 0);
    EXPECT_EQ(pixelAt(450, 135).g, 255);  // row 0 at reference (900, 450)
    EXPECT_EQ(pixelAt(450, 185).b, 0);    // row 1 would be at reference (900, 350): clipped

    list.view.getComponent<ScrollRect>()->scrollBy(100);
    frame();
    EXPECT_EQ(pixelAt(450, 135).b, 255);  // row 1 scrolled into the view
    EXPECT_EQ(pixelAt(450, 185).b, 0);
    EXPECT_EQ(pixelAt(450, 85).g, 0);  // row 0 pushed out of the top: clipped

    auto& group = root.child(0)->addComponent<CanvasGroup>();
    group.alpha = 0;
    frame();
    EXPECT_EQ(pixelAt(100, 180).r, 0);
    group.alpha = 0.5f;
    frame();
    EXPECT_NEAR(pixelAt(100, 180).r, 128, 2);
}

TEST_F(UiPaintTest, UnchangedLabelsAreNotRenderedAgain) {
    std::string error;
    if (!Font::instance().open(error)) GTEST_SKIP() << error;
    GameObject& l = UiFactory::label(root, "gold", Place::centered({300, 60}), "1000 金币", 28);
    frame();
    const long renders = Font::instance().stats().renders;
    frame();
    // A fade changes only the tint.
    l.addComponent<CanvasGroup>().alpha = 0.3f;
    frame();
    EXPECT_EQ(Font::instance().stats().renders, renders);
    l.getComponent<Label>()->text = "1250 金币";
    frame();
    EXPECT_EQ(Font::instance().stats().renders, renders + 1);
}

}  // namespace
