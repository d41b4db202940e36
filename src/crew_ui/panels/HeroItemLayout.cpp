/*
 * Builds the objects of one roster row, records which object fills which HeroItem field, and adds
 * the HeroItem component last, handing it those records.
 */
#include "crew_ui/panels/HeroItemLayout.h"

#include "crew_ui/panels/HeroItem.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

GameObject& HeroItemLayout::build(GameObject& parent) {
    GameObject& row = UiSkin::node(parent, "HeroItem", {0.5f, 0.5f}, {0, 0}, kRowSize);
    // HeroItem::onBind looks for this button on the row and adds one itself only if it finds none.
    row.addComponent<UIButton>("HeroItem");
    using P = HeroItem;
    PanelSlots<P> s(row);
    GameObject& bg = s.slot(UiSkin::stretched(row, "bgImage"), &P::bgImage);
    UiSkin::image(bg, UiSkin::kBox, 14, false);
    s.slot(UiSkin::box(row, "rawImage", {0, 0.5f}, {10, 0}, {70, 70}, {1, 1, 1, 1}, 10, false), &P::rawImage);
    // The texts start at 92, 12 past the picture's right edge at 10 + 70, and end at 92 + 188 =
    // 280, 10 short of the row's 290.
    GameObject& lv = s.slot(
        UiSkin::text(row, "lvText", {0, 1}, {92, -6}, {188, 28}, "", 20, UiSkin::kTitleText), &P::lvText);
    GameObject& name = s.slot(
        UiSkin::text(row, "nameText", {0, 0}, {92, 4}, {188, 50}, "", 20, UiSkin::kText), &P::nameText);
    for (GameObject* o : {&lv, &name}) {
        Label* l = o->getComponent<Label>();
        l->align = Label::Align::Left;
        l->wrap = false;
    }
    // A long name takes a second line.
    name.getComponent<Label>()->wrap = true;
    row.addComponent<HeroItem>(std::move(s));
    return row;
}
