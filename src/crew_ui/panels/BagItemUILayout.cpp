#include "crew_ui/panels/BagItemUILayout.h"

#include "crew_ui/panels/BagItemUI.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/UiSkin.h"

GameObject& BagItemUILayout::build(GameObject& parent) {
    GameObject& cell = UiSkin::node(parent, "BagItemUI", {0.5f, 0.5f}, {0, 0}, kCellSize);
    cell.addComponent<UIButton>("BagItemUI");

    // The background takes the selection colour; taps fall through to the cell's button.
    GameObject& bg = UiSkin::stretched(cell, "bgImage");
    UiSkin::image(bg, UiSkin::kBox, 14, false);

    // The picture in the upper part, the name along the bottom.
    GameObject& pic = UiSkin::stretched(cell, "rawImage", 16, 52, 16, 8);
    UiSkin::image(pic, {1, 1, 1, 1}, 10, false);

    GameObject& count = UiSkin::stretched(cell, "countText", 8, 52, 10, 8);
    Label& c = UiSkin::label(count, "", 22, UiSkin::kGold);
    c.align = Label::Align::Right;
    c.valign = Label::VAlign::Bottom;
    c.wrap = false;

    GameObject& name = cell.createChild("itemNameText");
    auto& nrt = name.addComponent<RectTransform>();
    nrt.anchorMin = {0, 0};
    nrt.anchorMax = {1, 0};
    nrt.pivot = {0.5f, 0};
    nrt.anchoredPosition = {0, 4};
    nrt.sizeDelta = {-8, 46};
    Label& n = UiSkin::label(name, "", 17, UiSkin::kText);
    n.wrap = true;  // a long name takes a second line

    cell.addComponent<BagItemUI>();
    return cell;
}
