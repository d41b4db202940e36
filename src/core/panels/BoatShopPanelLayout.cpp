/*
 * Assembles the floor shop's widget tree with empty texts, which BoatShopPanel fills in when it
 * renders. PanelSlots collects which widget belongs to which panel field and is moved into the
 * panel's constructor at the end. Children must be created in the order the panel's header lists
 * them.
 */
#include "core/panels/BoatShopPanelLayout.h"

#include "core/panels/BoatShopPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{620, 400};
}  // namespace

GameObject& BoatShopPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("BoatShopPanel");
    auto& rt = root.addComponent<RectTransform>();
    rt.sizeDelta = kPanelSize;
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 24);

    PanelSlots<BoatShopPanel> s(root);
    GameObject& up = UiSkin::titleBar(root, 72, "");
    s.slot(*up.child(0), &BoatShopPanel::up_title);
    s.slot(
        UiSkin::text(root, "descLabel", {0.5f, 1}, {0, -110}, {kPanelSize.x - 60, 60}, "", 32, UiSkin::kText),
        &BoatShopPanel::descLabel);
    GameObject& cost = UiSkin::text(root, "descLabel1", {0.5f, 1}, {0, -190}, {kPanelSize.x - 60, 80}, "", 24,
                                    UiSkin::kTextSoft);
    s.slot(cost, &BoatShopPanel::descLabel1);
    // Three amounts share this one text, so it may break into a second line inside its 80 units of
    // height.
    cost.getComponent<Label>()->wrap = true;
    GameObject& buy =
        s.slot(UiSkin::button(root, "buyButton", {0.5f, 0}, {0, 36}, {260, 72}, UiSkin::kGreen, "", 30),
               &BoatShopPanel::buyButton);
    s.slot(*buy.child(0), &BoatShopPanel::buyButton_text);

    // Added before the panel, whose onBind() looks it up on this same object and logs an error
    // when it is absent.
    root.addComponent<OpenUI>();
    root.addComponent<BoatShopPanel>(std::move(s));
    return root;
}
