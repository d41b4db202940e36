// The main menu layer: the resource bar following the wallet, the VIP badge, the universe, ship and
// recruit buttons and the menu buttons, as the interface assembly puts them on the canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "Welcome.h"
#include "app/UiAssembly.h"
#include "core/SaveDataPo.h"
#include "core/panels/SetttingUI.h"
#include "platform/ui/Label.h"
#include "ui/MainMenuPanel.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
// The interface does not exist until a test calls start, so that call comes before any use of
// menu.
class MainMenuTest : public UiFixture {
  protected:
    // A game holding these balances, with the interface built on it and its first frame run.
    void start(int32_t money, int32_t diamond, int32_t iron, bool chinese = false) {
        // The host, with its language, is installed before the game loads, and the balances go
        // straight into the record before the interface is built, so the counters' first frame
        // already sees them.
        installHost(kDevice, chinese);
        DataManager& wallet = load();
        wallet.saveDataPo->money = money;
        wallet.saveDataPo->diamond = diamond;
        wallet.saveDataPo->iron = iron;
        skipWelcome();
        UiAssembly::build(*world, *canvasRoot);
        menu = MainMenuPanel::instance;
        ASSERT_NE(menu, nullptr);
        step(kFrame);
    }

    // Steps frame by frame, keeping every value the gold counter shows.
    std::vector<int> watchGold(double seconds) {
        std::vector<int> seen;
        // Adding 0.5 rounds to the nearest frame; plain truncation would drop one when the
        // division lands just below a whole number. The span must cover at least one frame, as
        // callers read front() and back().
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            step(kFrame);
            seen.push_back(std::stoi(menu->goldtext->text));
        }
        return seen;
    }

    std::string tipContent() { return MsgBoxUI::instance->tipBox1_contentText->text; }
    // The box stays active until its fade-out ends, so this is still true just after a close.
    bool tipShown() { return MsgBoxUI::instance->gameObject().activeSelf(); }

    // Borrowed, and null until start; it must not be used once the panel's game object is
    // destroyed.
    MainMenuPanel* menu = nullptr;
};

TEST_F(MainMenuTest, CountersRollUpFromZeroAtStart) {
    start(1000, 0, 0);
    const int first = std::stoi(menu->goldtext->text);
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000);
    // A count takes about half a second: here the value must still lie strictly between its ends,
    // and 0.3 s later it must have arrived.
    step(0.2);
    const int mid = std::stoi(menu->goldtext->text);
    EXPECT_GT(mid, first);
    EXPECT_LT(mid, 1000);
    step(0.3);
    EXPECT_EQ(menu->goldtext->text, "1000");
    EXPECT_EQ(menu->diamondtext->text, "0");
    EXPECT_EQ(menu->irontext->text, "0");
}

TEST_F(MainMenuTest, EveryWalletChangeRollsItsCounter) {
    start(1000, 300, 40);
    // Lets the opening count finish, or its climb from 0 would mix with the change watched next.
    step(0.6);
    dm->AddMoney(250);
    const std::vector<int> gold = watchGold(0.6);
    // From the old balance up to the new one, never outside.
    EXPECT_GE(gold.front(), 1000);
    EXPECT_LT(gold.front(), 1250);
    for (int v : gold) {
        EXPECT_GE(v, 1000);
        EXPECT_LE(v, 1250);
    }
    EXPECT_EQ(gold.back(), 1250);

    ASSERT_TRUE(dm->CostDiamond(100));
    step(0.2);
    const int midway = std::stoi(menu->diamondtext->text);
    EXPECT_LT(midway, 300);
    EXPECT_GT(midway, 200);
    step(0.4);
    EXPECT_EQ(menu->diamondtext->text, "200");

    dm->AddIron(5);
    // Two iron changes before any frame: 40 + 5 - 45 = 0. The same payment takes gold from 1250 to
    // 1200.
    ASSERT_TRUE(dm->Cost(50, 0, 45));
    step(0.6);
    EXPECT_EQ(menu->irontext->text, "0");
    EXPECT_EQ(menu->goldtext->text, "1200");
}

TEST_F(MainMenuTest, OverlappingChangesEndOnTheLatestBalance) {
    start(1000, 0, 0);
    step(0.6);
    // A big gain, then 0.1 s later a payment that takes most of it back.
    dm->AddMoney(5000);
    step(0.1);
    // The balance goes 1000, 6000, 100, and this payment arrives while the first count is still
    // climbing.
    ASSERT_TRUE(dm->CostMoney(5900));
    const std::vector<int> gold = watchGold(0.6);
    // The second count takes over at once: it runs down from 6000 and never shows the first count's
    // climb again.
    for (size_t i = 1; i < gold.size(); ++i) EXPECT_LE(gold[i], gold[i - 1]) << "frame " << i;
    EXPECT_EQ(gold.back(), 100);
    // Runs past the time the first count would have ended, when it could still write its own
    // target of 6000.
    step(0.5);
    EXPECT_EQ(menu->goldtext->text, "100");

    // Many changes in one frame and across frames.
    for (int i = 0; i < 10; ++i) {
        // Each pass adds 10, so ten passes take 100 to 200. The waits grow from 0 to 9 frames, so
        // new changes interrupt a running count at different points.
        dm->AddMoney(7);
        dm->AddMoney(3);
        step(kFrame * i);
    }
    step(0.6);
    EXPECT_EQ(menu->goldtext->text, "200");
}

TEST_F(MainMenuTest, ACountStartsAtTheOldBalanceNotAtWhatTheCounterShows) {
    start(1000, 0, 0);
    step(0.1);  // still rolling up from 0
    // The case needs a counter still short of 1000 when the change comes. The new count runs from
    // 1000 to 1010, so the next frame must jump over the gap instead of climbing on from the value
    // shown.
    ASSERT_LT(std::stoi(menu->goldtext->text), 1000);
    dm->AddMoney(10);
    step(kFrame);
    EXPECT_GE(std::stoi(menu->goldtext->text), 1000);
    step(0.6);
    EXPECT_EQ(menu->goldtext->text, "1010");
}

TEST_F(MainMenuTest, VipBadgeShowsFromTheFirstFrame) {
    start(0, 0, 0);
    ASSERT_NE(menu->vipText, nullptr);
    EXPECT_TRUE(menu->vipText->gameObject().activeInHierarchy());
    EXPECT_NE(menu->vipText->text.find("VIP"), std::string::npos);
}

TEST_F(MainMenuTest, UniverseTipIsChineseInEveryLanguage) {
    start(0, 0, 0, false);
    ASSERT_TRUE(tap("MainMenuPanel/universeButton"));
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(tipContent(), "宇宙暂未开放！");
    // Title and button follow the English setting while the content stays Chinese, so the mix is
    // expected.
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_titleText->text, "Tips");
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_okButton_text->text, "Yes");
    EXPECT_TRUE(controller->isOpenWin);
}

TEST_F(MainMenuTest, UnboundButtonsShowTheComingSoonTipAndBoundOnesOpenTheirPanel) {
    start(0, 0, 0, true);
    // Every button without a panel bound to it: the assembly binds more of them as panels arrive.
    std::vector<std::string> names = {"boatButton", "buyPeopleButton"};
    // The assembly has bound these buttons to panels, so the bindings are cleared first; a button
    // without a handler falls back to the tip.
    menu->openBoatShop = nullptr;
    menu->openRecruit = nullptr;
    for (const char* name : MainMenuPanel::kMenuButtons) {
        names.push_back(name);
        menu->bindMenuButton(name, nullptr);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tap(name));
        EXPECT_TRUE(tipShown());
        EXPECT_EQ(tipContent(), "敬请期待");
        // Both waits let a fade finish. A box still on screen would cover the next button and
        // catch its tap.
        step(0.6);
        MsgBoxUI::instance->openUI->Hide_alpha();
        step(0.6);
    }

    int opened = 0;
    EXPECT_TRUE(menu->bindMenuButton("heroButton", [&] { ++opened; }));
    EXPECT_FALSE(menu->bindMenuButton("noSuchButton", [] {}));
    // Adding 1 here and 10 there keeps the handlers apart: a sum of 11 means each ran once.
    menu->openBoatShop = [&] { opened += 10; };
    ASSERT_TRUE(tap("heroButton"));
    ASSERT_TRUE(tap("boatButton"));
    EXPECT_EQ(opened, 11);
    EXPECT_FALSE(tipShown());
}

TEST_F(MainMenuTest, RecruitCrewAndBagButtonsOpenTheirPanels) {
    start(0, 0, 0);
    const struct {
        const char* button;
        const char* panel;
    } cases[] = {
        {"buyPeopleButton", "HeroZhaomPanel"}, {"heroButton", "HeroPanel"}, {"bagButton", "BagPanel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tap(c.button));
        ASSERT_NE(controller->currOpenWin, nullptr);
        EXPECT_EQ(controller->currOpenWin->gameObject().name(), c.panel);
        EXPECT_FALSE(tipShown());
        step(0.6);
        // Closes the panel before the next row, so that currOpenWin there can only be the panel
        // that row opened.
        controller->currOpenWin->Hide_alpha();
        step(0.6);
        EXPECT_FALSE(controller->isOpenWin);
    }
}

TEST_F(MainMenuTest, SettingButtonOpensTheSettingsPanel) {
    start(0, 0, 0);
    ASSERT_NE(SetttingUI::instance, nullptr);
    GameObject& settings = SetttingUI::instance->gameObject();
    EXPECT_FALSE(settings.activeSelf());
    ASSERT_TRUE(tap("settingButton"));
    EXPECT_TRUE(settings.activeSelf());
    EXPECT_EQ(controller->currOpenWin, settings.getComponent<OpenUI>());
    step(0.6);
    ASSERT_TRUE(tap("SetttingUI/up/CloseButton"));
    step(0.6);
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_FALSE(controller->isOpenWin);
}

TEST_F(MainMenuTest, CaptionsFollowTheLanguageOnTheNextFrame) {
    start(0, 0, 0, true);
    auto caption = [&] { return component<Label>("buildButton/buildButton_text")->text; };
    EXPECT_EQ(caption(), "建造");
    MyI18N::Instance().change(LanguageType::English);
    step(kFrame);
    EXPECT_EQ(caption(), "Build");
}

// The names a script drives the interface by.
TEST_F(MainMenuTest, WidgetsHaveTheirScriptNames) {
    start(0, 0, 0);
    const char* paths[] = {"SetttingUI/up/CloseButton",
                           "SetttingUI/panel1/panel1_musicButton",
                           "SetttingUI/panel1/panel1_audioButton",
                           "SetttingUI/langButtonEn",
                           "SetttingUI/langButtonCn",
                           "MsgBoxUI/tipBox1/tipBox1_okButton",
                           "MsgBoxUI/tipBox2/tipBox2_okButton",
                           "MsgBoxUI/tipBox2/tipBox2_cancelButton",
                           "MsgBoxUI/bgButton",
                           "MainMenuPanel/universeButton",
                           "MainMenuPanel/boatButton",
                           "MainMenuPanel/buyPeopleButton",
                           "buildButton",
                           "heroButton",
                           "bagButton",
                           "shopButton",
                           "achiButton",
                           "settingButton",
                           "goldtext",
                           "diamondtext",
                           "irontext",
                           "vipText"};
    // Closed panels must resolve too: SetttingUI is inactive after start, yet its buttons are
    // looked up. EXPECT lets one run report each missing name.
    for (const char* path : paths) EXPECT_NE(canvas->findPath(path), nullptr) << path;
    // The layer itself lets taps through to the world; its bars and buttons do not.
    EXPECT_EQ(canvas->hit({640, 400}), nullptr);
    EXPECT_NE(canvas->hit({100, 690}), nullptr);
}

TEST_F(MainMenuTest, WalletEventsAfterTheMenuIsGoneAreIgnored) {
    start(10, 0, 0);
    // From here on menu must not be used. The wallet outlives the panel, so its change must not
    // reach a destroyed listener, and the later 0.6 s gives a leftover count time to run. The
    // money still arrives: 10 + 5 = 15.
    world->destroy(menu->gameObject());
    step(kFrame);
    EXPECT_EQ(MainMenuPanel::instance, nullptr);
    dm->AddMoney(5);
    step(0.6);
    EXPECT_EQ(dm->saveDataPo->money, 15);
}
}  // namespace
