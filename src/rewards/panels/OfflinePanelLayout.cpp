#include "rewards/panels/OfflinePanelLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/OfflinePanel.h"
#include "rewards/panels/RewardLook.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{700, 480};
constexpr glm::vec2 kTop{0.5f, 1};
}  // namespace

GameObject& OfflinePanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "OfflinePanel", kPanelSize);

    UiSkin::titleBar(root, 72, "");
    UiSkin::text(root, "nowText", kTop, {0, -90}, {kPanelSize.x - 200, 44}, "", 28, UiSkin::kTextSoft)
        .getComponent<Label>()
        ->wrap = false;

    // The offer: amounts and item names, wrapped inside an inset box.
    GameObject& desc = UiSkin::box(root, "descLabel", kTop, {0, -146}, {kPanelSize.x - 60, 180},
                                   UiSkin::kInset, 16, false);
    Label& l = UiSkin::label(desc, "", 24, UiSkin::kText);
    l.wrap = true;

    UiSkin::button(root, "button", {0.5f, 0}, {-150, 28}, {250, 68}, UiSkin::kGreen, "", 28);
    UiSkin::button(root, "adButton", {0.5f, 0}, {150, 28}, {250, 68}, UiSkin::kBlue, "", 28);
    RewardLook::vipBadge(root, "VipText", {1, 1}, {-24, -92}, "VIP x2");
    // How long the player was away, and the cap when it applied.
    UiSkin::text(root, "awayText", kTop, {0, -334}, {kPanelSize.x - 60, 34}, "", 22, UiSkin::kTextSoft)
        .getComponent<Label>()
        ->wrap = false;

    root.addComponent<OpenUI>();
    root.addComponent<OfflinePanel>();
    return root;
}
