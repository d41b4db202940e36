/*
 * Builds the full-screen house advert: a backdrop, a card with badge, title, art, text and
 * progress bar, then the countdown and close button beside it on the root. Texts are left empty
 * and stars without a sideways position, because HouseAdPanel fills both in when it presents. The
 * slots are handed over with the component at the end, once every widget exists.
 */
#include "rewards/panels/HouseAdPanelLayout.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/panels/HouseAdPanel.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kCard{860, 560};
// The panel wraps stars over a width of 720, so they stay within 360 of the centre, inside the
// half width of 390.
constexpr glm::vec2 kArt{780, 250};
constexpr Color kCardColor{0.04f, 0.07f, 0.16f, 1};
constexpr Color kArtSky{0.02f, 0.03f, 0.09f, 1};
constexpr Color kAccent{0.98f, 0.55f, 0.22f, 1};
}  // namespace

GameObject& HouseAdPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("HouseAdPanel");
    root.addComponent<RectTransform>().stretch();
    root.addComponent<CanvasGroup>();
    // The backdrop takes every tap, so nothing behind the advert reacts while it is up.
    UiSkin::image(root, {0.0f, 0.0f, 0.02f, 0.92f}, 0, true);

    using P = HouseAdPanel;
    PanelSlots<P> s(root);
    GameObject& card =
        s.slot(UiSkin::box(root, "card", {0.5f, 0.5f}, {0, 0}, kCard, kCardColor, 26, true), &P::card);

    GameObject& badge =
        UiSkin::text(card, "card_badge", {0, 1}, {22, -18}, {70, 34}, "", 20, {0.1f, 0.05f, 0, 1});
    UiSkin::image(badge, {1.0f, 0.78f, 0.25f, 1}, 8, false);
    badge.getComponent<Label>()->wrap = false;
    s.slot(badge, &P::card_badge);

    // 640 wide and centred, which leaves 110 on each side for the badge on the left and the close
    // button on the right.
    auto& title = *UiSkin::text(card, "card_title", {0.5f, 1}, {0, -16}, {kCard.x - 220, 44}, "", 30,
                                UiSkin::kTitleText)
                       .getComponent<Label>();
    title.wrap = false;
    s.slot(title.gameObject(), &P::card_title);

    GameObject& art =
        s.slot(UiSkin::box(card, "card_art", {0.5f, 1}, {0, -76}, kArt, kArtSky, 18, false), &P::card_art);
    // Must be the first child of the art: HouseAdPanel::onBind takes every later child for a star.
    // At 210 it also has room to move: half of 210 * 1.04 plus the bob of 10 is about 119, under
    // the art's half height of 125.
    GameObject& pic = UiSkin::node(art, "card_art_picture", {0.5f, 0.5f}, {0, 0}, {210, 210});
    s.slot(pic, &P::card_art_picture);
    // The same object fills two slots, its image for the sprite and its rect for the floating.
    s.slot(pic, &P::pictureRect_);
    auto& picture = pic.addComponent<Image>();
    picture.color = {1, 1, 1, 1};
    picture.raycastTarget = false;
    // Stars of three sizes across the sky; the panel drifts them.
    for (int i = 0; i < 18; ++i) {
        // Spreads the heights without a random source, from -110 to 109: star 1 gets 53 - 110 =
        // -57, star 5 gets 265 % 220 - 110 = -65.
        const float y = static_cast<float>((i * 53) % 220) - 110;
        // Gives 3, 5 or 7; half of it as corner radius makes the star round.
        const float s = 3.0f + static_cast<float>(i % 3) * 2;
        UiSkin::box(art, "star" + std::to_string(i), {0.5f, 0.5f}, {0, y}, {s, s}, {0.85f, 0.9f, 1, 0.8f},
                    s / 2, false);
    }

    // The offset of 340 is the art's 76 plus its height of 250 and a gap of 14.
    auto& text =
        *UiSkin::text(card, "card_text", {0.5f, 1}, {0, -340}, {kCard.x - 80, 110}, "", 24, UiSkin::kText)
             .getComponent<Label>();
    text.wrap = true;
    s.slot(text.gameObject(), &P::card_text);

    GameObject& bar =
        UiSkin::box(card, "card_bar", {0.5f, 0}, {0, 36}, {kCard.x - 80, 16}, UiSkin::kInset, 8, false);
    auto& fill =
        UiSkin::image(s.slot(UiSkin::stretched(bar, "card_bar_fill"), &P::card_bar_fill), kAccent, 8, false);
    // Needed for the panel to show progress through fillAmount, which starts empty.
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;

    // Placed from the card's size: 280 down to its bottom edge and 34 further, so it follows if
    // kCard changes.
    auto& countdown = *UiSkin::text(root, "countdownText", {0.5f, 0.5f}, {0, -kCard.y / 2 - 34}, {600, 40},
                                    "", 26, UiSkin::kTextSoft)
                           .getComponent<Label>();
    countdown.wrap = false;
    s.slot(countdown.gameObject(), &P::countdownText);

    GameObject& close = UiSkin::button(root, "closeButton", {0.5f, 0.5f},
                                       {kCard.x / 2 - 36, kCard.y / 2 - 36}, {56, 56}, UiSkin::kRed, "×", 38);
    // Half of the 56 side, which turns the square button into a circle.
    close.getComponent<Image>()->cornerRadius = 28;
    s.slot(close, &P::closeButton);
    s.slot(*close.child(0), &P::closeButton_text);

    root.addComponent<HouseAdPanel>(std::move(s));
    return root;
}
