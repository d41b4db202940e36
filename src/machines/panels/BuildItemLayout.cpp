/*
 * Assembles the widgets of one build row with empty captions, then adds the BuildItem component
 * last, when all its children exist. Texts, picture and price icons are placed from the row's top
 * left corner, with y negative going down, while the two buttons hang from the bottom corners. The
 * row's size comes from kWidth and kHeight, which the panel's grid also uses for its cells.
 */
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
    GameObject& png = UiSkin::box(row, "pngImage", {0, 1}, {8, -10}, {64, 64}, {1, 1, 1, 1}, 10, false);
    png.getComponent<Image>()->color = {1, 1, 1, 1};
    leftText(row, "nameText", {80, -4}, {228, 26}, 20, UiSkin::kTitleText);
    // Turns wrapping back on, since leftText switches it off. The 50 px height ends at -80, where
    // the line with successText starts.
    Label& desc = leftText(row, "descText", {80, -30}, {230, 50}, 12.5f, UiSkin::kTextSoft);
    desc.wrap = true;
    desc.valign = Label::VAlign::Top;

    leftText(row, "successText", {8, -80}, {120, 20}, 14, UiSkin::kText);
    leftText(row, "haveText", {130, -80}, {68, 20}, 14, UiSkin::kText);
    // The gold and diamond prices share one spot (icon at 202, text at 224), so showing both at
    // once would draw one over the other.
    UiSkin::box(row, "goldImage", {0, 1}, {202, -81}, {18, 18}, UiSkin::kGold, 9, false);
    leftText(row, "goldText", {224, -80}, {84, 20}, 15, UiSkin::kGold);
    UiSkin::box(row, "diamondImage", {0, 1}, {202, -81}, {18, 18}, UiSkin::kDiamond, 4, false);
    leftText(row, "diamondText", {224, -80}, {84, 20}, 15, UiSkin::kDiamond);

    UiSkin::button(row, "researchButton", {0, 0}, {8, 6}, {146, 30}, UiSkin::kBlue, "", 15);
    // The two buttons fill the width exactly: 8 + 146 + 8 + 146 + 8 = 316.
    UiSkin::button(row, "buildButton", {1, 0}, {-8, 6}, {146, 30}, UiSkin::kGreen, "", 15);

    row.addComponent<BuildItem>();
    return row;
}
