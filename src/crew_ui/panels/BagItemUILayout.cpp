#include "crew_ui/panels/BagItemUILayout.h"

#include "crew_ui/panels/BagItemUI.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

GameObject& BagItemUILayout::build(GameObject& parent) {
    GameObject& cell = UiSkin::node(parent, "BagItemUI", {0.5f, 0.5f}, {0, 0}, kCellSize);
    cell.addComponent<UIButton>("BagItemUI");

    // The background takes the selection colour; taps fall through to the cell's button.
    using P = BagItemUI;
    PanelSlots<P> s(cell);
    GameObject& bg = s.slot(UiSkin::stretched(cell, "bgImage"), &P::bgImage);
    UiSkin::image(bg, UiSkin::kBox, 14, false);

    // The picture in the upper part, the name along the bottom.
    GameObject& pic = s.slot(UiSkin::stretched(cell, "rawImage", 16, 52, 16, 8), &P::rawImage);
    UiSkin::image(pic, {1, 1, 1, 1}, 10, false);

    GameObject& count = s.slot(UiSkin::stretched(cell, "countText", 8, 52, 10, 8), &P::countText);
    Label& c = UiSkin::label(count, "", 22, UiSkin::kGold);
    c.align = Label::Align::Right;
    c.valign = Label::VAlign::Bottom;
    c.wrap = false;

    GameObject& name = s.slot(cell.createChild("itemNameText"), &P::itemNameText);
    auto& nrt = name.addComponent<RectTransform>();
    nrt.anchorMin = {0, 0};
    nrt.anchorMax = {1, 0};
    nrt.pivot = {0.5f, 0};
    nrt.anchoredPosition = {0, 4};
    nrt.sizeDelta = {-8, 46};
    Label& n = UiSkin::label(name, "", 17, UiSkin::kText);
    n.wrap = true;  // a long name takes a second line

    cell.addComponent<BagItemUI>(std::move(s));
    return cell;
}
