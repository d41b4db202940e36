/*
 * Creates the widgets of a recruitment panel in code and returns the root object. Positions are
 * worked out from the card size and the panel size, so the cards, the info box beside them and the
 * priced buttons below shift together when either changes. The two components go onto the root
 * last, when the whole tree of children exists.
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
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize = UiSkin::kRoom;
constexpr glm::vec2 kCardSize{170, 250};
constexpr float kCardTop = -80;

// Hands back the Label so the caller can set wrapping and vertical alignment, which are not
// parameters here. UiSkin::text must put a Label on the object it returns, since it is
// dereferenced at once.
Label& textIn(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              float fontSize, Color color, Label::Align align) {
    GameObject& obj = UiSkin::text(parent, name, anchor, pos, size, "", fontSize, color);
    Label& l = *obj.getComponent<Label>();
    l.align = align;
    return l;
}

// k counts from 1 and is part of each child's name, as in "h1_nameText". Card 1 stands at x = 20,
// card 2 at 204 and card 3 at 388.
void card(GameObject& root, int k) {
    const std::string h = "h" + std::to_string(k) + "_";
    GameObject& c = UiSkin::box(root, h + "bgButton", {0, 1}, {20 + (k - 1) * (kCardSize.x + 14), kCardTop},
                                kCardSize, UiSkin::kBox, 16);
    c.addComponent<UIButton>(h + "bgButton");
    // The parts stack down from the card's top: picture 10 to 140, name 144 to 200, level 204 to
    // 240, within a height of 250.
    UiSkin::box(c, h + "bgImage_image", {0.5f, 1}, {0, -10}, {130, 130}, {1, 1, 1, 1}, 12, false);
    Label& name = textIn(c, h + "nameText", {0.5f, 1}, {0, -144}, {kCardSize.x - 16, 56}, 22, UiSkin::kText,
                         Label::Align::Center);
    name.wrap = true;  // a long name takes a second line
    Label& lv = textIn(c, h + "lvText", {0.5f, 1}, {0, -204}, {kCardSize.x - 16, 36}, 22, UiSkin::kTitleText,
                       Label::Align::Center);
    lv.wrap = false;
}
}  // namespace

GameObject& HeroZhaomPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "HeroZhaomPanel", kPanelSize);
    UiSkin::titleBar(root, 64, "");

    for (int k = 1; k <= 3; ++k) card(root, k);

    // The chosen candidate: its description over its two stat columns.
    const float infoX = 20 + 3 * (kCardSize.x + 14) + 8;
    // infoX is 20 + 3 * 184 + 8 = 580, just past the last card's right edge at 558.
    const float infoW = kPanelSize.x - infoX - 20;
    GameObject& info = UiSkin::box(root, "info", {0, 1}, {infoX, kCardTop}, {infoW, kPanelSize.y + kCardTop - 20}, UiSkin::kInset, 16);
    Label& desc = textIn(info, "descLabel", {0, 1}, {16, -12}, {infoW - 32, 150}, 20, UiSkin::kTextSoft,
                         Label::Align::Left);
    desc.valign = Label::VAlign::Top;
    // 44 is two side margins of 16 and the gap of 12 between the columns.
    const float colW = (infoW - 44) / 2;
    for (int i = 0; i < 2; ++i) {
        Label& l = textIn(info, i == 0 ? "attrLeftLabel" : "attrRightLabel", {0, 1},
                          {16 + i * (colW + 12), -176}, {colW, 130}, 21, UiSkin::kText, Label::Align::Left);
        l.valign = Label::VAlign::Top;
        l.wrap = false;
    }

    // Prices over their buttons, under the cards.
    const float half = (3 * kCardSize.x + 2 * 14) / 2;
    // Each pair gets half the cards' width, (510 + 28) / 2 = 269, so the second pair starts at x =
    // 289.
    auto priced = [&](const std::string& desc, const std::string& button, float x, Color color) {
        Label& l = textIn(root, desc, {0, 0}, {x, 82}, {half - 20, 36}, 22, UiSkin::kGold, Label::Align::Center);
        l.wrap = false;
        UiSkin::button(root, button, {0, 0}, {x + 20, 20}, {half - 60, 56}, color, "", 26);
    };
    priced("refreshDesc", "refreshButton", 20, UiSkin::kBlue);
    // buyDesc comes before buyButton among the children: the panel binds them in that order.
    priced("buyDesc", "buyButton", 20 + half, UiSkin::kGreen);

    root.addComponent<OpenUI>();
    root.addComponent<HeroZhaomPanel>();
    return root;
}
