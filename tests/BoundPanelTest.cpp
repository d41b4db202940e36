// How a panel binds from the slots its layout declared: once however often it is asked, a copy of a
// template on its own children, a slot that no longer matches the tree with one line and a stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/BoundPanel.h"
#include "ui/PanelSlots.h"

namespace {
class TinyPanel : public ComponentBase<TinyPanel>, public BoundPanel<TinyPanel> {
  public:
    using BoundPanel::BoundPanel;

    Label* title = nullptr;
    Button* ok = nullptr;
    Label* ok_text = nullptr;
    int binds = 0;
    int wires = 0;
    int taps = 0;

    void awake() override { wire(); }
    // What a panel's open, render and start all do first.
    void askAgain() {
        bind();
        wire();
    }

  private:
    void onBind() override { ++binds; }
    void onWire() override {
        ++wires;
        ok->addListener([this] { ++taps; });
    }
};

// The layout: 0 the title label, 1 the ok button with its caption; `change` runs between the
// declaration and the panel component, as a later edit of the tree would.
GameObject& buildTiny(GameObject& parent,
                      const std::function<void(GameObject& root, PanelSlots<TinyPanel>&)>& change = {}) {
    GameObject& root = parent.createChild("TinyPanel");
    PanelSlots<TinyPanel> s(root);
    GameObject& title = s.slot(root.createChild("title"), &TinyPanel::title);
    title.addComponent<Label>();
    GameObject& ok = s.slot(root.createChild("ok"), &TinyPanel::ok);
    ok.addComponent<UIButton>("ok");
    ok.createChild("ok_text").addComponent<Label>();
    s.slot(*ok.child(0), &TinyPanel::ok_text);
    if (change) change(root, s);
    root.addComponent<TinyPanel>(std::move(s));
    return root;
}

class BoundPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::resetErrorCount();
    }
    void TearDown() override { Log::setQuiet(false); }
};
}  // namespace

TEST_F(BoundPanelTest, BindsAndWiresOnceHoweverOftenAsked) {
    World w;
    GameObject& root = buildTiny(w.create("Canvas"));
    w.start();
    auto& panel = *root.getComponent<TinyPanel>();
    for (int i = 0; i < 3; ++i) panel.askAgain();

    EXPECT_EQ(panel.binds, 1);
    EXPECT_EQ(panel.wires, 1);
    EXPECT_EQ(panel.title, root.child(0)->getComponent<Label>());
    EXPECT_EQ(panel.ok, &root.child(1)->getComponent<UIButton>()->button);
    EXPECT_EQ(panel.ok_text, root.child(1)->child(0)->getComponent<Label>());
    ASSERT_EQ(panel.ok->listenerCount(), 1u);
    panel.ok->click();
    EXPECT_EQ(panel.taps, 1);
    EXPECT_TRUE(panel.binder().ok());
    EXPECT_EQ(panel.binder().slots().size(), 3u);
    EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(BoundPanelTest, ACopyOfATemplateBindsAndWiresItsOwnChildren) {
    World w;
    GameObject& canvas = w.create("Canvas");
    std::unique_ptr<GameObject> holder = World::makeDetached("holder");
    GameObject& templ = buildTiny(*holder);
    w.start();

    GameObject& a = w.instantiate(templ, &canvas);
    GameObject& b = w.instantiate(templ, &canvas);
    auto& pa = *a.getComponent<TinyPanel>();
    auto& pb = *b.getComponent<TinyPanel>();
    EXPECT_EQ(pa.title, a.child(0)->getComponent<Label>());
    EXPECT_EQ(pb.title, b.child(0)->getComponent<Label>());
    EXPECT_EQ(pa.ok->listenerCount(), 1u);
    EXPECT_EQ(pb.ok->listenerCount(), 1u);
    pb.ok->click();
    EXPECT_EQ(pa.taps, 0);
    EXPECT_EQ(pb.taps, 1);
    // The template itself is never awoken, so it never bound.
    EXPECT_FALSE(templ.getComponent<TinyPanel>()->binder().bound());
}

TEST_F(BoundPanelTest, ASlotThatNoLongerMatchesLogsOneLineAndHandsOutAStandIn) {
    struct Case {
        const char* what;
        std::function<void(GameObject& root, PanelSlots<TinyPanel>& s)> change;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"renamed", [](GameObject& root, PanelSlots<TinyPanel>&) { root.child(0)->setName("heading"); },
         "TinyPanel: child 0 (title) is named \"heading\", not \"title\""},
        {"gone",
         [](GameObject& root, PanelSlots<TinyPanel>&) {
             root.child(1)->child(0)->setParent(root.child(0), false);
         },
         "TinyPanel: child 1/0 (ok_text) is missing"},
        {"outside",
         [](GameObject& root, PanelSlots<TinyPanel>& s) {
             s.slot(root.parent()->createChild("stray"), &TinyPanel::title, "stray");
         },
         "TinyPanel: child -1 (stray) is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::resetErrorCount();
        World w;
        GameObject& root = buildTiny(w.create("Canvas"), c.change);
        w.start();
        const auto& panel = *root.getComponent<TinyPanel>();
        ASSERT_EQ(panel.binder().errors().size(), 1u);
        EXPECT_EQ(panel.binder().errors()[0], c.line);
        EXPECT_EQ(Log::errorCount(), 1);
        // Every field holds a widget, and the panel still wires its buttons.
        EXPECT_NE(panel.title, nullptr);
        EXPECT_NE(panel.ok_text, nullptr);
        EXPECT_EQ(panel.ok->listenerCount(), 1u);
    }
}

TEST_F(BoundPanelTest, APanelMadeWithoutADeclarationBindsAndWiresNothing) {
    World w;
    GameObject& root = w.create("TinyPanel");
    auto& panel = root.addComponent<TinyPanel>();
    w.start();
    panel.askAgain();
    EXPECT_FALSE(panel.binder().bound());
    EXPECT_EQ(panel.binds, 0);
    EXPECT_EQ(panel.wires, 0);
}
