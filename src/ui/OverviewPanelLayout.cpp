/*
 * Makes the overview's object tree and declares, child by child, which field of OverviewPanel each
 * widget fills. The title box comes first and the floor bands after it, and PanelSlots records
 * each child's position as it is declared. The finished declaration is then moved into the panel
 * component, so every slot has to be declared before that.
 */
#include "ui/OverviewPanelLayout.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/OverviewPanel.h"
#include "ui/PanelSlots.h"
#include "platform/Button.h"
#include "ui/UiSkin.h"

GameObject& OverviewPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("OverviewPanel");
    // The whole reference layout: the bands are placed on it where the scene draws the floors.
    auto& rt = root.addComponent<RectTransform>();
    rt.sizeDelta = {1280, 720};
    root.addComponent<CanvasGroup>();
    using P = OverviewPanel;
    PanelSlots<P> s(root);

    // A slim title over the top floor, with its close button.
    GameObject& up = UiSkin::box(root, "up", {0, 1}, {108, -82}, {280, 46}, UiSkin::withAlpha(UiSkin::kTitleBar, 0.92f), 23, true);
    auto* title = UiSkin::text(up, "up_title", {0, 0.5f}, {16, 0}, {214, 40}, "", 26, UiSkin::kTitleText)
                      .getComponent<Label>();
    title->wrap = false;
    title->shrinkToFit = true;
    s.slot(title->gameObject(), &P::up_title);
    // The object keeps the name CloseButton because OpenUI looks for it at "up/CloseButton"; the
    // field is named apart since the two differ.
    s.slot(UiSkin::button(up, "CloseButton", {1, 0.5f}, {-5, 0}, {36, 36}, UiSkin::kRed, "×", 24),
           &P::up_closeButton, "up_closeButton");

    for (int k = 0; k < OverviewPanel::kFloors; ++k) {
        const std::string name = "overviewFloor" + std::to_string(k);
        const auto at = static_cast<std::size_t>(k);
        // The widget type is spelled out because it cannot be deduced from a lambda. The fill has
        // alpha 0, so the scene's floor shows through, and the size is a placeholder until
        // placeBands sets it.
        GameObject& band = s.slot<Button>(
            UiSkin::button(root, name, {0, 0}, {0, 0}, {100, 60}, {1, 1, 1, 0.0f}, "", 24),
            [at](P& p, Button* b) { p.floorBand[at] = b; });
        auto* br = band.getComponent<RectTransform>();
        // Anchors and pivot share the bottom-left corner, the origin bandOf's rectangles use.
        br->anchorMin = br->anchorMax = br->pivot = {0, 0};
        band.getComponent<Image>()->cornerRadius = 12;
        GameObject& cap = s.slot<Label>(*band.child(0), [at](P& p, Label* l) { p.floorBand_text[at] = l; },
                                        name + "_text");
        auto* cr = cap.getComponent<RectTransform>();
        // Stretched over the band's full height and 60 wide, starting 64 left of its edge: it
        // spans -64 to -4, which leaves a gap of 4.
        cr->anchorMin = {0, 0};
        cr->anchorMax = {0, 1};
        cr->pivot = {0, 0.5f};
        cr->anchoredPosition = {-64, 0};
        cr->sizeDelta = {60, 0};
        auto* l = cap.getComponent<Label>();
        l->color = UiSkin::kTitleText;
        l->wrap = false;
    }

    auto& open = root.addComponent<OpenUI>();
    (void)open;
    // Added after OpenUI, so that onBind finds that component on the root. The slots are moved
    // away here and s must not be used afterwards.
    root.addComponent<OverviewPanel>(std::move(s));
    return root;
}
