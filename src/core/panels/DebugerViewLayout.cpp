/*
 * Assembles the frame-rate overlay: the root is background, fade group and button in one, and a
 * stretched label inside it carries the text.
 */
#include "core/panels/DebugerViewLayout.h"

#include "core/panels/DebugerView.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

GameObject& DebugerViewLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("DebugerView");
    auto& rt = root.addComponent<RectTransform>();
    // Anchor and pivot share the top left corner, so the position below reads as 146 to the right
    // and 84 down from it.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.anchoredPosition = {146, -84};
    rt.sizeDelta = {200, 120};
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::withAlpha(UiSkin::kInset, 0.7f), 10);
    root.addComponent<UIButton>("DebugerView");

    PanelSlots<DebugerView> s(root);
    // The root fills two fields of different types, so each slot is given its own name.
    s.slot(root, &DebugerView::showButton, "showButton");
    s.slot(root, &DebugerView::canvasGroup, "canvasGroup");
    GameObject& text = s.slot(UiSkin::stretched(root, "text", 10, 4, 10, 4), &DebugerView::text);
    // Placeholder with the overlay's headings, seen until the first update() that writes real
    // figures.
    Label& l = UiSkin::label(text, "debug \nfps:\ndps:\n", 18, {0.55f, 1.0f, 0.6f, 1});
    l.align = Label::Align::Left;
    l.valign = Label::VAlign::Top;
    l.wrap = false;

    root.addComponent<DebugerView>(std::move(s));
    return root;
}
