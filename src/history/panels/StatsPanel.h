#pragma once
#include <cstdint>
#include <vector>

#include "history/HistoryView.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class Image;
class Label;
class OpenUI;

// The ship's log: plots of the history drawn by the game (the wallet over time; income per hour by source,
// stacked; spending by kind; crew time by activity; raids) over 1 h, 24 h, 7 d or all of it, series
// switched on and off, totals or rates per hour, in the game's number form (whole numbers in plain
// decimal), and "where it comes from": a machine's yield taken apart and the ship's income per hour with
// the time until the next affordable purchase. Opened by the menu's stats button and F4.
//
// The panel's children, in order: 0 the title bar (up_title, the close button at up/CloseButton);
// 1 viewTabs (viewWallet, viewIncome, viewSpending, viewCrew, viewRaids, viewWhere, each with its caption
// <name>_text as child 0); 2 spanTabs (span1h, span24h, span7d, spanAll, modeButton, currencyButton);
// 3 plotArea (0 bars with the kBars column pieces, then yAxis0-4, xAxis0-3, plotEmpty, whereText);
// 4 legend (series0-7, each with its caption and its swatch); 5 totalText; 6 whereButtons (prevMachine,
// nextMachine).
class StatsPanel : public ComponentBase<StatsPanel>,
                   public SingleInstance<StatsPanel>,
                   public BoundPanel<StatsPanel> {
  public:
    using BoundPanel::BoundPanel;
    static constexpr int kViews = 6;  // the five plots and the breakdown
    static constexpr int kSpans = 4;
    static constexpr int kBars = HistoryView::kBuckets * HistoryView::kMaxSeries;
    static constexpr int kYLabels = 5, kXLabels = 4;
    static constexpr float kPlotLeft = 80, kPlotBottom = 32, kPlotWidth = 584, kPlotHeight = 240;
    static const char* viewId(int view);  // "Wallet", "Income", ... "Where"
    static const char* spanId(int span);  // "1h", "24h", "7d", "All"

    Label* up_title = nullptr;
    std::vector<Button*> viewButtons, spanButtons, seriesButtons;
    std::vector<Label*> viewTexts, spanTexts, seriesTexts, yAxis, xAxis;
    std::vector<Image*> seriesSwatches, bars;
    Button* modeButton = nullptr;
    Button* currencyButton = nullptr;
    Label* modeText = nullptr;
    Label* currencyText = nullptr;
    Label* plotEmpty = nullptr;
    Label* whereText = nullptr;
    Label* totalText = nullptr;
    Button* prevMachine = nullptr;
    Button* nextMachine = nullptr;
    Label* prevText = nullptr;
    Label* nextText = nullptr;
    OpenUI* openUI = nullptr;

    // What is shown.
    int view = 0;
    int span = 1;
    bool rates = false;
    int currency = 0;
    int machine = 0;  // the breakdown's machine, by its place among the ship's machines
    std::vector<std::vector<bool>> shown;  // per view, per series

    void awake() override;
    void start() override;
    void update() override;

    void open();
    void toggle();
    void renderAuto();
    // The menu's button, wired to open the panel.
    static void wireMenuButton(Button& button);

  private:
    void onBind() override;
    void onWire() override;
    void renderPlot(bool zh);
    void renderWhere(bool zh);
    double lastRender_ = -1;
};
