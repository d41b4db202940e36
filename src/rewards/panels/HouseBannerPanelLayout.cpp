/*
 * Creates a full-canvas root holding one 480 by 30 strip with a badge and a text line, both left
 * empty for the panel to fill. Widgets are recorded as slots while they are built, and the panel
 * component comes last because it takes the finished slots over by move.
 */
#include "rewards/panels/HouseBannerPanelLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/HouseBannerPanel.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

GameObject& HouseBannerPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("HouseBannerPanel");
    root.addComponent<RectTransform>().stretch();
    auto& group = root.addComponent<CanvasGroup>();
    group.blocksRaycasts = true;

    using P = HouseBannerPanel;
    PanelSlots<P> s(root);
    GameObject& strip =
        UiSkin::box(root, "strip", {0.5f, 1}, {0, -86}, {480, 30}, {0.10f, 0.09f, 0.22f, 0.92f}, 8, true);
    s.slot(strip, &P::strip);
    // The strip fills two slots: the object itself, and its RectTransform, which showAt moves.
    s.slot(strip, &P::stripRect_);
    GameObject& badge =
        UiSkin::text(strip, "strip_badge", {0, 0.5f}, {4, 0}, {44, 22}, "", 15, {0.1f, 0.05f, 0, 1});
    UiSkin::image(badge, {1.0f, 0.78f, 0.25f, 1}, 5, false);
    s.slot(badge, &P::strip_badge);
    badge.getComponent<Label>()->wrap = false;
    // The text starts at 56, 8 past the badge's end at 4 + 44 = 48.
    auto& text = *UiSkin::text(strip, "strip_text", {0, 0.5f}, {56, 0}, {416, 26}, "", 17, UiSkin::kText)
                      .getComponent<Label>();
    s.slot(text.gameObject(), &P::strip_text);
    text.wrap = false;
    text.align = Label::Align::Left;

    root.addComponent<HouseBannerPanel>(std::move(s));
    return root;
}
