/*
 * Builds the panel's object tree in one pass and notes in a PanelSlots which widget belongs to
 * which StatsPanel member; the filled slots are handed to the StatsPanel component at the end.
 * Captions are created empty, because StatsPanel and StatsMenuButton write them in the current
 * language. StatsPanel reaches its groups and tabs by child index, so a new widget must not shift
 * the existing order. The menu button is built separately and gets no click action here;
 * StatsPanel::wireMenuButton supplies one.
 */
#include "history/panels/StatsPanelLayout.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "history/HistoryView.h"
#include "history/panels/StatsMenuButton.h"
#include "history/panels/StatsPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/PanelSlots.h"
#include "ui/UiSkin.h"

namespace {
// The positions and widths below are worked out for this size, so a change here means checking the
// rows and columns again.
constexpr glm::vec2 kPanelSize{1000, 512};

using P = StatsPanel;

// A setter filling place i of one of the panel's lists.
template <class W>
std::function<void(P&, W*)> place(std::vector<W*> P::*list, int i) {
    // The setter holds a pointer to the member list and grows it as needed, so places can be
    // filled in any order: filling place 3 of an empty list gives four entries, the first three
    // null.
    return [list, i](P& p, W* w) {
        auto& v = p.*list;
        if (v.size() <= static_cast<std::size_t>(i)) v.resize(static_cast<std::size_t>(i) + 1, nullptr);
        v[static_cast<std::size_t>(i)] = w;
    };
}

// For texts of several lines; the object must already carry a Label.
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
    PanelSlots<P> s(root);
    // 0 the title bar.
    GameObject& up = UiSkin::titleBar(root, 56, "");
    s.slot(*up.child(0), &P::up_title);
    // 1 the views.
    GameObject& views = UiSkin::node(root, "viewTabs", {0, 1}, {0, -64}, {kPanelSize.x, 40});
    // A step of 160 with a width of 152 leaves gaps of 8; the sixth tab ends at 968, inside the
    // panel's 1000.
    for (int i = 0; i < StatsPanel::kViews; ++i) {
        GameObject& b = s.slot(UiSkin::button(views, std::string("view") + StatsPanel::viewId(i), {0, 1},
                                              {16 + i * 160.0f, 0}, {152, 40}, UiSkin::kBox, "", 20),
                               place(&P::viewButtons, i));
        // The button's child 0 is its caption, named after the button, for example
        // viewWallet_text.
        s.slot(*b.child(0), place(&P::viewTexts, i), b.name() + "_text");
    }
    // 2 the spans, totals or rates, the currency.
    GameObject& spans = UiSkin::node(root, "spanTabs", {0, 1}, {0, -110}, {kPanelSize.x, 38});
    // The fourth span ends at 418, which leaves room for the mode button at 436.
    for (int i = 0; i < StatsPanel::kSpans; ++i) {
        GameObject& b = s.slot(UiSkin::button(spans, std::string("span") + StatsPanel::spanId(i), {0, 1},
                                              {16 + i * 102.0f, 0}, {96, 38}, UiSkin::kBox, "", 18),
                               place(&P::spanButtons, i));
        s.slot(*b.child(0), place(&P::spanTexts, i), b.name() + "_text");
    }
    // Becomes child 4 of spanTabs, right after the four spans, and the currency button child 5;
    // renderAuto shows and hides both by those positions.
    GameObject& mode =
        s.slot(UiSkin::button(spans, "modeButton", {0, 1}, {436, 0}, {150, 38}, UiSkin::kBlue, "", 18),
               &P::modeButton);
    s.slot(*mode.child(0), &P::modeText, "modeButton_text");
    GameObject& cur =
        s.slot(UiSkin::button(spans, "currencyButton", {0, 1}, {596, 0}, {150, 38}, UiSkin::kBlue, "", 18),
               &P::currencyButton);
    s.slot(*cur.child(0), &P::currencyText, "currencyButton_text");
    // 3 the plot: the columns, the axis labels, the empty note and the breakdown text over the same place.
    GameObject& plot =
        UiSkin::box(root, "plotArea", {0, 1}, {16, -156}, {680, 290}, UiSkin::kInset, 12, false);
    // The node's origin is the plot's zero point, so renderPlot can place the columns without
    // adding the axis margins.
    GameObject& bars = UiSkin::node(plot, "bars", {0, 0}, {StatsPanel::kPlotLeft, StatsPanel::kPlotBottom},
                                    {StatsPanel::kPlotWidth, StatsPanel::kPlotHeight});
    // Created without size and in index order; renderPlot sets position, size and colour for each
    // piece it shows.
    for (int i = 0; i < StatsPanel::kBars; ++i)
        s.slot(UiSkin::box(bars, "bar" + std::to_string(i), {0, 0}, {0, 0}, {0, 0}, UiSkin::kGold, 0, false),
               place(&P::bars, i));
    // The labels stand 60 apart, at the quarters of the plot's height, and the 10 taken off is
    // half a label's height. The divisor 4 has to stay one less than kYLabels, or labels and
    // values no longer agree.
    for (int k = 0; k < StatsPanel::kYLabels; ++k) {
        GameObject& y = UiSkin::text(plot, "yAxis" + std::to_string(k), {0, 0},
                                     {2, StatsPanel::kPlotBottom - 10 + k * StatsPanel::kPlotHeight / 4},
                                     {74, 20}, "", 15, UiSkin::kTextSoft);
        s.slot(y, place(&P::yAxis, k));
        y.getComponent<Label>()->align = Label::Align::Right;
        y.getComponent<Label>()->wrap = false;
    }
    for (int k = 0; k < StatsPanel::kXLabels; ++k) {
        // The outer two keep inside the plot, aligned to its ends.
        const float w = 132;
        // With these sizes the labels start at 80, about 209, about 403 and 532; the inner two are
        // centred on the thirds of the plot's width.
        const float at = k == 0 ? StatsPanel::kPlotLeft
                         : k == StatsPanel::kXLabels - 1
                             ? StatsPanel::kPlotLeft + StatsPanel::kPlotWidth - w
                             : StatsPanel::kPlotLeft + k * StatsPanel::kPlotWidth / 3 - w / 2;
        GameObject& x = UiSkin::text(plot, "xAxis" + std::to_string(k), {0, 0}, {at, 6}, {w, 22}, "", 15,
                                     UiSkin::kTextSoft);
        s.slot(x, place(&P::xAxis, k));
        x.getComponent<Label>()->wrap = false;
        x.getComponent<Label>()->align = k == 0                          ? Label::Align::Left
                                         : k == StatsPanel::kXLabels - 1 ? Label::Align::Right
                                                                         : Label::Align::Center;
    }
    s.slot(UiSkin::text(plot, "plotEmpty", {0.5f, 0.5f}, {0, 0}, {560, 36}, "", 22, UiSkin::kTextSoft),
           &P::plotEmpty);
    // Added to the plot area rather than the root, so the root's child numbers stay as they are;
    // renderAuto shows it in place of the other children.
    GameObject& where = s.slot(
        UiSkin::text(plot, "whereText", {0, 1}, {16, -10}, {648, 270}, "", 17, UiSkin::kText), &P::whereText);
    leftLabel(where);
    where.getComponent<Label>()->valign = Label::VAlign::Top;
    // 4 the series switches.
    GameObject& legend = UiSkin::node(root, "legend", {0, 1}, {712, -156}, {272, 290});
    // Eight switches at a step of 36.5 end at 287.5, just inside the legend's height of 290.
    for (int i = 0; i < HistoryView::kMaxSeries; ++i) {
        GameObject& b = s.slot(UiSkin::button(legend, "series" + std::to_string(i), {0, 1}, {0, -i * 36.5f},
                                              {272, 32}, UiSkin::kBox, "", 16),
                               place(&P::seriesButtons, i));
        s.slot(*b.child(0), place(&P::seriesTexts, i), b.name() + "_text");
        // Added after the caption, which must remain child 0 of the button.
        s.slot(UiSkin::box(b, "series" + std::to_string(i) + "_swatch", {0, 0.5f}, {8, 0}, {16, 16},
                           UiSkin::kGold, 4, false),
               place(&P::seriesSwatches, i));
    }
    // 5 the totals of the span.
    GameObject& total = s.slot(
        UiSkin::text(root, "totalText", {0.5f, 0}, {0, 8}, {kPanelSize.x - 32, 50}, "", 16, UiSkin::kText),
        &P::totalText);
    leftLabel(total);
    // 6 the machine choice of the breakdown.
    GameObject& pick = UiSkin::node(root, "whereButtons", {0, 1}, {712, -156}, {272, 40});
    // This group lies where the legend is; renderAuto shows only one of the two at a time.
    GameObject& prev =
        s.slot(UiSkin::button(pick, "prevMachine", {0, 1}, {0, 0}, {130, 40}, UiSkin::kBlue, "", 18),
               &P::prevMachine);
    s.slot(*prev.child(0), &P::prevText, "prevMachine_text");
    GameObject& next =
        s.slot(UiSkin::button(pick, "nextMachine", {0, 1}, {142, 0}, {130, 40}, UiSkin::kBlue, "", 18),
               &P::nextMachine);
    s.slot(*next.child(0), &P::nextText, "nextMachine_text");

    // StatsPanel looks for OpenUI on this same object when it binds, so OpenUI is added first.
    root.addComponent<OpenUI>();
    // The slots are moved away here, so every widget has to be registered before this line.
    root.addComponent<StatsPanel>(std::move(s));
    return root;
}

GameObject& StatsPanelLayout::buildMenuButton(GameObject& menu) {
    // Beside the ship button, just left of the right-hand column: clear of the advert offers that slide in
    // under the recruit button and of the guide's card at the bottom right. An open panel covers it.
    GameObject& b = UiSkin::button(menu, "statsButton", {1, 1}, {-138, -140}, {100, 100}, {0.16f, 0.62f, 0.52f, 1},
                                   "", 22);
    b.getComponent<Image>()->cornerRadius = 24;
    // The caption stays empty until the component's first update, which writes it because no
    // language has been noted yet.
    b.addComponent<StatsMenuButton>().caption = b.child(0)->getComponent<Label>();
    return b;
}
