/*
 * Draws the statistics panel by rewriting widgets that already exist. The button listeners change
 * one part of the selection (view, span, mode, currency, series or machine) and call renderAuto,
 * which refreshes the captions, shows or hides the child groups and hands over to renderPlot or
 * renderWhere. While the panel is shown, update repeats the same path once a second. Child groups
 * are reached by index, so the order in which StatsPanelLayout creates them has to match the
 * indices used here.
 */
#include "history/panels/StatsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/WorldRefs.h"
#include "core/MyI18N.h"
#include "history/ShipHistory.h"
#include "history/YieldBreakdown.h"
#include "history/panels/HistoryTexts.h"
#include "machines/Machine.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
// Indexed by the view number. The same words build the tab keys and the series keys, for example
// stats_view_crew and stats_crew_ followed by the series name.
const char* kViewKeys[] = {"wallet", "income", "spending", "crew", "raids", "where"};
const char* kSpanKeys[] = {"hour", "day", "week", "all"};
const Color kPalette[HistoryView::kMaxSeries] = {
    {1.0f, 0.76f, 0.16f, 1}, {0.33f, 0.86f, 1.0f, 1}, {0.68f, 0.72f, 0.78f, 1}, {0.55f, 0.85f, 0.35f, 1},
    {0.95f, 0.45f, 0.35f, 1}, {0.75f, 0.5f, 0.95f, 1}, {0.98f, 0.6f, 0.85f, 1}, {0.5f, 0.55f, 0.65f, 1}};
// The wallet's three series in their currencies' own colours.
const Color kWalletColors[3] = {UiSkin::kGold, UiSkin::kDiamond, UiSkin::kIron};

// The game's number form: whole numbers in plain decimal; a small rate keeps one decimal.
std::string number(double v) {
    // The tolerance keeps a whole number with a little floating-point error from being shown with
    // a decimal: 3 gives "3", 2.5 gives "2.5" and 12.7 gives "13".
    if (std::fabs(v) < 10 && std::fabs(v - std::round(v)) > 1e-9) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return buf;
    }
    return std::to_string(std::llround(v));
}

// The axis's top: at least 4, and 1, 2, 4 or 8 times a power of ten, so the quarter lines are round.
double niceTop(double top) {
    // The early return also keeps zero away from log10 and from the division by the top in
    // renderPlot. For 130 the power of ten is 100; 1 x 100 is too small, so the top is 200 and the
    // quarter lines stand at 50, 100, 150 and 200.
    if (top <= 4) return 4;
    const double m = std::pow(10.0, std::floor(std::log10(top)));
    for (double f : {1.0, 2.0, 4.0, 8.0, 10.0})
        if (f * m >= top) return f * m;
    // The factor 10 normally covers what 8 does not, so this serves only a rounding slip in log10
    // or pow.
    return 10 * m;
}

// Shows the two largest units and cuts off the rest: 90061 seconds is 1 day and 1 hour, 3725
// seconds is 1 hour and 2 minutes. A negative time counts as 0.
std::string duration(double seconds, bool zh) {
    const int64_t s = std::llround(std::max(0.0, seconds));
    if (s >= 86400) return HistoryTexts::format("stats_dur_d", zh, {std::to_string(s / 86400), std::to_string(s % 86400 / 3600)});
    if (s >= 3600) return HistoryTexts::format("stats_dur_h", zh, {std::to_string(s / 3600), std::to_string(s % 3600 / 60)});
    return HistoryTexts::format("stats_dur_m", zh, {std::to_string(s / 60), std::to_string(s % 60)});
}

std::string amount(const double v[3], bool zh) {
    return HistoryTexts::format("stats_amount", zh, {number(v[0]), number(v[1]), number(v[2])});
}

// Collects floors 0 to 5 in order, each up to its first index without a machine. The list is made
// anew for each render and not kept, because a sale destroys its machine and would leave a stale
// pointer.
std::vector<Machine*> shipMachines() {
    std::vector<Machine*> out;
    for (int f = 0; f <= 5; ++f)
        for (int i = 0;; ++i) {
            Machine* m = WorldRefs::machine(f, i);
            if (!m) break;
            out.push_back(m);
        }
    return out;
}
}  // namespace

// The layout puts "view" before these to name the tab objects, so changing one renames its widget.
// A number out of range gives "?".
const char* StatsPanel::viewId(int v) {
    static const char* ids[] = {"Wallet", "Income", "Spending", "Crew", "Raids", "Where"};
    return v >= 0 && v < kViews ? ids[v] : "?";
}

const char* StatsPanel::spanId(int s) {
    static const char* ids[] = {"1h", "24h", "7d", "All"};
    return s >= 0 && s < kSpans ? ids[s] : "?";
}

void StatsPanel::awake() {
    bind();
}

// Every view gets its own row of switches, all on; running this again would discard the player's
// choices. Without an OpenUI the pointer stays null and update does nothing.
void StatsPanel::onBind() {
    shown.assign(kViews, std::vector<bool>(HistoryView::kMaxSeries, true));
    openUI = gameObject().getComponent<OpenUI>();
    if (!openUI) Log::error("StatsPanel: the panel has no show-and-hide behaviour");
}

// An open() that came before start must not be undone, so the object is switched off only when the
// panel is not shown.
void StatsPanel::start() {
    wire();
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void StatsPanel::onWire() {
    {
        // Each listener captures i by value, since the loop variable is gone by the time of a
        // click.
        for (int i = 0; i < kViews; ++i)
            viewButtons[static_cast<std::size_t>(i)]->addListener([this, i] {
                view = i;
                renderAuto();
            });
        for (int i = 0; i < kSpans; ++i)
            spanButtons[static_cast<std::size_t>(i)]->addListener([this, i] {
                span = i;
                renderAuto();
            });
        modeButton->addListener([this] {
            rates = !rates;
            renderAuto();
        });
        currencyButton->addListener([this] {
            currency = (currency + 1) % 3;
            renderAuto();
        });
        for (int i = 0; i < HistoryView::kMaxSeries; ++i)
            seriesButtons[static_cast<std::size_t>(i)]->addListener([this, i] {
                // The view is read at the time of the click, so one button switches a different
                // series in each view and the choices of the other views stay as they were.
                auto& s = shown[static_cast<std::size_t>(view)];
                s[static_cast<std::size_t>(i)] = !s[static_cast<std::size_t>(i)];
                renderAuto();
            });
        prevMachine->addListener([this] {
            // The number may leave the valid range here, in either direction; renderWhere wraps it
            // once it knows how many machines there are.
            --machine;
            renderAuto();
        });
        nextMachine->addListener([this] {
            ++machine;
            renderAuto();
        });
    }
}

void StatsPanel::update() {
    // While shown, the plot follows the history once a second.
    if (!openUI || !openUI->isShow) return;
    const double now = Time::realtimeSinceStartup();
    // A render caused by a click also sets lastRender_, so the next automatic one follows a full
    // second after it.
    if (now - lastRender_ >= 1) renderAuto();
}

void StatsPanel::open() {
    // openUI is looked up in onBind, so binding has to come before it is used.
    bind();
    if (openUI) openUI->Show_alpha();
    renderAuto();
}

void StatsPanel::toggle() {
    if (openUI && openUI->isShow)
        openUI->Hide_alpha();
    else
        open();
}

void StatsPanel::wireMenuButton(Button& button) {
    // The panel is looked up at the click, not when the button is wired, so the button can be
    // wired before the panel exists; with no panel a click does nothing.
    button.addListener([] {
        if (StatsPanel* p = StatsPanel::instance) p->open();
    });
}

// Everything is set on each pass, captions included, so a change of language shows at the next
// render without a notice of its own.
void StatsPanel::renderAuto() {
    bind();
    lastRender_ = Time::realtimeSinceStartup();
    const bool zh = MyI18N::Instance().isChinese();
    up_title->text = HistoryTexts::get("stats_title", zh);
    for (int i = 0; i < kViews; ++i) {
        viewTexts[static_cast<std::size_t>(i)]->text = HistoryTexts::get(std::string("stats_view_") + kViewKeys[i], zh);
        gameObject().child(1)->child(i)->getComponent<Image>()->color = i == view ? UiSkin::kBlue : UiSkin::kBox;
    }
    for (int i = 0; i < kSpans; ++i) {
        spanTexts[static_cast<std::size_t>(i)]->text = HistoryTexts::get(std::string("stats_span_") + kSpanKeys[i], zh);
        gameObject().child(2)->child(i)->getComponent<Image>()->color = i == span ? UiSkin::kBlue : UiSkin::kBox;
    }
    modeText->text = HistoryTexts::get(rates ? "stats_mode_rates" : "stats_mode_totals", zh);
    // Indexed by currency, in the order gold, diamonds, iron; the same number is passed to
    // HistoryView::make.
    static const char* cur[] = {"stats_cur_gold", "stats_cur_diamond", "stats_cur_iron"};
    currencyText->text = HistoryTexts::get(cur[currency], zh);
    prevText->text = HistoryTexts::get("stats_prev", zh);
    nextText->text = HistoryTexts::get("stats_next", zh);
    // The breakdown is the last view; the ones before it are plots, and their numbers are cast to
    // HistoryView::Kind.
    const bool where = view == kViews - 1;
    GameObject& root = gameObject();
    root.child(2)->setActive(!where);
    root.child(4)->setActive(!where);
    root.child(5)->setActive(!where);
    root.child(6)->setActive(where);
    // The breakdown takes the plot's place: the columns and the axes go while it shows.
    GameObject& plot = *root.child(3);
    // This also touches whereText, which is a child of the plot area, so the line after it must
    // come later to give that label its own state. For a plot, the loop switches on the axis
    // labels and the empty note too, and renderPlot then decides which of them stay.
    for (int i = 0; i < plot.childCount(); ++i) plot.child(i)->setActive(!where);
    whereText->gameObject().setActive(where);
    // The currency choice only means something for income and spending.
    root.child(2)->child(kSpans + 1)->setActive(view == 1 || view == 2);
    // Totals or rates: for the flows (the wallet is a balance, raids are counted).
    root.child(2)->child(kSpans)->setActive(view == 1 || view == 2 || view == 3);
    if (where)
        renderWhere(zh);
    else
        renderPlot(zh);
}

void StatsPanel::renderPlot(bool zh) {
    // Without a history only the series names are filled in, so the switches still get their
    // captions.
    const ShipHistory* history = ShipHistory::instance;
    const auto kind = static_cast<HistoryView::Kind>(view);
    HistoryView::Plot p;
    if (history)
        p = HistoryView::make(history->recorder(), kind, static_cast<HistoryView::Span>(span), rates, currency,
                              shown[static_cast<std::size_t>(view)], history->now());
    else
        p.series = HistoryView::seriesOf(kind);
    const std::size_t n = p.series.size();
    // The mode survives a change of view, so wallet and raids have to ignore it here even when it
    // was set for another view.
    const bool rate = rates && kind != HistoryView::Kind::Wallet && kind != HistoryView::Kind::Raids;
    const auto unit = [&](double v) {
        if (kind == HistoryView::Kind::Crew)
            return HistoryTexts::format(rate ? "stats_unit_crew_rate" : "stats_unit_crew_hours", zh, {number(v)});
        return rate ? HistoryTexts::format("stats_unit_rate", zh, {number(v)}) : number(v);
    };
    // The columns.
    const double top = niceTop(p.top);
    const float bw = kPlotWidth / HistoryView::kBuckets;
    for (int b = 0; b < HistoryView::kBuckets; ++b) {
        // Height reached so far in this column; only stacked plots raise it.
        float y = 0;
        for (int s = 0; s < HistoryView::kMaxSeries; ++s) {
            // The pieces lie in one flat list, column after column, with kMaxSeries places each:
            // with 8 places, series 3 of column 2 is piece 19.
            Image& bar = *bars[static_cast<std::size_t>(b * HistoryView::kMaxSeries + s)];
            const double v = static_cast<std::size_t>(s) < n && !p.empty ? p.values[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)] : 0;
            const float h = static_cast<float>(v / top) * kPlotHeight;
            // Pieces under half a unit are hidden, which covers zero values, series this view does
            // not have and an empty plot. With a top of 200 a value of 50 is 60 high, while 0.4
            // gives 0.48 and is hidden. Beyond this point s is below n, so the division by n
            // further down cannot meet zero.
            if (h < 0.5f) {
                bar.gameObject().setActive(false);
                continue;
            }
            bar.gameObject().setActive(true);
            auto* rt = bar.gameObject().getComponent<RectTransform>();
            if (p.stacked) {
                rt->anchoredPosition = {b * bw + 1, y};
                rt->sizeDelta = {bw - 2, h};
                y += h;
            } else {
                // Unstacked series stand side by side and share the column's width less a margin
                // of 1 on each side; a hidden series still keeps its place.
                const float w = (bw - 2) / static_cast<float>(n);
                rt->anchoredPosition = {b * bw + 1 + static_cast<float>(s) * w, 0};
                rt->sizeDelta = {std::max(1.0f, w - 1), h};
            }
            bar.color = kind == HistoryView::Kind::Wallet ? kWalletColors[s] : kPalette[s];
        }
    }
    for (int k = 0; k < kYLabels; ++k) yAxis[static_cast<std::size_t>(k)]->text = p.empty ? "" : number(top * k / (kYLabels - 1));
    for (int k = 0; k < kXLabels; ++k) {
        // The labels run from the oldest time on the left to now on the right: with 86400 seconds
        // between from and to, they read 24, 16 and 8 hours ago, then now.
        const double ago = static_cast<double>(p.to - p.from) * (kXLabels - 1 - k) / (kXLabels - 1);
        xAxis[static_cast<std::size_t>(k)]->text =
            k == kXLabels - 1 ? HistoryTexts::get("stats_axis_now", zh)
                              : HistoryTexts::format("stats_axis_ago", zh, {duration(ago, zh)});
    }
    // Has to be set on each render, because renderAuto has just switched on all children of the
    // plot area.
    plotEmpty->gameObject().setActive(p.empty);
    for (Label* l : yAxis) l->gameObject().setActive(!p.empty);
    plotEmpty->text = HistoryTexts::get("stats_empty", zh);
    // The switches and the totals.
    std::string totals;
    for (int s = 0; s < HistoryView::kMaxSeries; ++s) {
        const bool exists = static_cast<std::size_t>(s) < n;
        // The switches are reused by all plots, so those beyond this view's series are hidden
        // rather than left with another view's caption.
        gameObject().child(4)->child(s)->setActive(exists);
        if (!exists) continue;
        const bool on = shown[static_cast<std::size_t>(view)][static_cast<std::size_t>(s)];
        const std::string name = HistoryTexts::get("stats_" + std::string(kViewKeys[view]) + "_" + p.series[static_cast<std::size_t>(s)], zh);
        seriesTexts[static_cast<std::size_t>(s)]->text = name;
        gameObject().child(4)->child(s)->getComponent<Image>()->color = on ? UiSkin::kBox : UiSkin::kGrey;
        seriesSwatches[static_cast<std::size_t>(s)]->color =
            on ? (kind == HistoryView::Kind::Wallet ? kWalletColors[s] : kPalette[s]) : UiSkin::withAlpha(UiSkin::kGrey, 0.4f);
        // A series switched off keeps its caption and button, so it can be switched on again, but
        // drops out of the totals line.
        if (!on || p.empty) continue;
        if (!totals.empty()) totals += "   ";
        totals += HistoryTexts::format("stats_pair", zh, {name, unit(p.totals[static_cast<std::size_t>(s)])});
    }
    totalText->text = totals;
}

void StatsPanel::renderWhere(bool zh) {
    std::string text;
    const std::vector<Machine*> all = shipMachines();
    if (all.empty()) {
        text = HistoryTexts::get("stats_where_none", zh);
    } else {
        // The remainder of a negative number is negative in C++, hence the second step: with 5
        // machines, -1 becomes 4 and 5 becomes 0. The result is stored, so the next click counts
        // from a valid place. The test for an empty list above keeps the divisor from being zero.
        machine = (machine % static_cast<int>(all.size()) + static_cast<int>(all.size())) % static_cast<int>(all.size());
        const YieldBreakdown::MachineYield y = YieldBreakdown::of(*all[static_cast<std::size_t>(machine)]);
        // The name keys and the shown machine number count from 1, while kind and index count from
        // 0; the floor is shown as it is.
        text = HistoryTexts::format("stats_where_machine", zh,
                                    {MyI18N::Lang("build_name_" + std::to_string(y.kind + 1)), std::to_string(y.floor),
                                     std::to_string(y.index + 1), std::to_string(y.level)});
        if (y.pays) {
            const double base[3] = {double(y.base[0]), double(y.base[1]), double(y.base[2])};
            const double job[3] = {double(y.perJob[0]), double(y.perJob[1]), double(y.perJob[2])};
            text += "\n" + HistoryTexts::format("stats_where_base", zh, {amount(base, zh)});
            text += "\n" + HistoryTexts::format("stats_where_bonus", zh,
                                                {std::to_string(y.bonusPercent[0]), std::to_string(y.bonusPercent[1]),
                                                 std::to_string(y.bonusPercent[2])});
            text += "\n" + HistoryTexts::format("stats_where_vip", zh, {std::to_string(y.vipFactor)});
            text += "\n" + HistoryTexts::format("stats_where_job", zh, {amount(job, zh)});
            text += "\n" + HistoryTexts::format("stats_where_hour", zh,
                                                {std::to_string(y.places), number(y.workSeconds), amount(y.perHour, zh)});
        } else {
            text += "\n" + HistoryTexts::get("stats_where_nopay", zh);
        }
    }
    text += "\n\n" + HistoryTexts::get("stats_where_ship", zh);
    // The rate and the next purchase come from the recorded history; without one, only the heading
    // is written.
    if (const ShipHistory* history = ShipHistory::instance) {
        const YieldBreakdown::Ship s = YieldBreakdown::ship(history->recorder(), history->now());
        text += "\n" + HistoryTexts::format("stats_where_rate", zh, {amount(s.perHour, zh)});
        const double price[3] = {double(s.price[0]), double(s.price[1]), double(s.price[2])};
        // reachable is tested first, so affordable matters only when it is set, and seconds is
        // used only in the last case.
        if (!s.reachable)
            text += "\n" + HistoryTexts::get("stats_where_never", zh);
        else if (s.affordable)
            text += "\n" + HistoryTexts::format("stats_where_next_now", zh, {amount(price, zh)});
        else
            text += "\n" + HistoryTexts::format("stats_where_next", zh, {amount(price, zh), duration(s.seconds, zh)});
    }
    whereText->text = text;
}
