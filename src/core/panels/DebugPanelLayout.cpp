/*
 * Builds the debug panel from parallel tables: name, place with colour, and target field are all
 * looked up by the same child position. The loop creates the buttons in that order, so a new
 * button needs an entry at the same index in each table. The title comes last to keep its place
 * behind the eleven buttons in the child order. The collected slots are then moved into the
 * DebugPanel.
 */
#include "core/panels/DebugPanelLayout.h"

#include "core/panels/DebugPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{496, 492};
constexpr glm::vec2 kButtonSize{224, 58};
constexpr float kTitle = 56;
// Row pitch: buttons are 58 high, which leaves 10 between rows.
constexpr float kRow = 68;

// Grid cell of a button; rows count down from 0 under the title.
struct Place {
    int row, column;  // column 2: the whole row
    Color color;
};
// Where each button sits, by child position: currencies, the highlight test, crew, raiders, close.
constexpr Place kPlaces[DebugPanel::kButtons] = {
    {0, 0, UiSkin::kGoldDeep},    {0, 1, UiSkin::kGoldDeep}, {1, 0, UiSkin::kDiamondDeep},
    {1, 1, UiSkin::kDiamondDeep}, {2, 0, UiSkin::kIronDeep}, {2, 1, UiSkin::kBlue},
    {5, 2, UiSkin::kGrey},        {3, 0, UiSkin::kGreen},    {4, 0, UiSkin::kRed},
    {3, 1, UiSkin::kGreen},       {4, 1, UiSkin::kRed},
};
// The field each button fills, in the same order.
Button* DebugPanel::*const kFields[DebugPanel::kButtons] = {
    &DebugPanel::button1k,         &DebugPanel::button10w,        &DebugPanel::diamondButton1k,
    &DebugPanel::diamondButton10w, &DebugPanel::ironButton1w,     &DebugPanel::testBtn,
    &DebugPanel::closeButton,      &DebugPanel::buttonAddHero,    &DebugPanel::buttonAddEnemy,
    &DebugPanel::buttonAddHero10,  &DebugPanel::buttonAddEnemy10,
};
}  // namespace

GameObject& DebugPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("DebugPanel");
    auto& rt = root.addComponent<RectTransform>();
    // In the middle of the screen, between the resource bar and the menu bar.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 20};
    rt.sizeDelta = kPanelSize;
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 20);

    PanelSlots<DebugPanel> s(root);
    for (int i = 0; i < DebugPanel::kButtons; ++i) {
        const Place& p = kPlaces[i];
        // Offset down from the panel's top edge: row 0 gives -56 - 8 = -64, row 5 gives -64 - 5 *
        // 68 = -404.
        const float y = -kTitle - 8 - static_cast<float>(p.row) * kRow;
        const bool wide = p.column == 2;
        // Columns sit at -120 and 120 (224 / 2 + 8), which leaves 16 between them.
        const float x = wide ? 0 : (p.column == 0 ? -1 : 1) * (kButtonSize.x * 0.5f + 8);
        // A wide button covers both columns and their gap: 2 * 224 + 16 = 464.
        const glm::vec2 size = wide ? glm::vec2{2 * kButtonSize.x + 16, kButtonSize.y} : kButtonSize;
        GameObject& b = s.slot(
            UiSkin::button(root, DebugPanel::kButtonNames[i], {0.5f, 1}, {x, y}, size, p.color, "", 24),
            kFields[i]);
        // The index is captured by value because the setter needs a DebugPanel, and that is
        // created only after this loop has ended.
        s.slot<Label>(*b.child(0), [i](DebugPanel& panel, Label* caption) { panel.captions_[i] = caption; });
    }
    s.slot(UiSkin::text(root, "titleText", {0.5f, 1}, {0, -6}, {kPanelSize.x - 40, kTitle - 8}, "", 28,
                        UiSkin::kTitleText),
           &DebugPanel::titleText);

    root.addComponent<DebugPanel>(std::move(s));
    return root;
}
