#include "rewards/panels/AchiItemLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/AchiItem.h"
#include "rewards/panels/RewardLook.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kLeft{0, 0.5f};
}  // namespace

GameObject& AchiItemLayout::build(GameObject& parent) {
    // One row of the list: 944 x 80 (the grid gives it its cell size).
    GameObject& row = parent.createChild("AchiItem");
    row.addComponent<RectTransform>().sizeDelta = {944, 80};
    UiSkin::image(row, UiSkin::kBox, 14, false);

    using P = AchiItem;
    PanelSlots<P> s(row);
    Label& desc =
        *s.slot(UiSkin::text(row, "descText", kLeft, {18, 0}, {344, 72}, "", 22, UiSkin::kText), &P::descText)
             .getComponent<Label>();
    desc.align = Label::Align::Left;

    s.slot(RewardLook::diamondIcon(row, "priceImage", kLeft, {370, 0}, 40), &P::priceImage);
    Label& price =
        *s.slot(UiSkin::text(row, "priceText", kLeft, {416, 0}, {56, 44}, "", 26, UiSkin::kDiamond),
                &P::priceText)
             .getComponent<Label>();
    price.align = Label::Align::Left;
    price.wrap = false;

    // The bar: its text (child 0), then the fill (child 1), which rises from the bottom edge across the
    // whole width; the fill is translucent so the text drawn under it stays readable.
    GameObject& bar = UiSkin::box(row, "barBgImage", kLeft, {478, 0}, {190, 44}, UiSkin::kInset, 10, false);
    s.slot(bar, &P::barBgImage);
    s.slot(bar, &P::barRect_);
    GameObject& barTextObj = s.slot(UiSkin::stretched(bar, "barBgImage_text"), &P::barBgImage_text);
    Label& barText = UiSkin::label(barTextObj, "", 22, UiSkin::kText);
    barText.wrap = false;
    GameObject& fill = UiSkin::box(bar, "barBgImage_foreImage", {0, 0}, {0, 0}, {190, 0},
                                   UiSkin::withAlpha(UiSkin::kGreen, 0.38f), 10, false);
    s.slot(fill, &P::barBgImage_foreImage);
    s.slot(fill, &P::fillRect_);

    GameObject& get = s.slot(
        UiSkin::button(row, "getButton", kLeft, {680, 0}, {116, 56}, UiSkin::kGreen, "", 22), &P::getButton);
    s.slot(*get.child(0), &P::getButton_text);
    GameObject& ad = s.slot(
        UiSkin::button(row, "aDButton", kLeft, {806, 0}, {126, 56}, UiSkin::kBlue, "", 21), &P::aDButton);
    s.slot(*ad.child(0), &P::aDButton_text);

    row.addComponent<AchiItem>(std::move(s));
    return row;
}
