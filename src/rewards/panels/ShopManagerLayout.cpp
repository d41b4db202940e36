/*
 * Builds the shop's widgets: a title bar, then two cards made by one shared helper that differ in
 * colours, currency icon and second button. Names and child order are a contract with ShopManager,
 * which binds by index, while captions and prices are left empty for its renderAuto to fill. The
 * components are added at the end, when the tree is complete.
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
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{900, 496};
constexpr glm::vec2 kCard{400, 376};
constexpr glm::vec2 kButton{170, 62};

// A crate drawn in boxes: body, lid, bands and a lock plate, in the card's colours.
void crate(GameObject& card, Color body, Color band) {
    // The lid is 186 wide on a body of 170, so it overhangs by 8 on each side, and it is raised 10
    // above the body's top edge.
    GameObject& c = UiSkin::box(card, "crate", {0.5f, 1}, {0, -78}, {170, 130}, body, 14, false);
    UiSkin::box(c, "lid", {0.5f, 1}, {0, 10}, {186, 36}, UiSkin::darker(body, 0.8f), 10, false);
    UiSkin::box(c, "bandLeft", {0, 0.5f}, {30, -8}, {18, 118}, band, 4, false);
    UiSkin::box(c, "bandRight", {1, 0.5f}, {-30, -8}, {18, 118}, band, 4, false);
    UiSkin::box(c, "lock", {0.5f, 1}, {0, -22}, {34, 40}, band, 8, false);
}

Label& leftLabel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                 float fontSize, Color color) {
    // Turns wrapping off and leaves the alignment as UiSkin::text made it; the price label sets
    // its own afterwards.
    auto& l = *UiSkin::text(parent, name, anchor, pos, size, "", fontSize, color).getComponent<Label>();
    l.wrap = false;
    return l;
}

// One card: the name, the price icon, the price and the two buttons (children 0..4), then the crate.
GameObject& card(GameObject& root, const std::string& name, float x, Color body, Color band, bool gold,
                 const std::string& second, Color secondColor) {
    // The card's name prefixes its children's names, while the second button's full name is passed
    // in because it differs between the cards.
    GameObject& c = UiSkin::box(root, name, {0.5f, 1}, {x, -96}, kCard, UiSkin::kInset, 20, false);
    leftLabel(c, name + "_nameText", {0.5f, 1}, {0, -14}, {kCard.x - 40, 44}, 32, UiSkin::kTitleText);
    // The price row under the crate: icon, then the amount.
    GameObject& icon = UiSkin::box(c, name + "_priceImage", {0.5f, 1}, {-44, -232}, {40, 40},
                                   gold ? UiSkin::kGoldDeep : UiSkin::kDiamondDeep, gold ? 20 : 10, false);
    // The gold icon is 40 wide with a corner radius of 20, which makes it a round coin; the
    // diamond's radius of 10 leaves a rounded square.
    if (gold) {
        GameObject& face =
            UiSkin::box(icon, "face", {0.5f, 0.5f}, {0, 0}, {30, 30}, UiSkin::kGold, 15, false);
        UiSkin::label(face, "<b>$</b>", 20, {0.55f, 0.33f, 0.02f, 1});
    } else {
        UiSkin::label(icon, "♦", 34, UiSkin::kDiamond);
    }
    Label& price = leftLabel(c, name + "_priceText", {0.5f, 1}, {40, -232}, {120, 40}, 30, UiSkin::kText);
    // Left-aligned so the amount starts beside the icon however many digits it has.
    price.align = Label::Align::Left;
    // Each button centre is 170 / 2 + 8 = 93 from the middle, which leaves a gap of 16 between the
    // two.
    UiSkin::button(c, name + "_buyButton", {0.5f, 0}, {-kButton.x / 2 - 8, 24}, kButton, UiSkin::kGreen, "",
                   26);
    UiSkin::button(c, second, {0.5f, 0}, {kButton.x / 2 + 8, 24}, kButton, secondColor, "", 26);
    // Comes last so that its child does not shift the indices 0 to 4 that the panel binds.
    crate(c, body, band);
    return c;
}
}  // namespace

GameObject& ShopManagerLayout::build(GameObject& canvas) {
    GameObject& root = UiSkin::panel(canvas, "ShopManager", kPanelSize);
    UiSkin::titleBar(root, 72, "");

    // The card centres lie at -220 and 220; with cards 400 wide that leaves 40 between them and 30
    // to each panel edge.
    card(root, "image1", -kCard.x / 2 - 20, {0.62f, 0.40f, 0.20f, 1}, {0.36f, 0.22f, 0.10f, 1}, true,
         "image1_adButton", UiSkin::kBlue);
    card(root, "image2", kCard.x / 2 + 20, {0.36f, 0.24f, 0.62f, 1}, UiSkin::kGold, false,
         "image2_buyButton10", UiSkin::kGreen);

    // OpenUI has to precede ShopManager, whose awake looks it up on this object.
    root.addComponent<OpenUI>();
    root.addComponent<ShopManager>();
    return root;
}
