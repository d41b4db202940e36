#include "rewards/panels/AchiItemLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/AchiItem.h"
#include "rewards/panels/RewardLook.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kLeft{0, 0.5f};
}  // namespace

GameObject& AchiItemLayout::build(GameObject& parent) {
    // One row of the list: 944 x 80 (the grid gives it its cell size).
    GameObject& row = parent.createChild("AchiItem");
    row.addComponent<RectTransform>().sizeDelta = {944, 80};
    UiSkin::image(row, UiSkin::kBox, 14, false);

    Label& desc = *UiSkin::text(row, "descText", kLeft, {18, 0}, {344, 72}, "", 22, UiSkin::kText)
                       .getComponent<Label>();
    desc.align = Label::Align::Left;

    RewardLook::diamondIcon(row, "priceImage", kLeft, {370, 0}, 40);
    Label& price = *UiSkin::text(row, "priceText", kLeft, {416, 0}, {56, 44}, "", 26, UiSkin::kDiamond)
                        .getComponent<Label>();
    price.align = Label::Align::Left;
    price.wrap = false;

    // The bar: its text (child 0), then the fill (child 1), which rises from the bottom edge across the
    // whole width; the fill is translucent so the text drawn under it stays readable.
    GameObject& bar = UiSkin::box(row, "barBgImage", kLeft, {478, 0}, {190, 44}, UiSkin::kInset, 10, false);
    Label& barText = UiSkin::label(UiSkin::stretched(bar, "barBgImage_text"), "", 22, UiSkin::kText);
    barText.wrap = false;
    UiSkin::box(bar, "barBgImage_foreImage", {0, 0}, {0, 0}, {190, 0}, UiSkin::withAlpha(UiSkin::kGreen, 0.38f),
                10, false);

    UiSkin::button(row, "getButton", kLeft, {680, 0}, {116, 56}, UiSkin::kGreen, "", 22);
    UiSkin::button(row, "aDButton", kLeft, {806, 0}, {126, 56}, UiSkin::kBlue, "", 21);

    row.addComponent<AchiItem>();
    return row;
}
