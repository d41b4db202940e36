/*
 * Turns recorded samples into a plot in steps: choose a level and the samples in the span, drop
 * each into one of kBuckets equal columns, fill the wallet's gaps, convert units, then measure the
 * tallest column. Series are known by index alone, so the names, the values and the caller's list
 * of shown series must agree on their order. The height is measured last because the axis has to
 * be in the converted units.
 */
#include "history/HistoryView.h"

#include <algorithm>

namespace {
using C = HistoryColumns;

// Income sources as the plot groups them: the two paying machine kinds, then the rewards, then the rest.
const std::vector<std::vector<int>>& incomeGroups() {
    // Each source stands in exactly one group; one left out would be missing from the plot. The
    // groups follow the order of the income names in seriesOf().
    static const std::vector<std::vector<int>> g = {
        {0}, {1}, {C::SignIn}, {C::Offline}, {C::Box}, {C::Advert}, {C::Achievement},
        {2, 3, 4, 5, 6, 7, 8, C::Debug, C::Sale, C::OtherIncome}};
    return g;
}

// Here series is an index into seriesOf(kind), and currency matters only for income and spending.
double valueOf(const HistorySample& s, HistoryView::Kind kind, int series, int currency) {
    switch (kind) {
        case HistoryView::Kind::Wallet:
            return static_cast<double>(s[C::wallet(series)]);
        case HistoryView::Kind::Income: {
            double n = 0;
            for (int source : incomeGroups()[static_cast<std::size_t>(series)]) n += static_cast<double>(s[C::income(source, currency)]);
            return n;
        }
        case HistoryView::Kind::Spending:
            return static_cast<double>(s[C::spending(series, currency)]);
        case HistoryView::Kind::Crew:
            return static_cast<double>(s[C::crew(series)]);
        case HistoryView::Kind::Raids:
            return static_cast<double>(s[C::raid(series)]);
        default:
            return 0;
    }
}
}  // namespace

std::vector<std::string> HistoryView::seriesOf(Kind kind) {
    std::vector<std::string> out;
    switch (kind) {
        case Kind::Wallet:
            for (int c = 0; c < C::kCurrencies; ++c) out.push_back(C::currencyId(c));
            break;
        case Kind::Income:
            out = {"crystal", "furnace", "signin", "offline", "box", "advert", "achievement", "other"};
            break;
        case Kind::Spending:
            for (int k = 0; k < C::kSpends; ++k) out.push_back(C::spendId(k));
            break;
        case Kind::Crew:
            for (int a = 0; a < C::kActivities; ++a) out.push_back(C::activityId(a));
            break;
        case Kind::Raids:
            for (int r = 0; r < C::kRaids; ++r) out.push_back(C::raidId(r));
            break;
        default:
            break;
    }
    return out;
}

int64_t HistoryView::spanSeconds(Span span) {
    switch (span) {
        case Span::Hour:
            return 3600;
        case Span::Day:
            return 86400;
        case Span::Week:
            return 7 * 86400;
        default:
            // All has no fixed length; make() takes its start from the samples instead.
            return 0;
    }
}

HistoryView::Plot HistoryView::make(const HistoryRecorder& h, Kind kind, Span span, bool rates, int currency,
                                    const std::vector<bool>& shown, int64_t now) {
    Plot p;
    p.kind = kind;
    p.series = seriesOf(kind);
    p.stacked = kind == Kind::Income || kind == Kind::Spending || kind == Kind::Crew;
    const std::size_t n = p.series.size();
    // The samples: minutes for the short spans, hours for a week, and for all the finest that covers it.
    const auto& minutes = h.samples(HistoryRecorder::Minutes);
    const auto& hours = h.samples(HistoryRecorder::Hours);
    const auto& days = h.samples(HistoryRecorder::Days);
    std::vector<HistorySample> samples;
    int64_t from = 0;
    if (span == Span::All) {
        const auto* level = &days;
        if (!minutes.empty() && (days.empty() || minutes.front().start <= days.front().start)) level = &minutes;
        else if (!hours.empty() && (days.empty() || hours.front().start <= days.front().start)) level = &hours;
        samples.assign(level->begin(), level->end());
        from = samples.empty() ? now : samples.front().start;
    } else {
        from = now - spanSeconds(span);
        const auto& level = span == Span::Week ? hours : minutes;
        // A minute that began shortly before the span still reaches into it: with from at 1000,
        // the minute starting at 960 ends at 1020 and is kept.
        for (const HistorySample& s : level)
            if (s.start + 60 > from) samples.push_back(s);
    }
    // The open minute is in none of the levels yet.
    if (h.started()) samples.push_back(h.open());
    p.from = from;
    // At least a minute wide, so that the bucket width below cannot be zero when the history has
    // only just begun.
    p.to = std::max(now, from + 60);
    p.values.assign(kBuckets, std::vector<double>(n, 0));
    p.totals.assign(n, 0);
    // Remembers which buckets got a sample, so that the wallet can tell a gap from a real balance
    // of zero.
    std::vector<bool> filled(kBuckets, false);
    const double width = static_cast<double>(p.to - p.from) / kBuckets;
    for (const HistorySample& s : samples) {
        if (s.start < p.from - 60 || s.start > p.to) continue;
        int b = static_cast<int>(static_cast<double>(s.start - p.from) / width);
        // Over an hour a bucket is 150 seconds wide, so a sample 1000 seconds in falls into bucket
        // 6. One starting exactly at p.to would get 24 and is moved to the last bucket, 23; one
        // starting just before p.from goes to bucket 0.
        b = std::clamp(b, 0, kBuckets - 1);
        filled[static_cast<std::size_t>(b)] = true;
        p.empty = false;
        for (std::size_t i = 0; i < n; ++i) {
            // Series beyond the end of the shown list count as shown, so an empty list shows them
            // all.
            if (i < shown.size() && !shown[i]) continue;
            const double v = valueOf(s, kind, static_cast<int>(i), currency);
            if (kind == Kind::Wallet) {
                // Balances replace each other instead of adding up. Samples come oldest first with
                // the open minute at the end, so the latest one in a bucket wins and the total is
                // the last balance.
                p.values[static_cast<std::size_t>(b)][i] = v;
                p.totals[i] = v;
            } else {
                p.values[static_cast<std::size_t>(b)][i] += v;
                p.totals[i] += v;
            }
        }
    }
    // The wallet holds its balance through buckets without a sample.
    if (kind == Kind::Wallet)
        for (int b = 1; b < kBuckets; ++b)
            if (!filled[static_cast<std::size_t>(b)]) p.values[static_cast<std::size_t>(b)] = p.values[static_cast<std::size_t>(b - 1)];
    if (rates && kind != Kind::Wallet && kind != Kind::Raids) {
        const double bucketHours = width / 3600.0, spanHours = static_cast<double>(p.to - p.from) / 3600.0;
        // Crew-seconds per hour of crew time become crew on average.
        const double crewScale = kind == Kind::Crew ? 1.0 / 3600.0 : 1.0;
        // For example, 300 crew-seconds in a 150-second bucket: divided by 1/24 hour they are 7200
        // per hour, and scaled by 1/3600 they are 2 crew on average.
        for (auto& bucket : p.values)
            for (double& v : bucket) v = v / bucketHours * crewScale;
        for (double& v : p.totals) v = v / spanHours * crewScale;
    } else if (kind == Kind::Crew) {
        // Totals of crew time in crew-hours.
        for (auto& bucket : p.values)
            for (double& v : bucket) v /= 3600.0;
        for (double& v : p.totals) v /= 3600.0;
    }
    for (const auto& bucket : p.values) {
        double column = 0;
        // Series of 3 and 4 reach 7 when stacked, but only 4 when drawn side by side.
        for (double v : bucket) column = p.stacked ? column + v : std::max(column, v);
        p.top = std::max(p.top, column);
    }
    return p;
}
