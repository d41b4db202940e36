#include "history/panels/StatsPanelLayout.h"

#include <string>

#include "history/HistoryView.h"
#include "history/panels/StatsMenuButton.h"
#include "history/panels/StatsPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
constexpr glm::vec2 kPanelSize{1000, 512};

void leftLabel(GameObject& obj) {
    Label* l = obj.getComponent<Label>();
    l->align = Label::Align::Left;
    l->wrap = true;
}
}  // namespace

GameObject& StatsPanelLayout::build(GameObject& canvas) {
    GameObject& root = canvas.createChild("StatsPanel");
    UiSkin::panelRoot(root, kPanelSize);
    root.addComponent<CanvasGroup>();
    UiSkin::image(root, UiSkin::kPanel, 24);
    // 0 the title bar.
    UiSkin::titleBar(root, 56, "");
    // 1 the views.
    GameObject& views = UiSkin::node(root, "viewTabs", {0, 1}, {0, -64}, {kPanelSize.x, 40});
    for (int i = 0; i < StatsPanel::kViews; ++i)
        UiSkin::button(views, std::string("view") + StatsPanel::viewId(i), {0, 1}, {16 + i * 160.0f, 0}, {152, 40},
                       UiSkin::kBox, "", 20);
    // 2 the spans, totals or rates, the currency.
    GameObject& spans = UiSkin::node(root, "spanTabs", {0, 1}, {0, -110}, {kPanelSize.x, 38});
    for (int i = 0; i < StatsPanel::kSpans; ++i)
        UiSkin::button(spans, std::string("span") + StatsPanel::spanId(i), {0, 1}, {16 + i * 102.0f, 0}, {96, 38},
                       UiSkin::kBox, "", 18);
    UiSkin::button(spans, "modeButton", {0, 1}, {436, 0}, {150, 38}, UiSkin::kBlue, "", 18);
    UiSkin::button(spans, "currencyButton", {0, 1}, {596, 0}, {150, 38}, UiSkin::kBlue, "", 18);
    // 3 the plot: the columns, the axis labels, the empty note and the breakdown text over the same place.
    GameObject& plot = UiSkin::box(root, "plotArea", {0, 1}, {16, -156}, {680, 290}, UiSkin::kInset, 12, false);
    GameObject& bars = UiSkin::node(plot, "bars", {0, 0}, {StatsPanel::kPlotLeft, StatsPanel::kPlotBottom},
                                    {StatsPanel::kPlotWidth, StatsPanel::kPlotHeight});
    for (int i = 0; i < StatsPanel::kBars; ++i)
        UiSkin::box(bars, "bar" + std::to_string(i), {0, 0}, {0, 0}, {0, 0}, UiSkin::kGold, 0, false);
    for (int k = 0; k < StatsPanel::kYLabels; ++k) {
        GameObject& y = UiSkin::text(plot, "yAxis" + std::to_string(k), {0, 0},
                                     {2, StatsPanel::kPlotBottom - 10 + k * StatsPanel::kPlotHeight / 4}, {74, 20}, "", 15,
                                     UiSkin::kTextSoft);
        y.getComponent<Label>()->align = Label::Align::Right;
        y.getComponent<Label>()->wrap = false;
    }
    for (int k = 0; k < StatsPanel::kXLabels; ++k) {
        // The outer two keep inside the plot, aligned to its ends.
        const float w = 132;
        const float at = k == 0 ? StatsPanel::kPlotLeft
                                : k == StatsPanel::kXLabels - 1 ? StatsPanel::kPlotLeft + StatsPanel::kPlotWidth - w
                                                                : StatsPanel::kPlotLeft + k * StatsPanel::kPlotWidth / 3 - w / 2;
        GameObject& x = UiSkin::text(plot, "xAxis" + std::to_string(k), {0, 0}, {at, 6}, {w, 22}, "", 15,
                                     UiSkin::kTextSoft);
        x.getComponent<Label>()->wrap = false;
        x.getComponent<Label>()->align = k == 0 ? Label::Align::Left
                                         : k == StatsPanel::kXLabels - 1 ? Label::Align::Right
                                                                         : Label::Align::Center;
    }
    UiSkin::text(plot, "plotEmpty", {0.5f, 0.5f}, {0, 0}, {560, 36}, "", 22, UiSkin::kTextSoft);
    GameObject& where = UiSkin::text(plot, "whereText", {0, 1}, {16, -10}, {648, 270}, "", 17, UiSkin::kText);
    leftLabel(where);
    where.getComponent<Label>()->valign = Label::VAlign::Top;
    // 4 the series switches.
    GameObject& legend = UiSkin::node(root, "legend", {0, 1}, {712, -156}, {272, 290});
    for (int i = 0; i < HistoryView::kMaxSeries; ++i) {
        GameObject& b = UiSkin::button(legend, "series" + std::to_string(i), {0, 1}, {0, -i * 36.5f}, {272, 32},
                                       UiSkin::kBox, "", 16);
        UiSkin::box(b, "series" + std::to_string(i) + "_swatch", {0, 0.5f}, {8, 0}, {16, 16}, UiSkin::kGold, 4, false);
    }
    // 5 the totals of the span.
    GameObject& total = UiSkin::text(root, "totalText", {0.5f, 0}, {0, 8}, {kPanelSize.x - 32, 50}, "", 16,
                                     UiSkin::kText);
    leftLabel(total);
    // 6 the machine choice of the breakdown.
    GameObject& pick = UiSkin::node(root, "whereButtons", {0, 1}, {712, -156}, {272, 40});
    UiSkin::button(pick, "prevMachine", {0, 1}, {0, 0}, {130, 40}, UiSkin::kBlue, "", 18);
    UiSkin::button(pick, "nextMachine", {0, 1}, {142, 0}, {130, 40}, UiSkin::kBlue, "", 18);

    root.addComponent<OpenUI>();
    root.addComponent<StatsPanel>();
    return root;
}

GameObject& StatsPanelLayout::buildMenuButton(GameObject& menu) {
    // Down the right edge with the ship and recruit buttons, in their manner, clear of the room the
    // panels take: at the bottom, below the place where the advert offers slide in under the recruit
    // button.
    GameObject& b = UiSkin::button(menu, "statsButton", {1, 0}, {-18, 112}, {108, 96}, {0.16f, 0.62f, 0.52f, 1},
                                   "", 22);
    b.getComponent<Image>()->cornerRadius = 24;
    b.addComponent<StatsMenuButton>().caption = b.child(0)->getComponent<Label>();
    return b;
}
