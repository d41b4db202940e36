// The contract every panel keeps: each registered panel, built as the game builds it, binds every widget
// it declares to a widget of the right kind carrying the field's name, wires every button, and keeps its
// close button at "up/CloseButton". A panel is covered by being registered with UiAssembly, not by a list
// kept here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/UiAssembly.h"
#include "app/WorldAssembly.h"
#include "core/panels/BoatShopPanel.h"
#include "core/panels/MoreSettingsPanel.h"
#include "core/panels/SetttingUI.h"
#include "core/panels/SetttingUILayout.h"
#include "crew_ui/panels/BagPanel.h"
#include "crew_ui/panels/HeroPanel.h"
#include "crew_ui/panels/HeroZhaomPanel.h"
#include "machines/panels/BuildPanel.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "rewards/panels/AchiPanel.h"
#include "rewards/panels/ShopManager.h"
#include "ui/OpenUI.h"
#include "ui/PanelBinder.h"

namespace {
// Tests share one running game: startWorld builds it, frame and frames move it on, and canvas is
// the root that panels are looked up under.
class PanelContractTest : public GameFixture {
  protected:
    void startWorld() {
        std::string error;
        ASSERT_TRUE(world.build(clock, error)) << error;
        frame();
    }
    // The clock and the world advance by the same 0.02 s, so frames(40) is 0.8 s of game.
    void frame() {
        clock.advance(0.02);
        world.frame(0.02);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    GameObject& canvas() { return UiCanvas::instance->gameObject(); }
    WorldAssembly world;
};

// Climbs from obj itself to the top of its tree, so an object that is one of the roots counts as
// under it. Null obj or empty roots give false.
bool under(const GameObject* obj, const std::vector<GameObject*>& roots) {
    for (; obj; obj = obj->parent())
        for (const GameObject* r : roots)
            if (obj == r) return true;
    return false;
}

// Visits the parent before its children and reads childCount afresh each turn, so f must not add,
// remove or reorder children.
void walk(GameObject& obj, const std::function<void(GameObject&)>& f) {
    f(obj);
    for (int i = 0; i < obj.childCount(); ++i) walk(*obj.child(i), f);
}

// Everything wrong with one panel, one line each.
std::vector<std::string> breaches(const UiAssembly::Entry& e, GameObject& root) {
    std::vector<std::string> out;
    const PanelBinder* b = e.binder(root);
    // The two early returns give a single line, since slots, errors and listeners mean little
    // without a bound binder.
    if (!b) return {e.name + ": the root carries no " + e.name + " component"};
    if (!b->bound()) return {e.name + ": nothing was bound"};
    if (b->slots().empty()) out.push_back(e.name + ": declares no widgets");
    for (const std::string& err : b->errors()) out.push_back(err);
    walk(root, [&](GameObject& o) {
        const auto* ui = o.getComponent<UIButton>();
        // Buttons under a row template are let off the listener check.
        if (ui && ui->button.listenerCount() == 0 && !under(&o, b->rowTemplates()))
            out.push_back(e.name + ": button " + o.name() + " has no listener");
        if (o.name() == "CloseButton") {
            // Compares objects, not names: a second CloseButton deeper in the panel is reported
            // even when the one at up/CloseButton exists. A panel with no CloseButton at all
            // passes.
            GameObject* expected = root.findPath("up/CloseButton");
            if (&o != expected) out.push_back(e.name + ": a CloseButton is not at up/CloseButton");
            const OpenUI* openUi = root.getComponent<OpenUI>();
            if (openUi && ui && openUi->CloseButton != &ui->button)
                out.push_back(e.name + ": the show-and-hide behaviour does not wire up/CloseButton");
        }
    });
    return out;
}
}  // namespace

TEST_F(PanelContractTest, EveryRegisteredPanelBindsWiresAndNamesItsWidgets) {
    startWorld();
    // Row layouts are built beside the panels, as the panels build their rows.
    for (const UiAssembly::Entry& e : UiAssembly::panels())
        if (e.row) e.build(canvas());
    frame();
    // Keeps the loop below from passing without checking anything, should the registry come up
    // empty.
    ASSERT_GE(UiAssembly::panels().size(), 3u);
    for (const UiAssembly::Entry& e : UiAssembly::panels()) {
        SCOPED_TRACE(e.name);
        GameObject* root = canvas().find(e.name);
        ASSERT_NE(root, nullptr) << e.name << " is registered but not on the canvas under its class name";
        // ADD_FAILURE does not stop the test, so one run lists the breaches of every panel
        // reached; only a panel absent from the canvas ends it.
        for (const std::string& line : breaches(e, *root)) ADD_FAILURE() << line;
    }
}

// Every button under a panel and how many listeners it holds.
std::map<const GameObject*, std::size_t> listeners(GameObject& root) {
    // Keyed by object, so two maps are equal only when the same buttons exist with the same
    // counts; a total could hide one button gaining what another lost.
    std::map<const GameObject*, std::size_t> out;
    walk(root, [&](GameObject& o) {
        if (const auto* ui = o.getComponent<UIButton>()) out[&o] = ui->button.listenerCount();
    });
    return out;
}

TEST_F(PanelContractTest, APanelOpenedClosedAndOpenedAgainKeepsOneSetOfListeners) {
    startWorld();
    struct Opening {
        const char* name;
        std::function<void()> open;
    };
    // Each lambda reads its panel's instance when called, so the table holds no panel pointers.
    const std::vector<Opening> openings = {
        {"SetttingUI", [] { SetttingUI::instance->open(); }},
        {"MoreSettingsPanel", [] { MoreSettingsPanel::instance->open(); }},
        {"BoatShopPanel", [] { BoatShopPanel::instance->open(); }},
        {"BuildPanel", [] { BuildPanel::instance->open(); }},
        {"AchiPanel", [] { AchiPanel::instance->open(); }},
        {"HeroZhaomPanel", [] { HeroZhaomPanel::instance->open(); }},
        {"HeroPanel", [] { HeroPanel::instance->openOnly(); }},
        {"BagPanel", [] { BagPanel::instance->openOnly(); }},
        {"ShopManager", [] { ShopManager::instance->open(); }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        GameObject* root = canvas().find(o.name);
        ASSERT_NE(root, nullptr);
        OpenUI* openUi = root->getComponent<OpenUI>();
        ASSERT_NE(openUi, nullptr);
        o.open();
        frames(40);
        ASSERT_TRUE(openUi->isShow);
        // Taken after the first opening, so listeners added by that opening belong to the baseline
        // and only a second set counts as a difference.
        const auto first = listeners(*root);
        openUi->Hide_alpha();
        // The fade-out has to end before the next open, because a show asked for during a fade-out
        // is lost.
        frames(40);
        ASSERT_FALSE(openUi->isShow);
        o.open();
        frames(40);
        ASSERT_TRUE(openUi->isShow);
        EXPECT_EQ(listeners(*root), first);
        openUi->Hide_alpha();
        frames(40);
    }

    // A switch wired twice would flip twice on one tap and seem dead.
    SetttingUI& settings = *SetttingUI::instance;
    // Both reads use the same default of 0, so a key not yet stored compares correctly. Flipped
    // twice, 0 would go to 1 and back to 0, equal to before.
    const int before = Host::store().getInt(SetttingUI::kMusicKey, 0);
    settings.open();
    frames(40);
    settings.panel1_musicButton->click();
    EXPECT_NE(Host::store().getInt(SetttingUI::kMusicKey, 0), before);
}

TEST_F(PanelContractTest, TwoSwappedChildrenFailWithThePanelAndFieldNames) {
    // The settings page's music label and music button change places before the panel binds.
    World w;
    GameObject& canvasObj = w.create("Canvas");
    GameObject& root = SetttingUILayout::build(canvasObj);
    // The page is the root's child 1, hence the "1/0" and "1/1" in the expected messages.
    GameObject& page = *root.child(1);
    std::vector<GameObject*> order;
    // The children are copied out first, as detaching them changes the list being read.
    for (int i = 0; i < page.childCount(); ++i) order.push_back(page.child(i));
    std::swap(order[0], order[1]);
    // All are detached, then attached again in the new order: label, button, rest becomes button,
    // label, rest.
    for (GameObject* c : order) c->setParent(nullptr, false);
    for (GameObject* c : order) c->setParent(&page, false);
    // Starting the world comes after the swap, so the binder meets the children already in the
    // wrong places.
    w.start();

    const UiAssembly::Entry* entry = nullptr;
    for (const UiAssembly::Entry& e : UiAssembly::panels())
        if (e.name == "SetttingUI") entry = &e;
    ASSERT_NE(entry, nullptr);
    const std::vector<std::string> found = breaches(*entry, root);
    // Looks for the text anywhere in a line, so other breaches may be present too.
    auto has = [&](const std::string& text) {
        for (const std::string& f : found)
            if (f.find(text) != std::string::npos) return true;
        return false;
    };
    // Widgets are matched by child position: place 1/0 is declared as the label but now holds the
    // button, and 1/1 the reverse, so each gives its own error.
    EXPECT_TRUE(has("SetttingUI: child 1/0 (panel1_musicLabel) is not a label"))
        << ::testing::PrintToString(found);
    EXPECT_TRUE(has("SetttingUI: child 1/1 (panel1_musicButton) is not a button"))
        << ::testing::PrintToString(found);
}
