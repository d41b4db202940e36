/*
 * Builds the offline earnings panel from top to bottom: title bar, a short line, an inset box for
 * the offer, the time away, and two buttons at the foot. Each widget is tied to a panel member as
 * it is made. Captions other than the badge's start empty, since the panel writes them in the
 * current language when it renders.
 */
#include "rewards/panels/OfflinePanelLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/OfflinePanel.h"
#include "rewards/panels/RewardLook.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{700, 480};
// Anchor at the top middle; offsets used with it are negative because they run down from the top
// edge.
constexpr glm::vec2 kTop{0.5f, 1};
}  // namespace

GameObject& OfflinePanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "OfflinePanel", kPanelSize);

    using P = OfflinePanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 72, "");
    s.slot(*up.child(0), &P::up_title);
    s.slot(*up.child(1), &P::up_closeButton, "up_closeButton");
    s.slot(UiSkin::text(root, "nowText", kTop, {0, -90}, {kPanelSize.x - 200, 44}, "", 28, UiSkin::kTextSoft),
           &P::nowText)
        .getComponent<Label>()
        ->wrap = false;

    // The offer: amounts and item names, wrapped inside an inset box.
    GameObject& desc =
        UiSkin::box(root, "descLabel", kTop, {0, -146}, {kPanelSize.x - 60, 180}, UiSkin::kInset, 16, false);
    // The box covers 146 to 326 below the top edge, which leaves 8 before the time-away line at
    // 334.
    s.slot(desc, &P::descLabel);
    Label& l = UiSkin::label(desc, "", 24, UiSkin::kText);
    l.wrap = true;

    // The two buttons sit at -150 and 150; with a width of 250 each, a gap of 50 stays between
    // them.
    GameObject& collect = s.slot(
        UiSkin::button(root, "button", {0.5f, 0}, {-150, 28}, {250, 68}, UiSkin::kGreen, "", 28), &P::button);
    s.slot(*collect.child(0), &P::button_text);
    GameObject& ad =
        s.slot(UiSkin::button(root, "adButton", {0.5f, 0}, {150, 28}, {250, 68}, UiSkin::kBlue, "", 28),
               &P::adButton);
    s.slot(*ad.child(0), &P::adButton_text);
    s.slot(RewardLook::vipBadge(root, "VipText", {1, 1}, {-24, -92}, "VIP x2"), &P::VipText);
    // How long the player was away, and the cap when it applied.
    s.slot(
         UiSkin::text(root, "awayText", kTop, {0, -334}, {kPanelSize.x - 60, 34}, "", 22, UiSkin::kTextSoft),
         &P::awayText)
        .getComponent<Label>()
        ->wrap = false;

    // Must be on the root by the time the panel wires itself: the panel looks it up there and
    // shows and hides itself through it.
    root.addComponent<OpenUI>();
    root.addComponent<OfflinePanel>(std::move(s));
    return root;
}
