/*
 * Lays out the machine panel from fixed offsets and pairs each text, button and picture with the
 * UpPanel field it fills. Offsets from the top are written as -kTitle minus a distance, so
 * changing the title height shifts that content but not the bottom buttons, which hang from the
 * lower edge. The finished slots go to UpPanel last, after the OpenUI it looks up on the same
 * object.
 */
#include "machines/panels/UpPanelLayout.h"

#include "machines/panels/UpPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{780, 480};
constexpr float kTitle = 64;

// Wrapping is left as the label has it; callers that need a single line turn it off themselves.
Label& leftText(GameObject& root, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                float fontSize, Color c) {
    Label& l = *UiSkin::text(root, name, anchor, pos, size, "", fontSize, c).getComponent<Label>();
    l.align = Label::Align::Left;
    l.valign = Label::VAlign::Top;
    return l;
}
}  // namespace

GameObject& UpPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "UpPanel", kPanelSize);
    using P = UpPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, kTitle, "");
    s.slot(*up.child(0), &P::up_title);
    s.slot(*up.child(1), &P::up_closeButton, "up_closeButton");

    GameObject& bg = UiSkin::box(root, "bgImage", {0, 1}, {30, -kTitle - 16}, {150, 150}, UiSkin::kInset, 16, false);
    GameObject& pic = UiSkin::stretched(bg, "bgImage_image", 8, 8, 8, 8);
    UiSkin::image(pic, {1, 1, 1, 1}, 8, false);
    s.slot(pic, &P::bgImage_image);

    Label& name = leftText(root, "nameText", {0, 1}, {200, -kTitle - 16}, {400, 40}, 30, UiSkin::kTitleText);
    s.slot(name.gameObject(), &P::nameText);
    name.wrap = false;
    // Replaces the helper's top alignment, so the name sits in the middle of its 40 high box.
    name.valign = Label::VAlign::Middle;
    Label& lv =
        *s.slot(UiSkin::text(root, "lvText", {1, 1}, {-30, -kTitle - 16}, {150, 40}, "", 28, UiSkin::kGold),
                &P::lvText)
             .getComponent<Label>();
    lv.align = Label::Align::Right;
    lv.wrap = false;
    s.slot(leftText(root, "descLabel", {0, 1}, {200, -kTitle - 62}, {550, 104}, 19, UiSkin::kTextSoft)
               .gameObject(),
           &P::descLabel);
    s.slot(
        leftText(root, "attrLabel", {0, 1}, {30, -kTitle - 182}, {720, 96}, 20, UiSkin::kText).gameObject(),
        &P::attrLabel);
    // Measured from the top, the blocks follow without touching: picture 80 to 230, attributes 246
    // to 342, price 348 to 382, and the buttons begin at 480 - 22 - 58 = 400.
    Label& need = leftText(root, "needLabel", {0, 1}, {30, -kTitle - 284}, {720, 34}, 21, UiSkin::kText);
    s.slot(need.gameObject(), &P::needLabel);
    need.wrap = false;

    // Three buttons 200 wide, placed 240 apart, leave gaps of 40 and span 680 of the 780.
    GameObject& sell =
        s.slot(UiSkin::button(root, "sellButton", {0.5f, 0}, {-240, 22}, {200, 58}, UiSkin::kRed, "", 26),
               &P::sellButton);
    s.slot(*sell.child(0), &P::sellButton_text);
    GameObject& move =
        s.slot(UiSkin::button(root, "moveButton", {0.5f, 0}, {0, 22}, {200, 58}, UiSkin::kBlue, "", 26),
               &P::moveButton);
    s.slot(*move.child(0), &P::moveButton_text);
    GameObject& upgrade =
        s.slot(UiSkin::button(root, "upButton", {0.5f, 0}, {240, 22}, {200, 58}, UiSkin::kGreen, "", 26),
               &P::upButton);
    s.slot(*upgrade.child(0), &P::upButton_text);

    root.addComponent<OpenUI>();
    root.addComponent<UpPanel>(std::move(s));
    return root;
}
