/*
 * Builds the guide's object tree under the canvas: a full-size root, the card with its texts and
 * close button, and the pulse as the card's sibling, so the pulse can show while the card is
 * hidden. Each widget is recorded in a slot for a GuideCard member, and the component is added
 * last because it takes the filled slots with it.
 */
#include "ui/GuideCardLayout.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuideCard.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

GameObject& GuideCardLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("GuideCard");
    root.addComponent<RectTransform>().stretch();
    auto& group = root.addComponent<CanvasGroup>();
    group.blocksRaycasts = true;
    using P = GuideCard;
    PanelSlots<P> s(root);

    // Bottom right, beside the menu bar and under the right-hand buttons.
    GameObject& card = UiSkin::box(root, "card", {1, 0}, {-12, 14}, {262, 160},
                                   UiSkin::withAlpha(UiSkin::kPanel, 0.95f), 16, false);
    card.addComponent<CanvasGroup>();
    s.slot(card, &P::card_, "card");
    s.slot(card, &P::cardGroup_, "card");
    // The title ends at x 14 + 196 = 210, just short of the close button, whose left edge is at
    // 262 - 8 - 38 = 216.
    auto* title = UiSkin::text(card, "guideTitle", {0, 1}, {14, -8}, {196, 34}, "", 22, UiSkin::kTitleText)
                      .getComponent<Label>();
    title->align = Label::Align::Left;
    title->wrap = false;
    title->shrinkToFit = true;
    s.slot(title->gameObject(), &P::guideTitle);
    auto* text = UiSkin::text(card, "guideText", {0, 1}, {14, -42}, {236, 112}, "", 19, UiSkin::kText)
                     .getComponent<Label>();
    text->align = Label::Align::Left;
    text->valign = Label::VAlign::Top;
    s.slot(text->gameObject(), &P::guideText);
    GameObject& close = UiSkin::button(card, "guideClose", {1, 1}, {-8, -8}, {38, 34}, UiSkin::kGrey, "", 20);
    close.child(0)->setName("guideClose_text");
    close.child(0)->getComponent<Label>()->text = "×";
    s.slot(close, &P::guideClose);
    s.slot(*close.child(0), &P::guideClose_text);

    GameObject& pulse = root.createChild("guidePulse");
    auto& pr = pulse.addComponent<RectTransform>();
    // With anchors and pivot at the bottom left, GuideCard::breathe() can write a layout rectangle
    // straight into position and size.
    pr.anchorMin = pr.anchorMax = pr.pivot = {0, 0};
    UiSkin::image(pulse, UiSkin::withAlpha(UiSkin::kGold, 0.3f), 18, false);
    // Hidden here because GuideCard::awake() hides only the card.
    pulse.setActive(false);
    s.slot(pulse, &P::pulse_, "guidePulse");
    s.slot(pulse, &P::pulseImage_, "guidePulse");
    s.slot(pulse, &P::pulseRect_, "guidePulse");

    root.addComponent<GuideCard>(std::move(s));
    return root;
}
