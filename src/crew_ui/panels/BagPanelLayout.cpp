/*
 * Builds the bag panel: title bar, item grid on the left, and the selected item's texts and use
 * button in the column to its right. Each widget is registered in a slot set for the matching
 * BagPanel field, and the finished set is handed to the component at the end. The order of
 * creation fixes the child order that BagPanel documents.
 */
#include "crew_ui/panels/BagPanelLayout.h"

#include "crew_ui/panels/BagItemUILayout.h"
#include "crew_ui/panels/BagPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize = UiSkin::kRoom;  // the roster's size: it covers the roster it opens over
constexpr int kColumns = 4;
constexpr float kSpacing = 12;
// Four cells of 124, three gaps of 12 and 8 on each side: 496 + 36 + 16 = 548.
constexpr float kGridW = kColumns * BagItemUILayout::kCellSize.x + (kColumns - 1) * kSpacing + 2 * 8;
}  // namespace

GameObject& BagPanelLayout::build(GameObject& canvas) {
    // Opaque: the bag opens over the crew roster.
    GameObject& root = UiSkin::panel(canvas, "BagPanel", kPanelSize, UiSkin::withAlpha(UiSkin::kPanel, 1));
    using P = BagPanel;
    PanelSlots<P> s(root);
    GameObject& up = UiSkin::titleBar(root, 64, "");
    s.slot(*up.child(0), &P::up_title);

    // Starts 76 below the top, under the 64 high title bar; taking 96 off the height leaves 20
    // free at the bottom.
    UiFactory::Place list = UiFactory::Place::at({0, 1}, {20, -76}, {kGridW, kPanelSize.y - 96});
    UiFactory::ScrollGrid grid = UiFactory::scrollGrid(root, "scrollView", list, BagItemUILayout::kCellSize,
                                                       kColumns, UiSkin::kInset, {kSpacing, kSpacing});
    grid.view.getComponent<Image>()->cornerRadius = 16;
    s.expect<ScrollRect>(grid.view);
    s.expect<GridLayoutGroup>(grid.content);
    s.slot(grid.content, &P::content);

    // The text column takes the remaining width: it starts at 20 + 548 + 20 = 588 and keeps 20
    // free at the right edge.
    const float x0 = 20 + kGridW + 20;
    const float w = kPanelSize.x - x0 - 20;
    GameObject& name = UiSkin::text(root, "nameText", {0, 1}, {x0, -80}, {w, 46}, "", 30, UiSkin::kTitleText);
    s.slot(name, &P::nameText);
    name.getComponent<Label>()->align = Label::Align::Left;
    name.getComponent<Label>()->wrap = false;
    GameObject& desc = UiSkin::text(root, "descLabel", {0, 1}, {x0, -136}, {w, 270}, "", 22, UiSkin::kText);
    s.slot(desc, &P::descLabel);
    desc.getComponent<Label>()->align = Label::Align::Left;
    desc.getComponent<Label>()->valign = Label::VAlign::Top;
    GameObject& up2 = s.slot(
        UiSkin::button(root, "upButton", {0, 0}, {x0, 20}, {w, 60}, UiSkin::kGreen, "", 28), &P::upButton);
    s.slot(*up2.child(0), &P::upButton_text);

    root.addComponent<OpenUI>();
    // The slots are moved into the component, so every slot must be filled before this line.
    root.addComponent<BagPanel>(std::move(s));
    return root;
}
