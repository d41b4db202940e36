/*
 * Creates the sign-in panel's widgets and records each in a PanelSlots list, which goes to the
 * SignPanel component at the end. Each slot call ties a widget to the field it fills, so creation
 * order and slot order have to be changed together. Captions and amounts start empty and are
 * written by the panel when it makes its offer; only the VIP badge has its text from here.
 */
#include "rewards/panels/SignPanelLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/RewardLook.h"
#include "rewards/panels/SignPanel.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{620, 470};
constexpr glm::vec2 kTop{0.5f, 1};

// Makes a one-line label hung from the top centre; a more negative y puts it lower.
Label& line(GameObject& root, const char* name, float y, glm::vec2 size, float font, Color color) {
    Label& l = *UiSkin::text(root, name, kTop, {0, y}, size, "", font, color).getComponent<Label>();
    l.wrap = false;
    return l;
}
}  // namespace

GameObject& SignPanelLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "SignPanel", kPanelSize);

    using P = SignPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 72, "");
    // Title and close button are children of the bar, not of root, so they are taken from it by
    // index.
    s.slot(*up.child(0), &P::up_title);
    s.slot(*up.child(1), &P::up_closeButton, "up_closeButton");
    s.slot(line(root, "nowText", -88, {kPanelSize.x - 60, 44}, 26, UiSkin::kTextSoft).gameObject(),
           &P::nowText);

    // Today's reward, large, in an inset strip.
    s.slot(RewardLook::diamondIcon(root, "priceImage", kTop, {-70, -152}, 64), &P::priceImage);
    Label& price =
        *s.slot(UiSkin::text(root, "priceText", kTop, {60, -146}, {200, 76}, "", 46, UiSkin::kDiamond),
                &P::priceText)
             .getComponent<Label>();
    // Left alignment keeps the amount's start beside the icon however many digits follow.
    price.align = Label::Align::Left;
    price.wrap = false;

    // The buttons are 240 wide and placed 280 apart, which leaves a gap of 40.
    GameObject& collect = s.slot(
        UiSkin::button(root, "button", {0.5f, 0}, {-140, 28}, {240, 68}, UiSkin::kGreen, "", 28), &P::button);
    s.slot(*collect.child(0), &P::button_text);
    GameObject& ad =
        s.slot(UiSkin::button(root, "adButton", {0.5f, 0}, {140, 28}, {240, 68}, UiSkin::kBlue, "", 28),
               &P::adButton);
    s.slot(*ad.child(0), &P::adButton_text);

    // Tomorrow's, smaller, under a caption.
    s.slot(line(root, "nextText", -246, {kPanelSize.x - 60, 40}, 24, UiSkin::kTextSoft).gameObject(),
           &P::nextText);
    s.slot(RewardLook::diamondIcon(root, "nextPriceImage", kTop, {-50, -296}, 44), &P::nextPriceImage);
    Label& next =
        *s.slot(UiSkin::text(root, "nextPriceText", kTop, {50, -292}, {160, 52}, "", 32, UiSkin::kDiamond),
                &P::nextPriceText)
             .getComponent<Label>();
    next.align = Label::Align::Left;
    next.wrap = false;

    s.slot(RewardLook::vipBadge(root, "VipText", {1, 1}, {-24, -90}, "VIP x2"), &P::VipText);

    // Added before SignPanel, which looks it up while wiring. The slots are moved away in the next
    // step, so they must be complete by now.
    root.addComponent<OpenUI>();
    root.addComponent<SignPanel>(std::move(s));
    return root;
}
