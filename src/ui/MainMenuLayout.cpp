#include "ui/MainMenuLayout.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MainMenuPanel.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr float kIcon = 44;
constexpr float kSlot = 196;

Label& leftText(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                const std::string& text, float fontSize) {
    auto* l =
        UiSkin::text(parent, name, {0, 0.5f}, pos, size, text, fontSize, UiSkin::kText).getComponent<Label>();
    l->align = Label::Align::Left;
    l->wrap = false;
    // Balances up to 2147483647 stay within their slot: the text shrinks rather than run into the next icon.
    l->shrinkToFit = true;
    return *l;
}

// A gold coin: a deep rim, a bright face and a stamped "$".
void coinIcon(GameObject& bar, float x) {
    GameObject& rim =
        UiSkin::box(bar, "goldIcon", {0, 0.5f}, {x, 0}, {kIcon, kIcon}, UiSkin::kGoldDeep, kIcon / 2, false);
    GameObject& face = UiSkin::box(rim, "face", {0.5f, 0.5f}, {0, 0}, {kIcon - 10, kIcon - 10}, UiSkin::kGold,
                                   (kIcon - 10) / 2, false);
    UiSkin::label(face, "<b>$</b>", 24, {0.55f, 0.33f, 0.02f, 1});
}

// A diamond: a deep blue gem plate with a bright stone on it.
void diamondIcon(GameObject& bar, float x) {
    GameObject& plate =
        UiSkin::box(bar, "diamondIcon", {0, 0.5f}, {x, 0}, {kIcon, kIcon}, UiSkin::kDiamondDeep, 12, false);
    UiSkin::label(plate, "♦", 38, UiSkin::kDiamond);
}

// An iron ingot: a steel plate with a bright bar and its shine.
void ironIcon(GameObject& bar, float x) {
    GameObject& plate =
        UiSkin::box(bar, "ironIcon", {0, 0.5f}, {x, 0}, {kIcon, kIcon}, UiSkin::kIronDeep, 10, false);
    GameObject& ingot = UiSkin::box(plate, "ingot", {0.5f, 0.5f}, {0, -3}, {34, 18}, UiSkin::kIron, 5, false);
    UiSkin::box(ingot, "shine", {0.5f, 1}, {0, -3}, {24, 4}, {0.95f, 0.97f, 1, 0.9f}, 2, false);
}

// A square button with a glyph above its caption; the caption stays child 0.
GameObject& iconButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size, Color color, const std::string& glyph) {
    GameObject& b = UiSkin::button(parent, name, anchor, pos, size, color, "", 20);
    b.getComponent<Image>()->cornerRadius = 22;
    auto* cap = b.child(0)->getComponent<RectTransform>();
    cap->anchorMin = {0, 0};
    cap->anchorMax = {1, 0};
    cap->pivot = {0.5f, 0};
    cap->anchoredPosition = {0, 6};
    cap->sizeDelta = {-8, 28};
    GameObject& icon = UiSkin::text(b, "icon", {0.5f, 1}, {0, -6}, {size.x - 20, size.y - 40}, glyph,
                                    (size.y - 40) * 1.05f, UiSkin::kText);
    icon.getComponent<Label>()->wrap = false;
    // A soft highlight along the top edge gives the button some depth.
    UiSkin::box(b, "gloss", {0.5f, 1}, {0, -3}, {size.x - 18, 5}, {1, 1, 1, 0.22f}, 2, false);
    return b;
}

struct MenuEntry {
    const char* name;
    const char* glyph;
    Color color;
};
}  // namespace

GameObject& MainMenuLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("MainMenuPanel");
    root.addComponent<RectTransform>().stretch();

    using P = MainMenuPanel;
    PanelSlots<P> s(root);
    // Every captioned button keeps its caption under the button's name.
    auto captioned = [&s](GameObject& b) -> GameObject& {
        s.slot<Label>(*b.child(0), [name = b.name()](P& p, Label* w) { p.captions_[name] = w; });
        return b;
    };

    // Resource bar.
    GameObject& bar =
        UiSkin::box(root, "resBar", {0, 1}, {16, -14}, {3 * kSlot + 12, 60}, UiSkin::kInset, 30);
    coinIcon(bar, 10);
    s.slot(leftText(bar, "goldtext", {10 + kIcon + 10, 0}, {kSlot - kIcon - 26, 44}, "0", 28).gameObject(),
           &P::goldtext);
    diamondIcon(bar, 10 + kSlot);
    s.slot(leftText(bar, "diamondtext", {10 + kSlot + kIcon + 10, 0}, {kSlot - kIcon - 26, 44}, "0", 28)
               .gameObject(),
           &P::diamondtext);
    ironIcon(bar, 10 + 2 * kSlot);
    s.slot(leftText(bar, "irontext", {10 + 2 * kSlot + kIcon + 10, 0}, {kSlot - kIcon - 26, 44}, "0", 28)
               .gameObject(),
           &P::irontext);

    // VIP badge.
    GameObject& badge =
        UiSkin::box(root, "vipBadge", {0, 1}, {16 + 3 * kSlot + 24, -20}, {104, 48}, UiSkin::kVip, 24, false);
    GameObject& vip = s.slot(UiSkin::stretched(badge, "vipText"), &P::vipText);
    UiSkin::label(vip, "<b>VIP</b>", 28, {0.38f, 0.16f, 0.0f, 1}).wrap = false;

    // Universe, ship and recruit down the right edge.
    s.slot(captioned(iconButton(root, "universeButton", {1, 1}, {-18, -14}, {108, 108},
                                {0.36f, 0.27f, 0.82f, 1}, "★")),
           &P::universeButton);
    s.slot(captioned(iconButton(root, "boatButton", {1, 1}, {-18, -136}, {108, 108}, {0.10f, 0.56f, 0.78f, 1},
                                "▲")),
           &P::boatButton);
    s.slot(captioned(iconButton(root, "buyPeopleButton", {1, 1}, {-18, -258}, {108, 108},
                                {0.86f, 0.40f, 0.20f, 1}, "♞")),
           &P::buyPeopleButton);

    // Menu bar along the bottom; the buttons sit over it as direct children of the layer.
    constexpr MenuEntry entries[] = {
        {"buildButton", "▦", {0.15f, 0.49f, 0.92f, 1}}, {"heroButton", "♟", {0.55f, 0.36f, 0.90f, 1}},
        {"bagButton", "▣", {0.90f, 0.55f, 0.18f, 1}},   {"shopButton", "♦", {0.88f, 0.30f, 0.55f, 1}},
        {"achiButton", "♛", {0.84f, 0.62f, 0.10f, 1}},  {"settingButton", "▤", {0.35f, 0.45f, 0.62f, 1}},
    };
    constexpr int n = static_cast<int>(sizeof entries / sizeof entries[0]);
    constexpr float step = 116;
    UiSkin::box(root, "menuBar", {0.5f, 0}, {0, 8}, {n * step + 20, 112}, UiSkin::kInset, 28);
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * step;
        GameObject& b = captioned(iconButton(root, entries[i].name, {0.5f, 0}, {x, 18}, {106, 92},
                                             entries[i].color, entries[i].glyph));
        s.slot<Button>(b, [name = b.name()](P& p, Button* w) { p.menuButtons_[name] = w; });
    }

    root.addComponent<MainMenuPanel>(std::move(s));
    return root;
}
