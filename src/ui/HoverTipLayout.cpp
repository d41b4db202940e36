/*
 * Builds the tooltip as one plate with a stretched label and hands its parts to HoverTip, which
 * sizes, places and shows it.
 */
#include "ui/HoverTipLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/HoverTip.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

GameObject& HoverTipLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("HoverTip");
    auto& rt = root.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    // HoverTip::update() replaces the width to suit each text; the height stays 44.
    rt.sizeDelta = {300, 44};
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::withAlpha(UiSkin::kTitleBar, 0.96f), 10, false);
    PanelSlots<HoverTip> s(root);
    s.slot(root, &HoverTip::group_, "group_");
    s.slot(root, &HoverTip::rect_, "rect_");
    GameObject& text = s.slot(UiSkin::stretched(root, "tipText", 8, 2, 8, 2), &HoverTip::tipText);
    // HoverTip::update() measures the text at size 22 too, so changing one alone would give the
    // plate a wrong width.
    Label& l = UiSkin::label(text, "", 22, UiSkin::kText);
    l.wrap = false;
    l.shrinkToFit = true;
    root.addComponent<HoverTip>(std::move(s));
    return root;
}
