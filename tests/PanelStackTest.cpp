// The panel show-and-hide behaviour and the stack of open panels on the game controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/OpenUIFor3d.h"
#include "ui/UiSkin.h"

namespace {
class PanelStackTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        step(kFrame);  // the world runs: panels made from here on are set up at once
    }

    // A 400 x 300 panel with a title bar and its close button, hidden until shown.
    OpenUI& panel(const std::string& name, bool inStack = true) {
        GameObject& root =
            UiSkin::box(*canvasRoot, name, {0.5f, 0.5f}, {0, 0}, {400, 300}, UiSkin::kPanel, 20);
        root.addComponent<CanvasGroup>();
        UiSkin::titleBar(root, 60, name);
        auto& ui = root.addComponent<OpenUI>();
        ui.isInOpenStack = inStack;
        root.setActive(false);
        return ui;
    }

    void frame(double dt) {
        clock.advance(dt);
        loop->frame(dt);
    }

    static float alpha(const OpenUI& p) { return p.canvasGroup->alpha; }
    static bool active(const OpenUI& p) { return p.gameObject().activeSelf(); }

    void expectStack(std::vector<OpenUI*> expected) {
        EXPECT_EQ(controller->openStack, expected);
        EXPECT_EQ(controller->isOpenWin, !expected.empty());
        EXPECT_EQ(controller->currOpenWin, expected.empty() ? nullptr : expected.back());
    }
};

TEST_F(PanelStackTest, FadeInShowsAtTheCentreAndSettles) {
    OpenUI& a = panel("A");
    a.Show_alpha();
    EXPECT_TRUE(active(a));
    EXPECT_TRUE(a.isShow);
    EXPECT_TRUE(a.isAnim);
    EXPECT_FLOAT_EQ(a.rect->screenPosition().x, 640);
    EXPECT_FLOAT_EQ(a.rect->screenPosition().y, 360);
    expectStack({&a});
    step(0.2);
    EXPECT_GT(alpha(a), 0.0f);
    EXPECT_LT(alpha(a), 1.0f);
    step(0.4);
    EXPECT_FLOAT_EQ(alpha(a), 1.0f);
    EXPECT_FALSE(a.isAnim);
}

TEST_F(PanelStackTest, FadesRunOnRealTimeEvenWhenTheGameIsStopped) {
    OpenUI& a = panel("A");
    Time::setTimeScale(0);
    a.Show_alpha();
    step(0.6);
    EXPECT_FLOAT_EQ(alpha(a), 1.0f);
    a.Hide_alpha();
    step(0.6);
    Time::setTimeScale(1);
    EXPECT_FALSE(active(a));
}

TEST_F(PanelStackTest, ClosingTheTopLeavesThePanelBelowOnTop) {
    OpenUI& a = panel("A");
    OpenUI& b = panel("B");
    a.Show_alpha();
    b.Show_alpha();
    step(0.6);
    expectStack({&a, &b});

    ASSERT_NE(b.CloseButton, nullptr);
    EXPECT_TRUE(b.CloseButton->click());
    expectStack({&a});
    EXPECT_FALSE(b.isShow);
    EXPECT_FALSE(b.gameObject().getComponent<CanvasGroup>()->blocksRaycasts);
    step(0.6);
    EXPECT_FALSE(active(b));
    EXPECT_FLOAT_EQ(alpha(b), 0.0f);
    EXPECT_TRUE(active(a));
    EXPECT_FLOAT_EQ(alpha(a), 1.0f);
}

TEST_F(PanelStackTest, ClosingOneBelowTheTopSlidesTheWholeStackAway) {
    OpenUI& a = panel("A");
    OpenUI& b = panel("B");
    OpenUI& c = panel("C");
    for (OpenUI* p : {&a, &b, &c}) p->Show_alpha();
    step(0.6);
    expectStack({&a, &b, &c});

    b.CloseButton->click();
    expectStack({});
    step(0.7);
    for (OpenUI* p : {&a, &b, &c}) {
        SCOPED_TRACE(p->gameObject().name());
        EXPECT_FALSE(active(*p));
        EXPECT_FALSE(p->isShow);
        EXPECT_FALSE(p->isAnim);
        // Slid out: its centre sits half its height above the screen.
        EXPECT_FLOAT_EQ(p->rect->screenPosition().y, 720 + 150);
        EXPECT_FLOAT_EQ(alpha(*p), 0.0f);
    }
}

TEST_F(PanelStackTest, APanelOutsideTheStackLeavesItAlone) {
    OpenUI& a = panel("A");
    OpenUI& free = panel("Free", false);
    a.Show_alpha();
    step(0.6);
    free.Show_alpha();
    expectStack({&a});
    step(0.6);
    free.Hide_alpha();
    expectStack({&a});
    step(0.6);
    EXPECT_FALSE(active(free));
    EXPECT_TRUE(active(a));

    // With nothing open, it leaves the flags clear too.
    a.Hide_alpha();
    step(0.6);
    free.Show_alpha();
    expectStack({});
}

TEST_F(PanelStackTest, AShowDuringAFadeOutIsLost) {
    OpenUI& a = panel("A");
    a.Show_alpha();
    step(0.6);
    a.Hide_alpha();
    step(0.2);
    a.Show_alpha();
    expectStack({});
    step(0.6);
    EXPECT_FALSE(active(a));
    EXPECT_FLOAT_EQ(alpha(a), 0.0f);
    expectStack({});
    // The close button now does the fade-out that the lost show asked for, and nothing breaks.
    a.Show_alpha();
    step(0.6);
    expectStack({&a});
    EXPECT_FLOAT_EQ(alpha(a), 1.0f);
}

// A close asked for at any moment of a show takes effect: the panel leaves the stack and stops taking taps
// at once, never brightens again, and is gone within one hide's length; the panel under it stays open and
// gets the taps where the closed one stood. Frames of 0.01 s place the close exactly.
TEST_F(PanelStackTest, AHideAtAnyMomentOfTheShowTakesEffect) {
    OpenUI& base = panel("Base");
    base.Show_alpha();
    step(0.6);
    OpenUI& a = panel("A");
    const double moments[] = {0, 0.05, 0.2, 0.4, 0.49, 0.5, 0.6};
    for (bool slide : {false, true}) {
        for (double at : moments) {
            SCOPED_TRACE(std::string(slide ? "slide-in" : "fade-in") + ", closed at " + std::to_string(at));
            slide ? a.Show() : a.Show_alpha();
            for (int i = 0; i < static_cast<int>(at * 100 + 0.5); ++i) frame(0.01);
            expectStack({&base, &a});
            ASSERT_TRUE(tap("A/up/CloseButton"));
            EXPECT_FALSE(a.isShow);
            expectStack({&base});
            // Where A stands once shown, a tap now reaches the panel below.
            GameObject* under = canvas->hit({640, 360});
            ASSERT_NE(under, nullptr);
            EXPECT_EQ(canvas->pathOf(*under).rfind("Base", 0), 0u) << canvas->pathOf(*under);
            float last = alpha(a);
            const double hideLength = slide ? OpenUI::kSlideSeconds : OpenUI::kFadeSeconds;
            for (int i = 0; i < static_cast<int>(hideLength * 100) + 1; ++i) {
                frame(0.01);
                EXPECT_LE(alpha(a), last);
                last = alpha(a);
            }
            EXPECT_FALSE(active(a));
            EXPECT_FALSE(a.isAnim);
            expectStack({&base});
            EXPECT_TRUE(active(base));
            EXPECT_FLOAT_EQ(alpha(base), 1.0f);
        }
    }
}

// The one shown last is drawn over the others and takes their taps, whatever order they were built in; a
// panel outside the stack (the placement buttons) stays under every panel shown after it.
TEST_F(PanelStackTest, ThePanelShownLastIsOnTopAndTakesTheTaps) {
    OpenUI& a = panel("A");
    OpenUI& b = panel("B");
    OpenUI& overlay = panel("Overlay", false);
    auto top = [&] {
        GameObject* hit = canvas->hit({640, 360});
        const std::string path = hit ? canvas->pathOf(*hit) : "";
        return path.substr(0, path.find('/'));
    };
    overlay.Show_alpha();
    step(0.6);
    EXPECT_EQ(top(), "Overlay");
    b.Show_alpha();
    step(0.6);
    EXPECT_EQ(top(), "B");
    a.Show_alpha();
    step(0.6);
    EXPECT_EQ(top(), "A");
    b.Show_alpha();  // shown again: on top again, and the top of the stack
    step(0.6);
    EXPECT_EQ(top(), "B");
    expectStack({&a, &b});
    b.CloseButton->click();
    EXPECT_EQ(top(), "A");
    a.CloseButton->click();
    EXPECT_EQ(top(), "Overlay");
}

// What a placement does first: every open panel fades out, the stack empties and the world gets its input.
TEST_F(PanelStackTest, HideAllClosesEveryOpenPanel) {
    OpenUI& a = panel("A");
    OpenUI& b = panel("B");
    OpenUI& c = panel("C");
    a.Show_alpha();
    b.Show_alpha();
    step(0.6);
    c.Show_alpha();  // still fading in
    step(0.1);
    OpenUI::hideAll();
    expectStack({});
    step(0.6);
    for (OpenUI* p : {&a, &b, &c}) {
        SCOPED_TRACE(p->gameObject().name());
        EXPECT_FALSE(active(*p));
        EXPECT_FLOAT_EQ(alpha(*p), 0.0f);
        EXPECT_FLOAT_EQ(p->rect->screenPosition().y, 360);  // faded where it stood, not slid away
    }
    OpenUI::hideAll();  // nothing open: nothing happens
    expectStack({});
}

TEST_F(PanelStackTest, ShowingAnOpenPanelAgainKeepsOneEntry) {
    OpenUI& a = panel("A");
    a.Show_alpha();
    step(0.6);
    a.Show_alpha();  // settled: it fades in again from transparent
    EXPECT_FLOAT_EQ(alpha(a), 0.0f);
    expectStack({&a});
    step(0.6);
    a.CloseButton->click();
    expectStack({});
}

TEST_F(PanelStackTest, SlideInComesFromBelowAndItsCloseSlidesOut) {
    OpenUI& a = panel("A");
    a.Show();
    EXPECT_FLOAT_EQ(alpha(a), 1.0f);
    EXPECT_FLOAT_EQ(a.rect->screenPosition().y, -150);
    step(0.3);
    const float midway = a.rect->screenPosition().y;
    EXPECT_GT(midway, -150);
    EXPECT_LT(midway, 360);
    step(0.4);
    EXPECT_FLOAT_EQ(a.rect->screenPosition().y, 360);
    a.CloseButton->click();  // the close matching a slide-in is a slide-out
    step(0.3);
    EXPECT_GT(a.rect->screenPosition().y, 360);
    EXPECT_FLOAT_EQ(alpha(a), 1.0f);
    step(0.4);
    EXPECT_FLOAT_EQ(a.rect->screenPosition().y, 870);
    EXPECT_FALSE(active(a));
    // The next fade-in places it where asked and fades it in from nothing.
    a.Show_alpha({300, 200, 0});
    EXPECT_FLOAT_EQ(a.rect->screenPosition().x, 300);
    EXPECT_FLOAT_EQ(a.rect->screenPosition().y, 200);
    EXPECT_FLOAT_EQ(alpha(a), 0.0f);
}

TEST_F(PanelStackTest, CloseButtonDoesNothingBeforeTheFirstShowAndClicksWhenSoundIsOn) {
    OpenUI& a = panel("A");
    EXPECT_FALSE(a.hideAction);
    a.CloseButton->click();
    expectStack({});
    EXPECT_FALSE(a.isAnim);

    a.Show_alpha();
    step(0.6);
    a.CloseButton->click();
    EXPECT_EQ(clicksPlayed(), 0);  // sound is off on a fresh install
    step(0.6);

    store.setInt("sound", 1);
    a.Show_alpha();
    step(0.6);
    ASSERT_TRUE(tap("A/up/CloseButton"));
    EXPECT_EQ(clicksPlayed(), 1);
    expectStack({});
}

TEST_F(PanelStackTest, DefaultPositionsFollowTheScreenAndThePanel) {
    glm::vec3 below, centre, above;
    OpenUI::computePositions(1281, 721, 1.0f, 300, below, centre, above);
    EXPECT_EQ(centre, glm::vec3(640, 360, 0));
    EXPECT_EQ(below, glm::vec3(640, -150, 0));
    EXPECT_EQ(above, glm::vec3(640, 721 + 150, 0));
    OpenUI::computePositions(1280, 720, 0.5f, 300, below, centre, above);
    EXPECT_EQ(below, glm::vec3(640, -75, 0));
    EXPECT_EQ(above, glm::vec3(640, 795, 0));
}

TEST_F(PanelStackTest, ADestroyedPanelLeavesTheStack) {
    OpenUI& a = panel("A");
    OpenUI& b = panel("B");
    a.Show_alpha();
    b.Show_alpha();
    step(0.6);
    world->destroy(b.gameObject());
    step(kFrame);
    expectStack({&a});
}

// The selection marker over a world object: it bobs half a unit up and back, two seconds each way on game
// time with an in-out ease, and turns a degree every frame, only while it is shown.
TEST_F(PanelStackTest, SelectionMarkerBobsAndSpinsWhileShown) {
    GameObject& obj = world->create("machine");
    GameObject& marker = world->create("select", &obj);
    marker.setPosition({1, 2, 3});
    auto& m = obj.addComponent<OpenUIFor3d>();
    ASSERT_EQ(m.selectObj, &marker);
    EXPECT_EQ(m.pos1, glm::vec3(1, 2.5f, 3));
    step(1.0);
    // Half way up with an in-out ease: the middle of the rise.
    EXPECT_NEAR(marker.position().y, 2.25f, 0.03f);
    EXPECT_TRUE(m.isUp);
    step(1.0);
    EXPECT_NEAR(marker.position().y, 2.5f, 0.001f);
    step(2.0);
    EXPECT_NEAR(marker.position().y, 2.0f, 0.03f);
    EXPECT_FALSE(m.isUp);
    // A degree a frame while shown; nothing moves while the marker is hidden.
    const float yaw = m.yawDegrees;
    step(10 * kFrame);
    EXPECT_NEAR(m.yawDegrees, yaw - 10, 1e-3f);
    // Hidden, it stops turning and, once the move under way has ended, starts no other.
    marker.setActive(false);
    const float still = m.yawDegrees;
    step(2.1);
    const float y = marker.position().y;
    step(1.0);
    EXPECT_EQ(marker.position().y, y);
    EXPECT_EQ(m.yawDegrees, still);
    // Game time: a stopped game stops the bob.
    marker.setActive(true);
    Time::setTimeScale(0);
    const float at = marker.position().y;
    step(0.5);
    EXPECT_NEAR(marker.position().y, at, 0.02f);
}

// Random requests on three panels, the close buttons included: after every request and every frame the
// flags agree with the stack and no panel is on it twice.
TEST_F(PanelStackTest, FlagsAlwaysAgreeWithTheStack) {
    std::vector<OpenUI*> panels;
    for (const char* name : {"A", "B", "C"}) panels.push_back(&panel(name));
    panels.push_back(&panel("D", false));
    std::mt19937 rng(7);
    auto check = [&](int round) {
        SCOPED_TRACE(round);
        const auto& st = controller->openStack;
        EXPECT_EQ(controller->isOpenWin, !st.empty());
        EXPECT_EQ(controller->currOpenWin, st.empty() ? nullptr : st.back());
        for (OpenUI* p : panels) {
            const auto n = std::count(st.begin(), st.end(), p);
            EXPECT_LE(n, p->isInOpenStack ? 1 : 0);
        }
    };
    for (int round = 0; round < 400; ++round) {
        OpenUI& p = *panels[rng() % panels.size()];
        switch (rng() % 5) {
            case 0:
                p.Show_alpha();
                break;
            case 1:
                p.Show();
                break;
            case 2:
                p.Hide_alpha();
                break;
            case 3:
                p.Hide();
                break;
            case 4:
                p.CloseButton->click();
                break;
        }
        check(round);
        step(kFrame * static_cast<double>(rng() % 20));
        check(round);
    }
    // Once everything has settled, a panel on the stack is a shown one.
    step(1);
    for (OpenUI* p : controller->openStack) EXPECT_TRUE(active(*p));
}
}  // namespace
