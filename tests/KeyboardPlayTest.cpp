// The game played without the pointer: the menu's keys, the focus ring moved through the top panel's
// buttons by keys and by a controller, presses and closes, the shoulders' floors, the keys' switches and
// tooltips, and the window's translation of key and controller events.
#include <gtest/gtest.h>

#include <sstream>

#include "GameFixture.h"
#include "PlayScript.h"
#include "Welcome.h"
#include "app/EventKeys.h"
#include "app/GameSession.h"
#include "app/KeyFocus.h"
#include "app/ScriptDriver.h"
#include "core/GameController.h"
#include "machines/Research.h"
#include "platform/GameObject.h"
#include "platform/ui/UiCanvas.h"
#include "ui/HoverTip.h"
#include "ui/MenuKeys.h"
#include "ui/OpenUI.h"

namespace {
class KeyboardPlayTest : public GameFixture {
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
        // One crystal generator in stock, so the first row's build button can be pressed.
        Research::ensureRecord(0).haveCount = 1;
    }
    void TearDown() override {
        KeyFocus::clear();
        GameFixture::TearDown();
    }

    std::string play(const std::string& script) {
        return playScript(session, clock, out, script);
    }

    GameController& gc() { return session.assembly().controller(); }
    static std::string focusPath() {
        const GameObject* f = KeyFocus::focused();
        return f ? UiCanvas::instance->pathOf(*f) : "";
    }
    static std::vector<std::string> orderOfButtons() {
        std::vector<std::string> paths;
        for (const GameObject* b : KeyFocus::buttons()) paths.push_back(UiCanvas::instance->pathOf(*b));
        return paths;
    }
    static bool shown(const std::string& panel) {
        const OpenUI* ui = UiCanvas::instance->findPath(panel)->getComponent<OpenUI>();
        return ui && ui->isShow;
    }
    // How many steps forward from the first button reach the button whose path ends in `tail`.
    static int stepsTo(const std::string& tail) {
        const auto order = orderOfButtons();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].size() >= tail.size() && order[i].compare(order[i].size() - tail.size(), tail.size(), tail) == 0)
                return static_cast<int>(i);
        return -1;
    }

    GameSession session;
    std::ostringstream out;
};

std::string repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

TEST(KeyFocusOrderTest, ReadingOrderIsRowsFromTheTopEachFromTheLeft) {
    // Bottom-left origin: larger y is higher on the screen.
    struct Case {
        const char* what;
        std::vector<UiRect> rects;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {"one row, given right to left", {{300, 100, 50, 40}, {200, 100, 50, 40}, {100, 100, 50, 40}}, {2, 1, 0}},
        {"two rows, the upper first", {{100, 100, 50, 40}, {200, 300, 50, 40}, {100, 300, 50, 40}}, {2, 1, 0}},
        {"a row of uneven heights stays one row",
         {{300, 110, 50, 20}, {100, 100, 50, 40}, {200, 90, 50, 60}},
         {1, 2, 0}},
        {"a close button above a grid", {{900, 600, 40, 40}, {100, 400, 80, 80}, {300, 400, 80, 80}}, {0, 1, 2}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFocus::readingOrder(c.rects), c.order) << c.what;
}

TEST_F(KeyboardPlayTest, KeysMoveTheFocusThroughTheBuildPanelAndReturnPressesIt) {
    ASSERT_EQ(play("key B\nwait 0.6"), "");
    ASSERT_TRUE(shown("BuildPanel"));
    EXPECT_EQ(focusPath(), "") << "no ring before a key moves it";

    const auto order = orderOfButtons();
    ASSERT_GE(order.size(), 3u);
    for (const std::string& p : order) EXPECT_EQ(p.rfind("BuildPanel/", 0), 0u) << p << " is not on the top panel";
    // Reading order: the close button in the title bar, then the first row's buttons.
    EXPECT_EQ(order[0], "BuildPanel/up/CloseButton");
    const int build = stepsTo("BuildItem0/buildButton");
    ASSERT_GT(build, 0) << "the first row's build button is reachable";

    // Tab goes forward, Shift+Tab back, an arrow forward again; past the end it wraps to the start.
    ASSERT_EQ(play("key Tab\nkey Tab\nkey BackTab"), "");
    EXPECT_EQ(focusPath(), order[0]);
    ASSERT_EQ(play("key BackTab"), "");
    EXPECT_EQ(focusPath(), order.back());
    ASSERT_EQ(play("key Down"), "");
    EXPECT_EQ(focusPath(), order[0]);

    ASSERT_EQ(play(repeat("key Right", build)), "");  // from the first button
    EXPECT_EQ(focusPath().substr(focusPath().size() - 22), "BuildItem0/buildButton");
    ASSERT_FALSE(gc().isBuilding);
    ASSERT_EQ(play("key Return\nwait 0.6"), "");
    EXPECT_TRUE(gc().isBuilding) << "Return pressed the build button: the placement began";
    EXPECT_FALSE(shown("BuildPanel"));
    // The placement buttons are the layer now; Escape cancels as their cancel button would.
    EXPECT_EQ(focusPath(), "");
    ASSERT_EQ(play("key Escape\nwait 0.6"), "");
    EXPECT_FALSE(gc().isBuilding);
}

TEST_F(KeyboardPlayTest, AControllerDoesTheSame) {
    // The pad moves through the menu layer; A presses the build button; the stick's pad moves on.
    ASSERT_EQ(play("key PadRight"), "");
    const int menuBuild = stepsTo("MainMenuPanel/buildButton");
    ASSERT_GE(menuBuild, 0);
    ASSERT_EQ(play(repeat("key PadRight", menuBuild) + "key PadA\nwait 0.6"), "");
    ASSERT_TRUE(shown("BuildPanel"));

    const int build = stepsTo("BuildItem0/buildButton");
    ASSERT_GT(build, 0);
    // The first press puts the ring on the first button; one too far, and back.
    ASSERT_EQ(play(repeat("key PadDown", build + 2) + "key PadUp"), "");
    EXPECT_EQ(focusPath().substr(focusPath().size() - 22), "BuildItem0/buildButton");
    ASSERT_EQ(play("key PadB\nwait 0.6"), "");
    EXPECT_FALSE(shown("BuildPanel")) << "B closes the panel";
    EXPECT_EQ(focusPath(), "");

    ASSERT_EQ(play("key B\nwait 0.6"), "");
    ASSERT_EQ(play(repeat("key PadDown", build + 1) + "key PadA\nwait 0.6"), "");
    EXPECT_TRUE(gc().isBuilding);
}

TEST_F(KeyboardPlayTest, MenuKeysOpenTheirPanelsOnlyWhileNothingIsOpenAndCanBeSwitchedOff) {
    const struct {
        const char* key;
        const char* panel;
    } keys[] = {{"B", "BuildPanel"}, {"C", "HeroPanel"}, {"I", "BagPanel"},
                {"S", "ShopManager"}, {"A", "AchiPanel"}, {"Comma", "SetttingUI"}};
    for (const auto& k : keys) {
        ASSERT_EQ(play(std::string("key ") + k.key + "\nwait 0.6"), "") << k.key;
        EXPECT_TRUE(shown(k.panel)) << k.key;
        // Another key over an open panel does nothing: the panel stays the only one.
        ASSERT_EQ(play(std::string("key ") + (k.key == std::string("B") ? "C" : "B") + "\nwait 0.6"), "");
        EXPECT_EQ(gc().openStack.size(), 1u) << k.key;
        ASSERT_EQ(play("key Escape\nwait 0.6"), "");
        EXPECT_FALSE(shown(k.panel)) << k.key;
    }

    EXPECT_EQ(HoverTip::textFor("buildButton", false), "Research and building  [B]");
    EXPECT_EQ(HoverTip::textFor("settingButton", false), "Settings  [,]");
    store.setInt("key_build", 0);
    EXPECT_EQ(HoverTip::textFor("buildButton", false), "Research and building");
    ASSERT_EQ(play("key B\nwait 0.6"), "");
    EXPECT_FALSE(shown("BuildPanel")) << "a key switched off does nothing";
    ASSERT_EQ(play("key C\nwait 0.6\nkey Escape\nwait 0.6"), "");

    MenuKeys::setAllOn(store, false);
    EXPECT_EQ(HoverTip::textFor("heroButton", false), "Crew roster");
    ASSERT_EQ(play("key C\nwait 0.6"), "");
    EXPECT_FALSE(shown("HeroPanel"));
}

TEST_F(KeyboardPlayTest, NumberKeysAndShouldersChangeFloorWithinTheShip) {
    ASSERT_EQ(gc().floor, 1);
    // A new ship has floors 0 and 1 (more are bought): 2 has no button to press.
    ASSERT_EQ(play("key 0\nwait 0.1"), "");
    EXPECT_EQ(gc().floor, 0);
    ASSERT_EQ(play("key 2\nwait 0.1"), "");
    EXPECT_EQ(gc().floor, 0);
    ASSERT_EQ(play("key PadLeftShoulder\nwait 0.1"), "");
    EXPECT_EQ(gc().floor, 0) << "no floor below the first";
    ASSERT_EQ(play("key PadRightShoulder\nwait 0.1"), "");
    EXPECT_EQ(gc().floor, 1);
    ASSERT_EQ(play("key PadRightShoulder\nwait 0.1"), "");
    EXPECT_EQ(gc().floor, 1) << "no floor above the last one bought";
    store.setInt("key_floors", 0);
    ASSERT_EQ(play("key 0\nwait 0.1"), "");
    EXPECT_EQ(gc().floor, 1);
}

TEST_F(KeyboardPlayTest, AnUnknownKeyIsAnErrorListingTheKeys) {
    const std::string e = play("key PadZ");
    EXPECT_NE(e.find("unknown key \"PadZ\""), std::string::npos) << e;
    EXPECT_NE(e.find("PadA"), std::string::npos) << e;
}

SDL_Event keyDown(SDL_Keycode k, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event padButton(Uint8 b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = b;
    return e;
}
SDL_Event axis(Uint8 a, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = a;
    e.caxis.value = v;
    return e;
}
std::string name(const char* k) {
    return k ? k : "";
}

TEST(EventKeysTest, KeysAndControllerButtonsBecomeTheGamesKeyNames) {
    EventKeys keys;
    const struct {
        SDL_Event e;
        const char* want;
    } cases[] = {
        {keyDown(SDLK_b), "B"},
        {keyDown(SDLK_COMMA), "Comma"},
        {keyDown(SDLK_KP_3), "3"},
        {keyDown(SDLK_TAB), "Tab"},
        {keyDown(SDLK_TAB, KMOD_LSHIFT), "BackTab"},
        {keyDown(SDLK_s, KMOD_LCTRL), ""},  // Ctrl+S is not the shop
        {keyDown(SDLK_a, KMOD_RALT), ""},
        {keyDown(SDLK_RETURN, KMOD_NONE, 1), ""},  // a held key does not repeat
        {keyDown(SDLK_x), ""},
        {padButton(SDL_CONTROLLER_BUTTON_A), "PadA"},
        {padButton(SDL_CONTROLLER_BUTTON_B), "PadB"},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "PadDown"},
        {padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "PadLeftShoulder"},
        {padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "PadRightShoulder"},
        {padButton(SDL_CONTROLLER_BUTTON_START), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(name(keys.translate(c.e)), c.want) << c.want;
}

TEST(EventKeysTest, TheStickPressesOncePerPushAndMustComeBackFirst) {
    EventKeys keys;
    const struct {
        Uint8 axis;
        Sint16 value;
        const char* want;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTY, 9000, ""},          // a small tilt is nothing
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, "PadDown"},  // y grows downwards
        {SDL_CONTROLLER_AXIS_LEFTY, 32000, ""},         // held: once only
        {SDL_CONTROLLER_AXIS_LEFTY, 12000, ""},         // easing off but not back
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, ""},
        {SDL_CONTROLLER_AXIS_LEFTY, 1000, ""},          // back near the middle
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, "PadUp"},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, "PadRight"},  // the other axis on its own
        {SDL_CONTROLLER_AXIS_LEFTX, 0, ""},
        {SDL_CONTROLLER_AXIS_LEFTX, -30000, "PadLeft"},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, ""},        // the right stick does not move the focus
    };
    int i = 0;
    for (const auto& s : steps) EXPECT_EQ(name(keys.translate(axis(s.axis, s.value))), s.want) << "step " << i++;
}
}  // namespace
