#include "machines/panels/BuildItemLayout.h"

#include "machines/panels/BuildItem.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiSkin.h"

namespace {
Label& leftText(GameObject& row, const char* name, glm::vec2 pos, glm::vec2 size, float fontSize, Color c) {
    Label& l = *UiSkin::text(row, name, {0, 1}, pos, size, "", fontSize, c).getComponent<Label>();
    l.align = Label::Align::Left;
    l.wrap = false;
    return l;
}
}  // namespace

GameObject& BuildItemLayout::build(GameObject& parent) {
    GameObject& row = parent.createChild("BuildItem");
    auto& rt = row.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.sizeDelta = {kWidth, kHeight};
    UiSkin::image(row, UiSkin::kBox, 14, false);

    // The picture on a dark plate.
    GameObject& png = UiSkin::box(row, "pngImage", {0, 1}, {10, -10}, {92, 92}, {1, 1, 1, 1}, 10, false);
    png.getComponent<Image>()->color = {1, 1, 1, 1};
    leftText(row, "nameText", {112, -8}, {254, 30}, 22, UiSkin::kTitleText);
    Label& desc = leftText(row, "descText", {112, -40}, {254, 62}, 13, UiSkin::kTextSoft);
    desc.wrap = true;
    desc.valign = Label::VAlign::Top;

    leftText(row, "successText", {10, -108}, {150, 24}, 16, UiSkin::kText);
    leftText(row, "haveText", {166, -108}, {86, 24}, 16, UiSkin::kText);
    UiSkin::box(row, "goldImage", {0, 1}, {258, -109}, {22, 22}, UiSkin::kGold, 11, false);
    leftText(row, "goldText", {284, -108}, {84, 24}, 17, UiSkin::kGold);
    UiSkin::box(row, "diamondImage", {0, 1}, {258, -109}, {22, 22}, UiSkin::kDiamond, 4, false);
    leftText(row, "diamondText", {284, -108}, {84, 24}, 17, UiSkin::kDiamond);

    UiSkin::button(row, "researchButton", {0, 0}, {10, 9}, {172, 40}, UiSkin::kBlue, "", 18);
    UiSkin::button(row, "buildButton", {1, 0}, {-10, 9}, {172, 40}, UiSkin::kGreen, "", 18);

    row.addComponent<BuildItem>();
    return row;
}
