/*
 * Creates the objects of one 316 by 136 row and pairs each with the BuildItem field that is to
 * hold it, by way of a PanelSlots collection. That collection is moved into the BuildItem
 * component as the last step, so it has to be complete by then. Texts start out empty; only
 * position, size, colour and alignment are settled here.
 */
#include "machines/panels/BuildItemLayout.h"

#include "machines/panels/BuildItem.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelSlots.h"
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

    using P = BuildItem;
    PanelSlots<P> s(row);
    // The picture on a dark plate.
    GameObject& png = s.slot(
        UiSkin::box(row, "pngImage", {0, 1}, {8, -10}, {64, 64}, {1, 1, 1, 1}, 10, false), &P::pngImage);
    png.getComponent<Image>()->color = {1, 1, 1, 1};
    s.slot(leftText(row, "nameText", {80, -4}, {228, 26}, 20, UiSkin::kTitleText).gameObject(), &P::nameText);
    Label& desc = leftText(row, "descText", {80, -30}, {230, 50}, 12.5f, UiSkin::kTextSoft);
    s.slot(desc.gameObject(), &P::descText);
    // leftText turns wrapping off; the description is the one text here that may run over several
    // lines, in a box 50 high.
    desc.wrap = true;
    desc.valign = Label::VAlign::Top;

    s.slot(leftText(row, "successText", {8, -80}, {120, 20}, 14, UiSkin::kText).gameObject(),
           &P::successText);
    s.slot(leftText(row, "haveText", {130, -80}, {68, 20}, 14, UiSkin::kText).gameObject(), &P::haveText);
    s.slot(UiSkin::box(row, "goldImage", {0, 1}, {202, -81}, {18, 18}, UiSkin::kGold, 9, false),
           &P::goldImage);
    s.slot(leftText(row, "goldText", {224, -80}, {84, 20}, 15, UiSkin::kGold).gameObject(), &P::goldText);
    // Uses the same rectangles as the gold icon and text, {202, -81} and {224, -80}, so the two
    // prices overlap if both are visible.
    s.slot(UiSkin::box(row, "diamondImage", {0, 1}, {202, -81}, {18, 18}, UiSkin::kDiamond, 4, false),
           &P::diamondImage);
    s.slot(leftText(row, "diamondText", {224, -80}, {84, 20}, 15, UiSkin::kDiamond).gameObject(),
           &P::diamondText);

    // The two buttons sit in the bottom corners: 8 + 146 from the left and the same from the right
    // take 308 of the 316, leaving a gap of 8.
    GameObject& research =
        s.slot(UiSkin::button(row, "researchButton", {0, 0}, {8, 6}, {146, 30}, UiSkin::kBlue, "", 15),
               &P::researchButton);
    s.slot(*research.child(0), &P::researchButton_text);
    GameObject& build =
        s.slot(UiSkin::button(row, "buildButton", {1, 0}, {-8, 6}, {146, 30}, UiSkin::kGreen, "", 15),
               &P::buildButton);
    s.slot(*build.child(0), &P::buildButton_text);

    row.addComponent<BuildItem>(std::move(s));
    return row;
}
