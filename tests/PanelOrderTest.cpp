// Panels and placements in the running game, checked by where a tap lands through the real routing: the
// panel shown last is on top and takes the taps, the placement buttons stay under panels, a placement
// closes every open panel so the world takes the drag, a panel or box closed while it appears goes at
// once, and a preview replaced by another leaves the placement test at once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <sstream>

#include "GameFixture.h"
#include "PlayScript.h"
#include "Welcome.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "machines/Research.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiCanvas.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
class PanelOrderTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(session.build(clock, error)) << error;
        clock.advance(0.02);
        session.step(0.02);
        skipWelcome();
        ASSERT_EQ(play("wait 2"), "");
        ASSERT_FALSE(gc().isOpenWin);
    }

    // Runs a script; "" when it passed, else its error.
    std::string play(const std::string& script) {
        return playScript(session, clock, out, script);
    }

    GameController& gc() { return session.assembly().controller(); }
    static UiCanvas& canvas() { return *UiCanvas::instance; }

    // The panel (the canvas's child) that a tap at `ref` reaches, or "" when it reaches the world.
    static std::string panelAt(glm::vec2 ref) {
        GameObject* hit = canvas().hit(ref);
        if (!hit) return "";
        const std::string path = canvas().pathOf(*hit);
        return path.substr(0, path.find('/'));
    }
    // Where a tap lands on the widget at `path`.
    static glm::vec2 pointOf(const std::string& path) {
        glm::vec2 p{-1, -1};
        GameObject* obj = canvas().findPath(path);
        EXPECT_TRUE(obj && canvas().tapPoint(*obj, p)) << path;
        return p;
    }
    static OpenUI& ui(const std::string& panel) { return *canvas().findPath(panel)->getComponent<OpenUI>(); }
    static bool active(const std::string& panel) { return canvas().findPath(panel)->activeSelf(); }

    std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (const OpenUI* p : gc().openStack) names.push_back(p->gameObject().name());
        return names;
    }
    int machinesOfKind(int kind) {
        int n = 0;
        for (const BoatFloor* f : gc().boat->boatFloorList)
            for (const Machine* m : f->machineList) n += static_cast<int>(m->machineType) == kind;
        return n;
    }

    GameSession session;
    std::ostringstream out;
};

// Two panels opened from the menu one after the other, in either order: the second is drawn over the
// first and its buttons take the taps; closed, it gives them back to the first.
TEST_F(PanelOrderTest, ThePanelOpenedLastIsOnTopAndTakesTheTaps) {
    struct Case {
        const char* first;
        const char* second;
        const char* secondPanel;
        const char* secondButton;
    };
    const Case cases[] = {
        {"shopButton", "settingButton", "SetttingUI", "SetttingUI/langButtonCn"},
        {"settingButton", "shopButton", "ShopManager", "ShopManager/image1_buyButton"},
        {"achiButton", "buildButton", "BuildPanel", "BuildPanel/up/CloseButton"},
        {"buildButton", "achiButton", "AchiPanel", "AchiPanel/up/CloseButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        ASSERT_EQ(play(std::string("tap ") + c.first + "\nwait 0.6\ntap " + c.second + "\nwait 0.6\n"), "");
        const std::string firstPanel = gc().openStack.front()->gameObject().name();
        EXPECT_EQ(stack(), (std::vector<std::string>{firstPanel, c.secondPanel}));
        const glm::vec2 middle = pointOf(c.secondPanel);
        EXPECT_EQ(panelAt(middle), c.secondPanel);
        EXPECT_EQ(panelAt(pointOf(c.secondButton)), c.secondPanel);
        ASSERT_EQ(play(std::string("tap ") + c.secondPanel + "/up/CloseButton\nwait 0.6\n"), "");
        EXPECT_EQ(panelAt(middle), firstPanel);
        ASSERT_EQ(play("tap " + firstPanel + "/up/CloseButton\nwait 0.6\n"), "");
        EXPECT_FALSE(gc().isOpenWin);
    }
}

// The research tip of a player short of gold, closed at moments of its fade-in by every way there is: the
// box goes, the build panel under it stays open and takes taps again, and one close of it closes it.
TEST_F(PanelOrderTest, ATipClosedWhileItAppearsGivesTheBuildPanelBack) {
    const char* closers[] = {"tap MsgBoxUI/tipBox1/tipBox1_okButton", "tap MsgBoxUI/tipBox1/tipBox1_closeButton",
                             "key Escape", "key Return"};
    for (const char* closer : closers) {
        for (const char* wait : {"0", "0.2", "0.4"}) {
            SCOPED_TRACE(std::string(closer) + " after " + wait + " s");
            ASSERT_EQ(play(std::string("tap buildButton\nwait 0.6\ntap BuildPanel/BuildItem0/researchButton\nwait ") +
                           wait + "\n" + closer + "\nwait 0.02\n"),
                      "");
            EXPECT_FALSE(MsgBoxUI::instance->openUI->isShow);
            EXPECT_EQ(stack(), std::vector<std::string>{"BuildPanel"});
            ASSERT_EQ(play("wait 0.5\n"), "");
            EXPECT_FALSE(active("MsgBoxUI"));
            EXPECT_EQ(panelAt(pointOf("BuildPanel/up/CloseButton")), "BuildPanel");
            ASSERT_EQ(play("tap BuildPanel/up/CloseButton\nwait 0.6\n"), "");
            EXPECT_FALSE(active("BuildPanel"));
            EXPECT_FALSE(gc().isOpenWin);
        }
    }
}

// Quick hands: the build button of a row tapped while the build panel still fades in, and the placement
// confirmed or cancelled while its buttons still fade in. Nothing is left on the screen.
TEST_F(PanelOrderTest, QuickTapsThroughAPlacementLeaveNothingOnScreen) {
    for (const char* end : {"ok", "no"}) {
        for (const char* wait : {"0", "0.2", "0.4"}) {
            SCOPED_TRACE(std::string(end) + " after " + wait + " s");
            Research::ensureRecord(0).haveCount = 1;
            ASSERT_EQ(play(std::string("tap buildButton\nwait ") + wait + "\ntap BuildPanel/BuildItem0/buildButton\n"), "");
            ASSERT_TRUE(gc().isBuilding);
            EXPECT_FALSE(gc().isOpenWin);
            ASSERT_EQ(play(std::string("wait ") + wait + "\ntap PreviewBuildButtons/" + end + "\nwait 0.6\n"), "");
            EXPECT_FALSE(gc().isBuilding);
            EXPECT_FALSE(active("BuildPanel"));
            EXPECT_FALSE(active("PreviewBuildButtons"));
            EXPECT_EQ(panelAt({640, 300}), "");
            // A confirm built a crystal generator beside the new game's one; it goes, to free the spot.
            EXPECT_EQ(machinesOfKind(0), std::string(end) == "ok" ? 2 : 1);
            if (machinesOfKind(0) == 2) Construction::sell(*gc().boat->boatFloorList[1]->machineList.back());
        }
    }
}

// A placement started while the buttons of the one just confirmed still fade out gets its buttons: the
// player can always confirm or cancel.
TEST_F(PanelOrderTest, APlacementStartedRightAfterAConfirmHasItsButtons) {
    Research::ensureRecord(0).haveCount = 2;
    ASSERT_EQ(play("tap buildButton\nwait 0.6\ntap BuildPanel/BuildItem0/buildButton\nwait 0.6\n"
                   "tap PreviewBuildButtons/ok\ntap buildButton\ntap BuildPanel/BuildItem0/buildButton\nwait 0.6\n"),
              "");
    ASSERT_TRUE(gc().isBuilding);
    EXPECT_TRUE(active("PreviewBuildButtons"));
    EXPECT_TRUE(ui("PreviewBuildButtons").isShow);
    EXPECT_FLOAT_EQ(ui("PreviewBuildButtons").canvasGroup->alpha, 1.0f);
    ASSERT_EQ(play("tap PreviewBuildButtons/no\nwait 0.6\n"), "");
    EXPECT_FALSE(gc().isBuilding);
    EXPECT_EQ(Research::recordOf(0)->haveCount, 1);
}

// Build opened while a machine is being placed is drawn over the placement's buttons; closed, it gives them
// back and the placement goes on.
TEST_F(PanelOrderTest, APanelOpenedWhilePlacingCoversThePlacementButtons) {
    Research::ensureRecord(0).haveCount = 1;
    ASSERT_EQ(play("tap buildButton\nwait 0.6\ntap BuildPanel/BuildItem0/buildButton\nwait 0.6\n"), "");
    const glm::vec2 ok = pointOf("PreviewBuildButtons/ok");
    EXPECT_EQ(panelAt(ok), "PreviewBuildButtons");
    ASSERT_EQ(play("tap buildButton\nwait 0.6\n"), "");
    EXPECT_TRUE(gc().isBuilding);
    EXPECT_EQ(panelAt(ok), "BuildPanel");
    EXPECT_NE(play("tap PreviewBuildButtons/ok\n").find("is covered"), std::string::npos);
    ASSERT_EQ(play("tap BuildPanel/up/CloseButton\nwait 0.6\ntap PreviewBuildButtons/ok\nwait 0.6\n"), "");
    EXPECT_FALSE(gc().isBuilding);
    EXPECT_EQ(machinesOfKind(0), 2);
}

// A placement started from the build panel opened over the machine panel closes both: nothing is left
// open, so a drag on the preview moves it.
TEST_F(PanelOrderTest, APlacementClosesEveryOpenPanelAndTheDragMovesThePreview) {
    Research::ensureRecord(0).haveCount = 1;
    ASSERT_EQ(play("tapon machine1_0\nwait 0.6\ntap buildButton\nwait 0.6\n"), "");
    ASSERT_EQ(stack(), (std::vector<std::string>{"UpPanel", "BuildPanel"}));
    ASSERT_EQ(play("tap BuildPanel/BuildItem0/buildButton\n"), "");
    EXPECT_FALSE(gc().isOpenWin);
    EXPECT_EQ(gc().currOpenWin, nullptr);
    ASSERT_EQ(play("wait 0.6\n"), "");
    EXPECT_FALSE(active("UpPanel"));
    EXPECT_FALSE(active("BuildPanel"));
    Machine* preview = Placement::preview();
    ASSERT_NE(preview, nullptr);
    const glm::vec3 before = preview->gameObject().position();
    const glm::vec3 p = PreviewBuildButtons::screenPoint(before);
    const glm::vec2 at{p.x, p.y + PreviewBuildButtons::kBelow + 10};
    ASSERT_EQ(play("drag " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.x + 200) +
                   " " + std::to_string(at.y - 80) + "\nwait 0.2\n"),
              "");
    EXPECT_GT(glm::length(preview->gameObject().position() - before), 1.0f);
}

// A placement that replaces another: the new preview's first placement test already leaves the old
// preview out (its destruction waits for the frame's end), so a free spot can be confirmed at once. Here a
// build replaces a build at the same spot.
TEST_F(PanelOrderTest, ABuildReplacingABuildCanBeConfirmedAtOnce) {
    Research::ensureRecord(1).haveCount = 1;
    Research::ensureRecord(3).haveCount = 1;
    ASSERT_EQ(play("tap buildButton\nwait 0.6\ntap BuildPanel/BuildItem1/buildButton\nwait 0.6\n"), "");
    ASSERT_EQ(play("tap buildButton\nwait 0.6\ntap BuildPanel/BuildItem3/buildButton\n"), "");
    ASSERT_NE(Placement::preview(), nullptr);
    EXPECT_EQ(Placement::preview()->machineType, static_cast<MachineType>(3));
    EXPECT_TRUE(Placement::preview()->placementValid);
    ASSERT_EQ(play("tap PreviewBuildButtons/ok\nwait 0.6\n"), "");
    EXPECT_EQ(machinesOfKind(3), 1);
    EXPECT_EQ(machinesOfKind(1), 0);
    EXPECT_EQ(Research::recordOf(1)->haveCount, 1);
}

// The same for a build that cancels a move whose preview was dragged to the middle of the screen, where the
// build's preview appears; the moved machine goes back home.
TEST_F(PanelOrderTest, ABuildReplacingAMoveCanBeConfirmedAtOnce) {
    Research::ensureRecord(3).haveCount = 1;
    Machine* moved = gc().boat->boatFloorList[1]->machineList[0];
    const glm::vec3 home = moved->gameObject().position();
    ASSERT_EQ(play("tapon machine1_0\nwait 0.6\ntap UpPanel/moveButton\nwait 0.6\n"), "");
    const glm::vec3 p = PreviewBuildButtons::screenPoint(Placement::preview()->gameObject().position());
    ASSERT_EQ(play("drag " + std::to_string(p.x) + " " + std::to_string(p.y + PreviewBuildButtons::kBelow + 10) +
                   " 640 370\nwait 0.2\n"),
              "");
    ASSERT_EQ(play("tap buildButton\nwait 0.6\ntap BuildPanel/BuildItem3/buildButton\n"), "");
    EXPECT_TRUE(Placement::preview()->placementValid);
    ASSERT_EQ(play("tap PreviewBuildButtons/ok\nwait 0.6\n"), "");
    EXPECT_EQ(machinesOfKind(3), 1);
    EXPECT_TRUE(moved->gameObject().activeSelf());
    EXPECT_EQ(moved->gameObject().position(), home);
}
}  // namespace
