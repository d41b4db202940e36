// The message box: its two faces, the default texts in both languages, the canned tips and its buttons.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "app/UiAssembly.h"
#include "platform/ui/Label.h"
#include "ui/MsgBoxLayout.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
// Puts only the message box on the canvas, not the full interface; a test that needs a panel below
// the box makes its own.
class MsgBoxTest : public UiFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because the layout is built on its canvasRoot. A failed
        // ASSERT in SetUp keeps the test body from running with a null box.
        UiFixture::SetUp();
        MsgBoxLayout::build(*canvasRoot);
        step(kFrame);
        box = MsgBoxUI::instance;
        ASSERT_NE(box, nullptr);
    }

    void useLanguage(bool chinese) {
        // The setting is stored before the reset, so that the language read afterwards is the new
        // one.
        store.setInt("LanguageType", chinese ? 1 : 0);
        MyI18N::resetForTests();
    }

    std::string text(const std::string& path) {
        auto* l = component<Label>(path);
        // A wrong path gives a readable marker instead of a null dereference, so the failed
        // comparison names the missing widget.
        return l ? l->text : "<missing " + path + ">";
    }

    // Stays true until the fade-out has ended, unlike openUI->isShow, which turns false as soon as
    // the box is closed.
    bool shown() const { return box->gameObject().activeSelf(); }

    MsgBoxUI* box = nullptr;
};

TEST_F(MsgBoxTest, HiddenUntilAsked) {
    EXPECT_FALSE(shown());
    EXPECT_FALSE(controller->isOpenWin);
    // It covers the whole screen, so its background catches every tap around the box.
    auto r = box->gameObject().getComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(r.w, 1280);
    EXPECT_FLOAT_EQ(r.h, 720);
}

struct Defaults {
    bool chinese;
    const char* title;
    const char* yes;
    const char* no;
};

TEST_F(MsgBoxTest, FacesAndDefaultTextsInBothLanguages) {
    // One box serves both rounds and was built before either language was set, so the default
    // texts have to be chosen when a request begins.
    for (const Defaults& d :
         {Defaults{false, "Tips", "Yes", "No"}, Defaults{true, "温馨提示", "确定", "取消"}}) {
        SCOPED_TRACE(d.title);
        useLanguage(d.chinese);

        MsgBoxUI::newTip().setContent("hello").show();
        step(0.6);
        EXPECT_TRUE(shown());
        EXPECT_EQ(box->msgType, 1);
        EXPECT_TRUE(box->tipBox1->activeSelf());
        EXPECT_FALSE(box->tipBox2->activeSelf());
        EXPECT_EQ(text("MsgBoxUI/tipBox1/tipBox1_titleText"), d.title);
        EXPECT_EQ(text("MsgBoxUI/tipBox1/tipBox1_contentText"), "hello");
        EXPECT_EQ(text("MsgBoxUI/tipBox1/tipBox1_okButton/tipBox1_okButton_text"), d.yes);
        EXPECT_TRUE(controller->isOpenWin);
        EXPECT_TRUE(tap("MsgBoxUI/tipBox1/tipBox1_okButton"));
        step(0.6);
        EXPECT_FALSE(shown());

        MsgBoxUI::newComfirm().setContent("sell?").show();
        step(0.6);
        EXPECT_EQ(box->msgType, 2);
        EXPECT_FALSE(box->tipBox1->activeSelf());
        EXPECT_TRUE(box->tipBox2->activeSelf());
        EXPECT_EQ(text("MsgBoxUI/tipBox2/tipBox2_titleText"), d.title);
        EXPECT_EQ(text("MsgBoxUI/tipBox2/tipBox2_contentText"), "sell?");
        EXPECT_EQ(text("MsgBoxUI/tipBox2/tipBox2_okButton/tipBox2_okButton_text"), d.yes);
        EXPECT_EQ(text("MsgBoxUI/tipBox2/tipBox2_cancelButton/tipBox2_cancelButton_text"), d.no);
        EXPECT_TRUE(tap("MsgBoxUI/tipBox2/tipBox2_cancelButton"));
        step(0.6);
        EXPECT_FALSE(shown());
        EXPECT_FALSE(controller->isOpenWin);
    }
}

TEST_F(MsgBoxTest, SettersReplaceTheDefaultsUntilTheNextReset) {
    useLanguage(false);
    MsgBoxUI::newComfirm()
        .setTitle("Sell")
        .setContent("Sure?")
        .setYesText("Sell it")
        .setNoText("Keep")
        .show();
    step(0.6);
    EXPECT_EQ(text("tipBox2_titleText"), "Sell");
    EXPECT_EQ(text("tipBox2_okButton_text"), "Sell it");
    EXPECT_EQ(text("tipBox2_cancelButton_text"), "Keep");
    // Asks again while the first box is still up. Starting a request puts the title and button
    // texts back to the defaults, so one caller's wording does not leak into the next box.
    MsgBoxUI::newComfirm().setContent("Again?").show();
    step(0.6);
    EXPECT_EQ(text("tipBox2_titleText"), "Tips");
    EXPECT_EQ(text("tipBox2_okButton_text"), "Yes");
    EXPECT_EQ(text("tipBox2_cancelButton_text"), "No");
    EXPECT_FALSE(box->yesAction);
}

struct Canned {
    // A plain function pointer is enough because the canned tips are static members.
    void (*tip)();
    const char* zh;
    const char* en;
};

TEST_F(MsgBoxTest, CannedTipsInBothLanguages) {
    const Canned cases[] = {{&MsgBoxUI::Jqqd, "敬请期待", "Stay tuned"},
                            {&MsgBoxUI::Yebz, "余额不足", "Insufficient balance"},
                            {&MsgBoxUI::AdNotPrepare, "广告没有准备好", "The ad is not ready"}};
    for (const Canned& c : cases) {
        for (bool chinese : {true, false}) {
            SCOPED_TRACE(c.en);
            useLanguage(chinese);
            c.tip();
            // Checked before any frame runs: the call itself sets the texts and the active state,
            // and only the fade needs time.
            EXPECT_EQ(box->msgType, 1);
            EXPECT_EQ(text("tipBox1_contentText"), chinese ? c.zh : c.en);
            EXPECT_EQ(text("tipBox1_titleText"), chinese ? "温馨提示" : "Tips");
            EXPECT_TRUE(shown());
            step(0.6);
            box->openUI->Hide_alpha();
            step(0.6);
        }
    }
}

TEST_F(MsgBoxTest, BackgroundCloseAndNoButtonsNeverRunTheAction) {
    int runs = 0;
    const char* closers[] = {"bgButton", "tipBox2_closeButton", "tipBox2_cancelButton"};
    for (const char* closer : closers) {
        SCOPED_TRACE(closer);
        MsgBoxUI::newComfirm().setContent("go?").setYesAction([&] { ++runs; }).show();
        step(0.6);
        if (std::string(closer) == "bgButton") {
            // Anywhere outside the box: the screen's corner.
            EXPECT_TRUE(canvas->tap({10, 10}));
        } else {
            EXPECT_TRUE(tap(closer));
        }
        step(0.6);
        EXPECT_FALSE(shown());
        EXPECT_FALSE(controller->isOpenWin);
    }
    // One count spans the three rounds, so a run in any of them shows here.
    EXPECT_EQ(runs, 0);
}

TEST_F(MsgBoxTest, YesRunsTheActionBeforeTheBoxFadesOut) {
    bool showingDuringAction = false;
    int runs = 0;
    MsgBoxUI::newComfirm()
        .setContent("go?")
        .setYesAction([&] {
            ++runs;
            // Read inside the action: true here and false right after the tap means the action
            // runs first and the close second, both within the tap.
            showingDuringAction = box->openUI->isShow;
        })
        .show();
    step(0.6);
    EXPECT_TRUE(tap("tipBox2_okButton"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(showingDuringAction);
    EXPECT_FALSE(box->openUI->isShow);
    step(0.6);
    EXPECT_FALSE(shown());

    // The tip box's confirm button runs its action too.
    MsgBoxUI::newTip().setContent("ok").setYesAction([&] { ++runs; }).show();
    step(0.6);
    EXPECT_TRUE(tap("tipBox1_okButton"));
    EXPECT_EQ(runs, 2);
}

TEST_F(MsgBoxTest, AYesThatClosesThePanelBelowClosesBoth) {
    GameObject& root =
        UiSkin::box(*canvasRoot, "Machine", {0.5f, 0.5f}, {0, 0}, {500, 400}, UiSkin::kPanel, 20);
    // The group goes on before OpenUI, whose fade works through its canvasGroup.
    root.addComponent<CanvasGroup>();
    OpenUI& below = root.addComponent<OpenUI>();
    UiAssembly::keepMessageBoxOnTop(*canvasRoot);  // a panel made after the box goes under it
    // Later children lie on top, so the box must be the last child to cover the panel and get taps
    // first.
    EXPECT_EQ(canvasRoot->child(canvasRoot->childCount() - 1), &box->gameObject());
    below.Show_alpha();
    step(0.6);
    MsgBoxUI::newComfirm().setContent("sell?").setYesAction([&] { below.Hide_alpha(); }).show();
    step(0.6);
    // The panel is the lower entry and the box the upper one, so the yes action closes a window
    // that is not on top. Closing has to remove that very window; popping the top entry would take
    // out the wrong one.
    ASSERT_EQ(controller->openStack.size(), 2u);
    EXPECT_TRUE(tap("tipBox2_okButton"));
    EXPECT_FALSE(controller->isOpenWin);
    EXPECT_EQ(controller->currOpenWin, nullptr);
    step(0.7);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(MsgBoxTest, ASecondRequestReplacesTheFirst) {
    int first = 0, second = 0;
    MsgBoxUI::newComfirm().setContent("first").setYesAction([&] { ++first; }).show();
    step(0.6);
    MsgBoxUI::newComfirm().setContent("second").setYesAction([&] { ++second; }).show();
    EXPECT_EQ(text("tipBox2_contentText"), "second");
    // Alpha drops back to 0 although the first box was fully visible. The single close further
    // down must then empty the stack, so the second request may not push the box twice.
    EXPECT_FLOAT_EQ(box->gameObject().getComponent<CanvasGroup>()->alpha, 0.0f);  // fades in again
    step(0.6);
    EXPECT_TRUE(tap("tipBox2_okButton"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    step(0.6);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(controller->isOpenWin);
}

// A box closed at any moment of its fade-in goes: it leaves the stack and lets taps through at once, never
// brightens again and is gone within a fade; the panel under it stays open and takes taps again. Every way
// to close either face, at moments placed exactly by frames of 0.01 s.
TEST_F(MsgBoxTest, ABoxClosedWhileItAppearsGoesAtOnce) {
    GameObject& root =
        UiSkin::box(*canvasRoot, "Below", {0.5f, 0.5f}, {0, 0}, {700, 500}, UiSkin::kPanel, 20);
    root.addComponent<CanvasGroup>();
    UiSkin::titleBar(root, 60, "Below");
    OpenUI& below = root.addComponent<OpenUI>();
    UiAssembly::keepMessageBoxOnTop(*canvasRoot);
    below.Show_alpha();
    step(0.6);
    // The spot of the panel's own close button, found while the box is hidden; hit tests on it
    // tell later whether taps reach the panel or the box.
    glm::vec2 belowClose;
    ASSERT_TRUE(canvas->tapPoint(*canvas->findPath("Below/up/CloseButton"), belowClose));

    struct Closer {
        bool confirm;
        const char* path;  // null: the background, outside the box
        // How often the yes action must have run after the close: 1 for the ok buttons, 0 for the
        // other ways out.
        int yesRuns;
    };
    const Closer closers[] = {{false, "tipBox1_okButton", 1},   {false, "tipBox1_closeButton", 0},
                              {false, nullptr, 0},               {true, "tipBox2_okButton", 1},
                              {true, "tipBox2_cancelButton", 0}, {true, "tipBox2_closeButton", 0},
                              {true, nullptr, 0}};
    // 0 closes before a single frame has run, 0.49 and 0.5 lie around the end of the fade-in, and
    // 0.6 is past it. Seven closers at seven moments make 49 rounds.
    const double moments[] = {0, 0.05, 0.2, 0.4, 0.49, 0.5, 0.6};
    for (const Closer& c : closers) {
        for (double at : moments) {
            SCOPED_TRACE(std::string(c.confirm ? "confirm box, " : "tip box, ") +
                         (c.path ? c.path : "background") + ", closed at " + std::to_string(at));
            int yes = 0;
            (c.confirm ? MsgBoxUI::newComfirm() : MsgBoxUI::newTip())
                .setContent("x")
                .setYesAction([&] { ++yes; })
                .show();
            // Rounds to whole frames of 0.01 s: 0.49 gives 49 even if the product lands just under
            // 49. The clock moves before the frame, so the frame sees the new time.
            for (int i = 0; i < static_cast<int>(at * 100 + 0.5); ++i) {
                clock.advance(0.01);
                loop->frame(0.01);
            }
            // Until closed the box covers the panel.
            ASSERT_NE(canvas->hit(belowClose), canvas->findPath("Below/up/CloseButton"));
            ASSERT_TRUE(c.path ? tap(c.path) : canvas->tap({10, 10}));
            EXPECT_EQ(yes, c.yesRuns);
            EXPECT_FALSE(box->openUI->isShow);
            // No frame has run since the tap, so the stack and the hit test must change at once,
            // not when the fade ends.
            EXPECT_EQ(controller->openStack, std::vector<OpenUI*>{&below});
            EXPECT_EQ(canvas->hit(belowClose), canvas->findPath("Below/up/CloseButton"));
            // From here alpha may only fall or stay; a fade-in still running would lift it in some
            // frame. The 51 frames make 0.51 s, just over the half second a fade takes.
            float last = box->openUI->canvasGroup->alpha;
            for (int i = 0; i < 51; ++i) {
                clock.advance(0.01);
                loop->frame(0.01);
                EXPECT_LE(box->openUI->canvasGroup->alpha, last);
                last = box->openUI->canvasGroup->alpha;
            }
            EXPECT_FALSE(shown());
            EXPECT_TRUE(root.activeSelf());
            EXPECT_EQ(controller->currOpenWin, &below);
        }
    }
}

// A yes action that asks for a new box (an advert's "not ready") keeps the box up with the new text, on
// the stack, until that one is closed.
TEST_F(MsgBoxTest, AYesThatAsksForANewBoxKeepsItShown) {
    // 0.2 s catches the box in mid-fade, 0.6 s fully shown. The yes action runs before the close,
    // so the close must respect a request made in between and leave the box up.
    for (double at : {0.2, 0.6}) {
        SCOPED_TRACE(at);
        MsgBoxUI::newComfirm().setContent("watch?").setYesAction([] { MsgBoxUI::AdNotPrepare(); }).show();
        step(at);
        ASSERT_TRUE(tap("tipBox2_okButton"));
        // Long enough for a mistaken close to finish its fade and show up in the checks.
        step(1);
        EXPECT_TRUE(shown());
        EXPECT_TRUE(box->openUI->isShow);
        EXPECT_FLOAT_EQ(box->openUI->canvasGroup->alpha, 1.0f);
        EXPECT_EQ(controller->currOpenWin, box->openUI);
        EXPECT_EQ(text("tipBox1_contentText"), "The ad is not ready");
        ASSERT_TRUE(tap("tipBox1_okButton"));
        step(0.6);
        EXPECT_FALSE(shown());
        EXPECT_FALSE(controller->isOpenWin);
    }
}

// A tip asked for while the last box still fades out (a second tap on a button that reports) is shown,
// not lost with the fade.
TEST_F(MsgBoxTest, ARequestWhileTheBoxFadesOutIsShown) {
    // 0.0 asks again right after the tap, 0.2 in mid-fade, and 0.48 just before the old fade would
    // end and switch the box off under the new request.
    for (double at : {0.0, 0.2, 0.48}) {
        SCOPED_TRACE(at);
        MsgBoxUI::newTip().setContent("first").show();
        step(0.6);
        ASSERT_TRUE(tap("tipBox1_okButton"));
        step(at);
        MsgBoxUI::Yebz();
        step(0.6);
        EXPECT_TRUE(shown());
        EXPECT_TRUE(box->openUI->isShow);
        EXPECT_FLOAT_EQ(box->openUI->canvasGroup->alpha, 1.0f);
        EXPECT_EQ(controller->currOpenWin, box->openUI);
        EXPECT_EQ(text("tipBox1_contentText"), "Insufficient balance");
        ASSERT_TRUE(tap("tipBox1_okButton"));
        step(0.6);
        EXPECT_FALSE(shown());
    }
}

// Game rules that report through the box keep working when no box is on screen (headless tools).
class MsgBoxStandIn : public GameFixture {};

TEST_F(MsgBoxStandIn, WithoutABoxTheTipsOnlyLog) {
    ASSERT_EQ(MsgBoxUI::instance, nullptr);
    MsgBoxUI::Yebz();
    // Without a box the call still returns an object that takes the chained setters, so game rules
    // need no check of their own. It keeps the type and content it was given, and show must not
    // register it as instance.
    MsgBoxUI& stand = MsgBoxUI::newComfirm().setContent("x").setYesAction([] {});
    stand.show();
    EXPECT_EQ(MsgBoxUI::instance, nullptr);
    EXPECT_EQ(stand.msgType, 2);
    EXPECT_EQ(stand.content, "x");
}
}  // namespace
