/*
 * Builds the box reward list: a dimmed full-screen button and, after it, a centred box with a
 * title, a round close button and a scroll view. The sizes follow from the cell grid outwards, so
 * the cell width, column count and spacing settle how wide the view and the box are. The grid
 * starts without cells; the panel adds them to content when it opens a list.
 */
#include "rewards/panels/ShopBagPanelLayout.h"

#include "crew_ui/panels/BagItemUILayout.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "rewards/panels/ShopBagPanel.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
// The bag's cells, a little wider here so the longest item names fit on one line.
constexpr glm::vec2 kCell{184, BagItemUILayout::kCellSize.y};
constexpr int kColumns = 3;
constexpr float kSpacing = 12;
// Three cells of 184 make 552, two gaps of 12 add 24, and 20 is spare: 596 in all.
constexpr float kGridW = kColumns * kCell.x + (kColumns - 1) * kSpacing + 2 * 10;
// 596 + 60 = 656 wide, so the centred scroll view keeps 30 on either side.
constexpr glm::vec2 kBox{kGridW + 60, 560};
}  // namespace

GameObject& ShopBagPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("ShopBagPanel");
    root.addComponent<RectTransform>().stretch();
    root.addComponent<CanvasGroup>();

    using P = ShopBagPanel;
    PanelSlots<P> s(root);
    // Created before the box so that it is child 0 of the root, the place the panel expects it in.
    GameObject& bg = s.slot(UiSkin::stretched(root, "bgButton"), &P::bgButton);
    UiSkin::image(bg, UiSkin::kDim, 0, true);
    bg.addComponent<UIButton>("bgButton");

    GameObject& box = UiSkin::box(root, "tipBox1", {0.5f, 0.5f}, {0, 0}, kBox,
                                  UiSkin::withAlpha(UiSkin::kPanel, 1), 24, true);
    s.slot(box, &P::tipBox1);
    auto& title = *UiSkin::text(box, "tipBox1_titleText", {0.5f, 1}, {0, -14}, {kBox.x - 140, 48}, "", 30,
                                UiSkin::kTitleText)
                       .getComponent<Label>();
    title.wrap = false;
    s.slot(title.gameObject(), &P::tipBox1_titleText);
    GameObject& close =
        UiSkin::button(box, "tipBox1_closeButton", {1, 1}, {-12, -12}, {52, 52}, UiSkin::kRed, "X", 30);
    // Half of the button's 52, which turns the square into a circle.
    close.getComponent<Image>()->cornerRadius = 26;
    s.slot(close, &P::tipBox1_closeButton);
    s.slot(*close.child(0), &P::tipBox1_closeButton_text);

    // The view starts 78 below the box's top and is 560 - 102 = 458 high, so it ends at 536 and
    // leaves 24 at the bottom.
    GameObject& view = UiSkin::box(box, "tipBox1_scrollView", {0.5f, 1}, {0, -78}, {kGridW, kBox.y - 102},
                                   UiSkin::kInset, 16, true);
    s.slot(view, &P::tipBox1_scrollView);
    // The ScrollRect itself is added further down, once the content it scrolls exists.
    s.expect<ScrollRect>(view);
    GameObject& viewport =
        s.slot(UiSkin::stretched(view, "tipBox1_scrollView_viewport"), &P::tipBox1_scrollView_viewport);
    GameObject& content = s.slot(viewport.createChild("content"), &P::content);
    s.expect<GridLayoutGroup>(content);
    auto& crt = content.addComponent<RectTransform>();
    // Anchored along the viewport's top edge with a top-left pivot: the content takes the
    // viewport's width, and its height, zero at first, extends downwards.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0, 1};
    crt.sizeDelta = {0, 0};
    auto& grid = content.addComponent<GridLayoutGroup>();
    grid.cellSize = kCell;
    // Has to be the same count that kGridW is computed from, or the rows no longer fit the view's
    // width.
    grid.constraintCount = kColumns;
    grid.spacing = {kSpacing, kSpacing};
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.content = &content;
    scroll.apply();

    // The panel fades through this component; without it awake leaves the list switched off and
    // open cannot bring it up.
    root.addComponent<OpenUI>();
    root.addComponent<ShopBagPanel>(std::move(s));
    return root;
}
