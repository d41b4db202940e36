/*
 * Builds the recruitment panel's object tree and records which object fills which HeroZhaomPanel
 * field. Three equal cards are placed first, the details box takes the width they leave, and two
 * pairs of price and button share the space under the cards. The component is added last and takes
 * over the records.
 */
#include "crew_ui/panels/HeroZhaomPanelLayout.h"

#include <string>

#include "crew_ui/panels/HeroZhaomPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize = UiSkin::kRoom;
constexpr glm::vec2 kCardSize{170, 250};
constexpr float kCardTop = -80;

Label& textIn(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              float fontSize, Color color, Label::Align align) {
    GameObject& obj = UiSkin::text(parent, name, anchor, pos, size, "", fontSize, color);
    Label& l = *obj.getComponent<Label>();
    l.align = align;
    return l;
}

// Builds card k, counted from 1, with its picture, name and level from top to bottom: 10 to 140,
// 144 to 200 and 204 to 240 of the card's 250.
void card(PanelSlots<HeroZhaomPanel>& s, GameObject& root, int k) {
    using P = HeroZhaomPanel;
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const std::string h = "h" + std::to_string(k) + "_";
    // Each card starts 170 + 14 = 184 after the one before: at 20, 204 and 388.
    GameObject& c = UiSkin::box(root, h + "bgButton", {0, 1}, {20 + (k - 1) * (kCardSize.x + 14), kCardTop},
                                kCardSize, UiSkin::kBox, 16);
    c.addComponent<UIButton>(h + "bgButton");
    // A member pointer cannot name one element of an array, so a setter stores the widget by
    // index; i is captured by value, so the setter can outlive this call.
    s.slot<Button>(c, [i](P& p, Button* w) { p.bgButton[i] = w; });
    // The same object fills two fields: its button takes the taps and its image shows the
    // selection colour.
    s.slot<Image>(c, [i](P& p, Image* w) { p.cardImage[i] = w; });
    GameObject& pic =
        UiSkin::box(c, h + "bgImage_image", {0.5f, 1}, {0, -10}, {130, 130}, {1, 1, 1, 1}, 12, false);
    s.slot<Image>(pic, [i](P& p, Image* w) { p.bgImage_image[i] = w; });
    Label& name = textIn(c, h + "nameText", {0.5f, 1}, {0, -144}, {kCardSize.x - 16, 56}, 22, UiSkin::kText,
                         Label::Align::Center);
    s.slot<Label>(name.gameObject(), [i](P& p, Label* w) { p.nameText[i] = w; });
    name.wrap = true;  // a long name takes a second line
    Label& lv = textIn(c, h + "lvText", {0.5f, 1}, {0, -204}, {kCardSize.x - 16, 36}, 22, UiSkin::kTitleText,
                       Label::Align::Center);
    s.slot<Label>(lv.gameObject(), [i](P& p, Label* w) { p.lvText[i] = w; });
    lv.wrap = false;
}
}  // namespace

GameObject& HeroZhaomPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "HeroZhaomPanel", kPanelSize);
    using P = HeroZhaomPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 64, "");
    s.slot(*up.child(0), &P::up_title);

    for (int k = 1; k <= 3; ++k) card(s, root, k);

    // The chosen candidate: its description over its two stat columns.
    const float infoX = 20 + 3 * (kCardSize.x + 14) + 8;
    // infoX is 20 + 3 * 184 + 8 = 580, so the box is the panel's width less 600.
    const float infoW = kPanelSize.x - infoX - 20;
    // kCardTop is negative, so the height is the panel's less 100: 80 above and 20 below.
    GameObject& info = UiSkin::box(root, "info", {0, 1}, {infoX, kCardTop}, {infoW, kPanelSize.y + kCardTop - 20}, UiSkin::kInset, 16);
    Label& desc = textIn(info, "descLabel", {0, 1}, {16, -12}, {infoW - 32, 150}, 20, UiSkin::kTextSoft,
                         Label::Align::Left);
    s.slot(desc.gameObject(), &P::descLabel);
    desc.valign = Label::VAlign::Top;
    // The 44 is 16 at each side and 12 between the columns.
    const float colW = (infoW - 44) / 2;
    for (int i = 0; i < 2; ++i) {
        Label& l = textIn(info, i == 0 ? "attrLeftLabel" : "attrRightLabel", {0, 1},
                          {16 + i * (colW + 12), -176}, {colW, 130}, 21, UiSkin::kText, Label::Align::Left);
        s.slot(l.gameObject(), i == 0 ? &P::attrLeftLabel : &P::attrRightLabel);
        l.valign = Label::VAlign::Top;
        l.wrap = false;
    }

    // Prices over their buttons, under the cards.
    const float half = (3 * kCardSize.x + 2 * 14) / 2;
    // Makes a price and, under it, its button. half is (510 + 28) / 2 = 269, so the first price
    // spans 20 to 269 and its button 40 to 249, both centred on 144.5; the second pair sits 269
    // further right.
    auto priced = [&](const std::string& desc, const std::string& button, float x, Color color,
                      Label* P::*descField, Button* P::*buttonField, Label* P::*captionField) {
        Label& l = textIn(root, desc, {0, 0}, {x, 82}, {half - 20, 36}, 22, UiSkin::kGold, Label::Align::Center);
        s.slot(l.gameObject(), descField);
        l.wrap = false;
        GameObject& b = s.slot(
            UiSkin::button(root, button, {0, 0}, {x + 20, 20}, {half - 60, 56}, color, "", 26), buttonField);
        s.slot(*b.child(0), captionField);
    };
    priced("refreshDesc", "refreshButton", 20, UiSkin::kBlue, &P::refreshDesc, &P::refreshButton,
           &P::refreshButton_text);
    // buyDesc comes before buyButton among the children.
    priced("buyDesc", "buyButton", 20 + half, UiSkin::kGreen, &P::buyDesc, &P::buyButton, &P::buyButton_text);

    root.addComponent<OpenUI>();
    root.addComponent<HeroZhaomPanel>(std::move(s));
    return root;
}
