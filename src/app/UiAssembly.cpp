/*
 * Builds the interface's panels from one table and connects the main menu's buttons to them.
 * build() runs through the table first and wires afterwards, because the wiring looks up finished
 * panels by root name or through their static instance pointers. The menu's callbacks look up
 * their target again at each press, so they hold no pointer to a panel. keepMessageBoxOnTop() is
 * for later use, when something added to the canvas has ended up above the message box.
 */
#include "app/UiAssembly.h"

#include "core/panels/BoatShopPanel.h"
#include "core/panels/BoatShopPanelLayout.h"
#include "core/panels/DebugPanel.h"
#include "core/panels/DebugPanelLayout.h"
#include "core/panels/DebugerView.h"
#include "core/panels/DebugerViewLayout.h"
#include "core/panels/MoreSettingsPanel.h"
#include "core/panels/MoreSettingsPanelLayout.h"
#include "core/panels/SetttingUI.h"
#include "core/panels/SetttingUILayout.h"
#include "crew_ui/panels/BagItemUI.h"
#include "crew_ui/panels/BagItemUILayout.h"
#include "crew_ui/panels/BagPanel.h"
#include "crew_ui/panels/BagPanelLayout.h"
#include "crew_ui/panels/HeroItem.h"
#include "crew_ui/panels/HeroItemLayout.h"
#include "crew_ui/panels/HeroPanel.h"
#include "crew_ui/panels/HeroPanelLayout.h"
#include "crew_ui/panels/HeroZhaomPanel.h"
#include "crew_ui/panels/HeroZhaomPanelLayout.h"
#include "history/panels/StatsPanel.h"
#include "history/panels/StatsPanelLayout.h"
#include "machines/panels/BuildItem.h"
#include "machines/panels/BuildItemLayout.h"
#include "machines/panels/BuildPanel.h"
#include "machines/panels/BuildPanelLayout.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "machines/panels/PreviewBuildButtonsLayout.h"
#include "machines/panels/UpPanel.h"
#include "machines/panels/UpPanelLayout.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/UIButton.h"
#include "rewards/panels/AchiItem.h"
#include "rewards/panels/AchiItemLayout.h"
#include "rewards/panels/AchiPanel.h"
#include "rewards/panels/AchiPanelLayout.h"
#include "rewards/panels/AdPanel.h"
#include "rewards/panels/AdPanelLayout.h"
#include "rewards/panels/HouseAdPanel.h"
#include "rewards/panels/HouseAdPanelLayout.h"
#include "rewards/panels/HouseBannerPanel.h"
#include "rewards/panels/HouseBannerPanelLayout.h"
#include "rewards/panels/OfflinePanel.h"
#include "rewards/panels/OfflinePanelLayout.h"
#include "rewards/panels/ShopBagPanel.h"
#include "rewards/panels/ShopBagPanelLayout.h"
#include "rewards/panels/ShopManager.h"
#include "rewards/panels/ShopManagerLayout.h"
#include "rewards/panels/SignPanel.h"
#include "rewards/panels/SignPanelLayout.h"
#include "ui/GuideCard.h"
#include "ui/GuideCardLayout.h"
#include "ui/HoverTip.h"
#include "ui/OverviewPanel.h"
#include "ui/OverviewPanelLayout.h"
#include "ui/HoverTipLayout.h"
#include "ui/MainMenuLayout.h"
#include "ui/MainMenuPanel.h"
#include "ui/MsgBoxLayout.h"
#include "ui/MsgBoxUI.h"

// The table is made on the first call and then shared, so the returned reference stays valid for
// the rest of the run. The names matter beyond the table: build() and keepMessageBoxOnTop() find
// SetttingUI, MainMenuPanel and MsgBoxUI by these strings, so a renamed root must be changed there
// too. An entry's place decides its first drawing order, so a new panel goes before MsgBoxUI.
const std::vector<UiAssembly::Entry>& UiAssembly::panels() {
    // In the first drawing order: the menu layer at the bottom, the message box on top of everything. A
    // panel that begins to show moves over the panels then on screen (OpenUI), so the last shown is on top.
    static const std::vector<Entry> table = {
        entry<MainMenuPanel>("MainMenuPanel", &MainMenuLayout::build),
        entry<HouseBannerPanel>("HouseBannerPanel", &HouseBannerPanelLayout::build),
        entry<AdPanel>("AdPanel", &AdPanelLayout::build),
        entry<SetttingUI>("SetttingUI", &SetttingUILayout::build),
        entry<MoreSettingsPanel>("MoreSettingsPanel", &MoreSettingsPanelLayout::build),
        entry<BuildPanel>("BuildPanel", &BuildPanelLayout::build),
        entry<BuildItem>("BuildItem", &BuildItemLayout::build, true),
        entry<UpPanel>("UpPanel", &UpPanelLayout::build),
        entry<PreviewBuildButtons>("PreviewBuildButtons", &PreviewBuildButtonsLayout::build),
        entry<BoatShopPanel>("BoatShopPanel", &BoatShopPanelLayout::build),
        entry<AchiPanel>("AchiPanel", &AchiPanelLayout::build),
        entry<AchiItem>("AchiItem", &AchiItemLayout::build, true),
        entry<SignPanel>("SignPanel", &SignPanelLayout::build),
        entry<OfflinePanel>("OfflinePanel", &OfflinePanelLayout::build),
        entry<HeroZhaomPanel>("HeroZhaomPanel", &HeroZhaomPanelLayout::build),
        entry<HeroPanel>("HeroPanel", &HeroPanelLayout::build),
        entry<BagPanel>("BagPanel", &BagPanelLayout::build),
        entry<HeroItem>("HeroItem", &HeroItemLayout::build, true),
        entry<BagItemUI>("BagItemUI", &BagItemUILayout::build, true),
        entry<ShopManager>("ShopManager", &ShopManagerLayout::build),
        entry<ShopBagPanel>("ShopBagPanel", &ShopBagPanelLayout::build),
        entry<HouseAdPanel>("HouseAdPanel", &HouseAdPanelLayout::build),
        entry<DebugerView>("DebugerView", &DebugerViewLayout::build),
        entry<DebugPanel>("DebugPanel", &DebugPanelLayout::build),
        entry<OverviewPanel>("OverviewPanel", &OverviewPanelLayout::build),
        entry<GuideCard>("GuideCard", &GuideCardLayout::build),
        entry<StatsPanel>("StatsPanel", &StatsPanelLayout::build),
        entry<HoverTip>("HoverTip", &HoverTipLayout::build),
        entry<MsgBoxUI>("MsgBoxUI", &MsgBoxLayout::build),
    };
    return table;
}

// Meant for a canvas that does not hold these panels yet: nothing here checks for existing ones,
// so a second call would build them all again.
void UiAssembly::build(World& world, GameObject& canvasRoot) {
    // A mismatch is only logged; the panels are still built on the canvas given.
    if (canvasRoot.world() != &world) Log::error("UiAssembly: the canvas is not in this world");
    // Rows are passed over but keep their place in the table. Of its 29 entries four are rows
    // (BuildItem, AchiItem, HeroItem and BagItemUI), so 25 panels are built.
    for (const Entry& e : panels())
        if (!e.row) e.build(canvasRoot);
    // The second settings page is reached from the settings panel.
    if (GameObject* settings = canvasRoot.find("SetttingUI")) MoreSettingsPanel::addOpenButton(*settings);

    // What the menu buttons that the menu itself does not wire open.
    if (MainMenuPanel* menu = MainMenuPanel::instance) {
        // The name must match what the menu knows its button by. The lambda captures nothing and
        // asks for the panel when pressed, so a press does nothing while that panel has no
        // instance.
        menu->bindMenuButton("settingButton", [] {
            if (SetttingUI* settings = SetttingUI::instance) settings->open();
        });
        menu->bindMenuButton("buildButton", [] {
            if (BuildPanel* build = BuildPanel::instance) build->open();
        });
        // The boat shop and the recruit panel are reached through function members of the menu,
        // not through a button name; the menu decides when to call them.
        menu->openBoatShop = [] {
            if (BoatShopPanel* shop = BoatShopPanel::instance) shop->open();
        };
        menu->bindMenuButton("achiButton", [] {
            if (AchiPanel* achi = AchiPanel::instance) achi->open();
        });
        menu->openRecruit = [] {
            if (HeroZhaomPanel* recruit = HeroZhaomPanel::instance) recruit->open();
        };
        // The hero and bag buttons call openOnly(), while the other buttons bound here call
        // open(). Keep the difference when adding or copying a binding.
        menu->bindMenuButton("heroButton", [] {
            if (HeroPanel* roster = HeroPanel::instance) roster->openOnly();
        });
        menu->bindMenuButton("bagButton", [] {
            if (BagPanel* bag = BagPanel::instance) bag->openOnly();
        });
        menu->bindMenuButton("shopButton", [] {
            if (ShopManager* shop = ShopManager::instance) shop->open();
        });
    }
    // The ship's log: a button of its own under the ship and recruit buttons.
    if (GameObject* menuRoot = canvasRoot.find("MainMenuPanel")) {
        // The button is added under the menu's root, so this has to follow the loop that builds
        // the menu. It is wired only if the layout gave its root object a UIButton; otherwise it
        // is left without an action.
        GameObject& stats = StatsPanelLayout::buildMenuButton(*menuRoot);
        if (UIButton* b = stats.getComponent<UIButton>()) StatsPanel::wireMenuButton(b->button);
    }
}

// Safe to repeat: when the box is already the last child, nothing is moved.
void UiAssembly::keepMessageBoxOnTop(GameObject& canvasRoot) {
    // Later siblings are drawn on top: out to the world's roots and back in as the canvas's last child.
    GameObject* box = canvasRoot.find("MsgBoxUI");
    // The null test comes first, so a canvas without a box never gets as far as asking for its
    // last child, which would be index -1 on an empty one.
    if (!box || canvasRoot.child(canvasRoot.childCount() - 1) == box) return;
    // Detaching first takes the box out of its old place, so attaching it again puts it at the
    // end: children MsgBoxUI, A, B become A, B, MsgBoxUI. The others keep their order among
    // themselves.
    box->setParent(nullptr, false);
    box->setParent(&canvasRoot, false);
}
