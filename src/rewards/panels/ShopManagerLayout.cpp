/*
 * Builds the shop panel: a title bar and two cards of the same shape, one priced in gold and one
 * in diamonds. A single function builds either card, with its colours, position, currency and
 * second button passed in. CardFields tells it which ShopManager members the card's widgets belong
 * to, so both cards feed the same set of slots. That set is moved into the ShopManager component
 * at the end, when every widget exists.
 */
#include "rewards/panels/ShopManagerLayout.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "rewards/panels/ShopManager.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{900, 496};
// Two cards of 400 with their centres at -220 and 220 leave 40 between them and 30 to each side of
// the 900 panel. From 96 below the top a card reaches 472, which leaves 24 of the panel's 496.
constexpr glm::vec2 kCard{400, 376};
constexpr glm::vec2 kButton{170, 62};

// A crate drawn in boxes: body, lid, bands and a lock plate, in the card's colours.
void crate(GameObject& card, Color body, Color band) {
    // The crate body covers 78 to 208 below the card's top, clear of the price row that starts at
    // 232.
    GameObject& c = UiSkin::box(card, "crate", {0.5f, 1}, {0, -78}, {170, 130}, body, 14, false);
    // 16 wider than the body and raised by 10, so the lid overhangs 8 on each side and stands
    // above the body's top edge.
    UiSkin::box(c, "lid", {0.5f, 1}, {0, 10}, {186, 36}, UiSkin::darker(body, 0.8f), 10, false);
    UiSkin::box(c, "bandLeft", {0, 0.5f}, {30, -8}, {18, 118}, band, 4, false);
    UiSkin::box(c, "bandRight", {1, 0.5f}, {-30, -8}, {18, 118}, band, 4, false);
    UiSkin::box(c, "lock", {0.5f, 1}, {0, -22}, {34, 40}, band, 8, false);
}

// Switches wrapping off but leaves the alignment to the caller: the price sets Left, the card's
// name keeps the default.
Label& leftLabel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                 float fontSize, Color color) {
    auto& l = *UiSkin::text(parent, name, anchor, pos, size, "", fontSize, color).getComponent<Label>();
    l.wrap = false;
    return l;
}

// One card: the name, the price icon, the price and the two buttons (children 0..4), then the crate.
// The fields one card fills.
struct CardFields {
    // These are pointers to members, not to widgets, so they can be listed before a ShopManager
    // exists. The braces in build fill them by position, and several share a type: two swapped
    // labels would still compile and bind the wrong widgets.
    GameObject* ShopManager::*card;
    Label* ShopManager::*name;
    GameObject* ShopManager::*priceImage;
    Label* ShopManager::*price;
    Button* ShopManager::*buy;
    Label* ShopManager::*buyText;
    Button* ShopManager::*second;
    Label* ShopManager::*secondText;
};

// Most object names are made from name plus a suffix, but second is the full name of the second
// button, because the cards differ there: image1_adButton against image2_buyButton10.
GameObject& card(PanelSlots<ShopManager>& s, const CardFields& f, GameObject& root, const std::string& name,
                 float x, Color body, Color band, bool gold, const std::string& second, Color secondColor) {
    GameObject& c =
        s.slot(UiSkin::box(root, name, {0.5f, 1}, {x, -96}, kCard, UiSkin::kInset, 20, false), f.card);
    s.slot(leftLabel(c, name + "_nameText", {0.5f, 1}, {0, -14}, {kCard.x - 40, 44}, 32, UiSkin::kTitleText)
               .gameObject(),
           f.name);
    // The price row under the crate: icon, then the amount.
    GameObject& icon = UiSkin::box(c, name + "_priceImage", {0.5f, 1}, {-44, -232}, {40, 40},
                                   gold ? UiSkin::kGoldDeep : UiSkin::kDiamondDeep, gold ? 20 : 10, false);
    s.slot(icon, f.priceImage);
    // The gold icon is a full circle, radius 20 on a size of 40, and its 30 face leaves a rim of
    // 5. The diamond icon is a rounded square with a glyph.
    if (gold) {
        GameObject& face =
            UiSkin::box(icon, "face", {0.5f, 0.5f}, {0, 0}, {30, 30}, UiSkin::kGold, 15, false);
        UiSkin::label(face, "<b>$</b>", 20, {0.55f, 0.33f, 0.02f, 1});
    } else {
        UiSkin::label(icon, "♦", 34, UiSkin::kDiamond);
    }
    Label& price = leftLabel(c, name + "_priceText", {0.5f, 1}, {40, -232}, {120, 40}, 30, UiSkin::kText);
    s.slot(price.gameObject(), f.price);
    // The icon ends at -44 + 20 = -24 and the price box starts at 40 - 60 = -20, so left alignment
    // keeps the amount 4 from the icon however many digits it has.
    price.align = Label::Align::Left;
    // The centres lie at -93 and 93, half a button plus 8 from the middle, which leaves 16 between
    // the two buttons.
    GameObject& buy = s.slot(UiSkin::button(c, name + "_buyButton", {0.5f, 0}, {-kButton.x / 2 - 8, 24},
                                            kButton, UiSkin::kGreen, "", 26),
                             f.buy);
    s.slot(*buy.child(0), f.buyText);
    GameObject& other =
        s.slot(UiSkin::button(c, second, {0.5f, 0}, {kButton.x / 2 + 8, 24}, kButton, secondColor, "", 26),
               f.second);
    s.slot(*other.child(0), f.secondText);
    // Added after the five bound widgets, so their child indices 0 to 4 do not shift.
    crate(c, body, band);
    return c;
}
}  // namespace

GameObject& ShopManagerLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "ShopManager", kPanelSize);
    using P = ShopManager;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 72, "");
    s.slot(*up.child(0), &P::up_title);
    s.slot(*up.child(1), &P::up_closeButton, "up_closeButton");

    card(s,
         {&P::image1, &P::image1_nameText, &P::image1_priceImage, &P::image1_priceText, &P::image1_buyButton,
          &P::image1_buyButton_text, &P::image1_adButton, &P::image1_adButton_text},
         root, "image1", -kCard.x / 2 - 20, {0.62f, 0.40f, 0.20f, 1}, {0.36f, 0.22f, 0.10f, 1}, true,
         "image1_adButton", UiSkin::kBlue);
    card(s,
         {&P::image2, &P::image2_nameText, &P::image2_priceImage, &P::image2_priceText, &P::image2_buyButton,
          &P::image2_buyButton_text, &P::image2_buyButton10, &P::image2_buyButton10_text},
         root, "image2", kCard.x / 2 + 20, {0.36f, 0.24f, 0.62f, 1}, UiSkin::kGold, false,
         "image2_buyButton10", UiSkin::kGreen);

    // ShopManager looks this up when it wakes; without it the shop stays hidden and open does
    // nothing.
    root.addComponent<OpenUI>();
    root.addComponent<ShopManager>(std::move(s));
    return root;
}
