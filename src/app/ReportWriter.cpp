/*
 * Merges the JSON summaries of balance runs into one, renders history as CSV and a summary as an
 * HTML page, and writes the results as files. A value that is absent or was never reached is
 * infinity inside the arithmetic: at() reads it so, median() sorts it last, and num() stores it as
 * null, which the page prints as "never" or "-". merge() groups the bodies by strategy and adds
 * "runs" and "spread"; html() takes "runs" as the sign of a merged summary and then reads the
 * spread too. No state is kept between calls, and write() calls html() itself.
 */
#include "app/ReportWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "app/MilestoneWatch.h"
#include "history/HistoryColumns.h"

using json = nlohmann::ordered_json;

namespace {
// Infinity rather than a flag, so that a missing value sorts after every finite one and needs no
// case of its own in median() or in the searches for the least and greatest.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Takes a copy because it sorts. Runs that never got there pull the result up: {100, 200, never}
// gives 200, while {100, never} gives (100 + infinity) / 2, still infinity, which num() makes
// null.
double median(std::vector<double> v) {
    if (v.empty()) return kNever;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// JSON has no infinity, so kNever becomes null here; at() reads null back as kNever, which lets a
// stored summary go through the same arithmetic again.
json num(double v) {
    return std::isfinite(v) ? json(v) : json();
}

// The check for the key comes first because operator[] on a const json must not be given a missing
// key.
double at(const json& j, const std::string& key) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : kNever;
}

// Works character by character into a new string, so the & of a replacement is not escaped a
// second time. Double quotes are covered as well, for text inside a double-quoted attribute.
std::string esc(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '<') o += "&lt;";
        else if (c == '>') o += "&gt;";
        else if (c == '&') o += "&amp;";
        else if (c == '"') o += "&quot;";
        else o += c;
    }
    return o;
}

std::string fmt(double v) {
    if (!std::isfinite(v)) return "-";
    std::ostringstream o;
    if (std::fabs(v) >= 1e6) o.precision(4), o << v / 1e6 << "M";
    else if (std::fabs(v) >= 1e4) o.precision(4), o << v / 1e3 << "k";
    else o.precision(5), o << v;
    return o.str();
}

// Takes the JSON value and not a double, so that null can be told from a time. The largest unit
// that fits is used, with three significant digits: 5400 gives 1.5 h and 90000 gives 1.04 d.
std::string duration(const json& v) {
    if (!v.is_number()) return "never";
    const double s = v.get<double>();
    std::ostringstream o;
    o.precision(3);
    if (s >= 86400) o << s / 86400 << " d";
    else if (s >= 3600) o << s / 3600 << " h";
    else if (s >= 60) o << s / 60 << " min";
    else o << s << " s";
    return o.str();
}

// One curve of a plot with its legend entry. Values belong to the x positions by index; low and
// high must be equally long, since plot() checks only the length of low before it reads both.
struct Line {
    std::string name, color;
    std::vector<double> values, low, high;  // low/high: a band (empty for none)
};

// A line plot as inline SVG: x in hours since the run began.
std::string plot(const std::string& title, const std::vector<double>& xs, const std::vector<Line>& lines) {
    const double W = 760, H = 260, L = 64, R = 16, T = 28, B = 36;
    // The last x is taken as the greatest, so xs must be in ascending order. The y axis starts at
    // 0, and low is not searched because it lies under high.
    double ymax = 0, xmax = xs.empty() ? 1 : xs.back();
    for (const Line& l : lines) {
        for (double v : l.values) ymax = std::max(ymax, v);
        for (double v : l.high) ymax = std::max(ymax, v);
    }
    // A plot with no points or only zeros would otherwise divide by zero in X and Y.
    if (ymax <= 0) ymax = 1;
    if (xmax <= 0) xmax = 1;
    const auto X = [&](double x) { return L + (W - L - R) * x / xmax; };
    // SVG counts y downwards, hence the 1 - y / ymax: 0 lands on the bottom axis at 224 and ymax
    // at the top margin, 28.
    const auto Y = [&](double y) { return T + (H - T - B) * (1 - y / ymax); };
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
      << "\" font-family=\"sans-serif\" font-size=\"11\">";
    o << "<text x=\"" << L << "\" y=\"16\" font-size=\"13\" font-weight=\"bold\">" << esc(title) << "</text>";
    for (int i = 0; i <= 4; ++i) {
        const double y = ymax * i / 4;
        o << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << Y(y) << "\" y2=\"" << Y(y)
          << "\" stroke=\"#ddd\"/><text x=\"" << L - 4 << "\" y=\"" << Y(y) + 4 << "\" text-anchor=\"end\">"
          << fmt(y) << "</text>";
    }
    // Eight labels make seven intervals, so a run of 168 hours gets one label per day, from 0 d to
    // 7 d. Up to 72 hours the labels stay in hours.
    for (int i = 0; i <= 7; ++i) {
        const double x = xmax * i / 7;
        o << "<text x=\"" << X(x) << "\" y=\"" << H - B + 16 << "\" text-anchor=\"middle\">"
          << (xmax > 72 ? fmt(x / 24) + " d" : fmt(x) + " h") << "</text>";
    }
    int legend = 0;
    for (const Line& l : lines) {
        // A band whose length differs from xs is left out, and the curve is still drawn.
        if (!l.low.empty() && l.low.size() == xs.size()) {
            o << "<polygon fill=\"" << l.color << "\" fill-opacity=\"0.18\" stroke=\"none\" points=\"";
            for (std::size_t i = 0; i < xs.size(); ++i) o << X(xs[i]) << "," << Y(l.high[i]) << " ";
            // The outline goes forward along high and back along low, which closes the band. The
            // index is unsigned, so it is tested before it is decreased; a test for i >= 0 would
            // never end.
            for (std::size_t i = xs.size(); i-- > 0;) o << X(xs[i]) << "," << Y(l.low[i]) << " ";
            o << "\"/>";
        }
        o << "<polyline fill=\"none\" stroke=\"" << l.color << "\" stroke-width=\"1.5\" points=\"";
        for (std::size_t i = 0; i < xs.size() && i < l.values.size(); ++i) o << X(xs[i]) << "," << Y(l.values[i]) << " ";
        o << "\"/>";
        o << "<rect x=\"" << W - R - 150 << "\" y=\"" << T + 4 + 14 * legend << "\" width=\"10\" height=\"10\" fill=\""
          << l.color << "\"/><text x=\"" << W - R - 136 << "\" y=\"" << T + 13 + 14 * legend << "\">" << esc(l.name)
          << "</text>";
        ++legend;
    }
    o << "<line x1=\"" << L << "\" x2=\"" << L << "\" y1=\"" << T << "\" y2=\"" << H - B << "\" stroke=\"#444\"/>";
    o << "<line x1=\"" << L << "\" x2=\"" << W - R << "\" y1=\"" << H - B << "\" y2=\"" << H - B << "\" stroke=\"#444\"/>";
    o << "</svg>";
    return o.str();
}

// An element that is not a number becomes 0 instead of being dropped, so later values keep their
// index and stay above the right x. Anything but an array gives an empty list.
std::vector<double> numbers(const json& a) {
    std::vector<double> v;
    if (a.is_array())
        for (const auto& x : a) v.push_back(x.is_number() ? x.get<double>() : 0);
    return v;
}

// The strategies' bodies of a summary: every key that is an object holding "milestones".
std::vector<std::string> strategies(const json& s) {
    // The bodies lie at the top level beside "version", "seeds" and "spread", so they are told
    // apart by content. The order is that of the JSON, as ordered_json keeps insertion order.
    std::vector<std::string> out;
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.value().is_object() && it.value().contains("milestones")) out.push_back(it.key());
    return out;
}
}  // namespace

std::string ReportWriter::csvHeader() {
    std::string h = "seed,t_s";
    for (int c = 0; c < HistoryColumns::kCount; ++c) h += "," + HistoryColumns::name(c);
    return h + "\n";
}

// Gives rows without a header, each led by its seed, so the rows of several runs can follow one
// another under one csvHeader(). Columns run by the same index as there and must stay in step with
// it.
std::string ReportWriter::csvRows(uint64_t seed, const std::vector<HistorySample>& history, int64_t stretch) {
    std::string out;
    for (const HistorySample& s : history) {
        out += std::to_string(seed) + "," + std::to_string(s.start + stretch);
        for (int c = 0; c < HistoryColumns::kCount; ++c) out += "," + std::to_string(s[c]);
        out += "\n";
    }
    return out;
}

json ReportWriter::merge(const std::vector<json>& summaries) {
    json out;
    // Holds pointers into `summaries`, which must stay unchanged while the merge runs. The map
    // sorts its names, so `order` keeps the order in which the strategies were first seen.
    std::map<std::string, std::vector<const json*>> groups;
    std::vector<std::string> order;
    json seeds = json::array();
    for (const json& s : summaries) {
        // A summary that was merged before brings a whole list of seeds, which is flattened into
        // this one.
        if (s.contains("seeds")) {
            for (const auto& x : s["seeds"]) seeds.push_back(x);
        } else if (s.contains("seed")) {
            seeds.push_back(s["seed"]);
        }
        for (const std::string& name : strategies(s)) {
            if (!groups.count(name)) order.push_back(name);
            groups[name].push_back(&s[name]);
        }
    }
    // Version and days are taken from the first summary alone and are not compared with the
    // others.
    out["version"] = summaries.empty() ? json("") : summaries.front().value("version", json(""));
    out["strategy"] = order.size() == 1 ? json(order.front()) : json(order);
    out["days"] = summaries.empty() ? json(0) : summaries.front().value("days", json(0));
    out["runs"] = summaries.size();
    out["seeds"] = seeds;
    json spread;
    for (const std::string& name : order) {
        const auto& runs = groups[name];
        json body, sp;
        json ms = json::object(), msp = json::object();
        for (const std::string& k : MilestoneWatch::keys()) {
            // `all` keeps the runs that never reached the milestone, so they weigh on the median;
            // `reached` leaves them out, so least and greatest are real times. With 100, 200 and
            // never: median 200, least 100, greatest 200, reached 2.
            std::vector<double> all, reached;
            for (const json* r : runs) {
                const double v = at((*r)["milestones"], k);
                all.push_back(v);
                if (std::isfinite(v)) reached.push_back(v);
            }
            ms[k] = num(median(all));
            msp[k] = {{"min", reached.empty() ? json() : json(*std::min_element(reached.begin(), reached.end()))},
                      {"max", reached.empty() ? json() : json(*std::max_element(reached.begin(), reached.end()))},
                      {"reached", reached.size()}};
        }
        body["milestones"] = ms;
        sp["milestones"] = msp;
        // A name enters `order` only together with a run, so `dry` has at least one element, as
        // dereferencing the result of min_element requires.
        std::vector<double> dry;
        for (const json* r : runs) dry.push_back(at(*r, "longest_unaffordable_s"));
        body["longest_unaffordable_s"] = num(median(dry));
        sp["longest_unaffordable_s"] = {{"min", num(*std::min_element(dry.begin(), dry.end()))},
                                        {"max", num(*std::max_element(dry.begin(), dry.end()))}};
        json byDay = json::array();
        std::size_t days = 0;
        // The longest run sets the number of days. A later day's median is taken over just the
        // runs that lasted that long, not with zeros for the others.
        for (const json* r : runs) days = std::max(days, (*r)["income_per_hour_by_day"].size());
        for (std::size_t d = 0; d < days; ++d) {
            json day = {{"day", d + 1}};
            for (const char* c : {"gold", "diamond", "iron"}) {
                std::vector<double> v;
                for (const json* r : runs)
                    if (d < (*r)["income_per_hour_by_day"].size()) v.push_back(at((*r)["income_per_hour_by_day"][d], c));
                day[c] = num(median(v));
            }
            byDay.push_back(day);
        }
        body["income_per_hour_by_day"] = byDay;
        for (const char* part : {"final_wallet", "final"}) {
            json m = json::object(), mp = json::object();
            if (!runs.empty())
                for (auto it = (*runs.front())[part].begin(); it != (*runs.front())[part].end(); ++it) {
                    std::vector<double> v;
                    for (const json* r : runs) v.push_back(at((*r)[part], it.key()));
                    m[it.key()] = num(median(v));
                    mp[it.key()] = {{"min", num(*std::min_element(v.begin(), v.end()))},
                                    {"max", num(*std::max_element(v.begin(), v.end()))}};
                }
            body[part] = m;
            sp[part] = mp;
        }
        // The series by stretch: median, least and greatest over the runs that have it.
        json series;
        // Once the first run has a series, the others are read without a check, so they must have
        // one with the same keys. With none in the first run, `series` stays null and html()
        // leaves out the plots.
        if (!runs.empty() && (*runs.front()).contains("series")) {
            const json& first = (*runs.front())["series"];
            series["stretch_s"] = first.value("stretch_s", json(3600));
            series["t_s"] = first["t_s"];
            for (auto it = first.begin(); it != first.end(); ++it) {
                if (it.key() == "t_s" || it.key() == "stretch_s") continue;
                // The first run's time axis sets the length for every column; a stretch for which
                // no run has a value becomes null in all three lists.
                const std::size_t n = first["t_s"].size();
                json med = json::array(), lo = json::array(), hi = json::array();
                for (std::size_t i = 0; i < n; ++i) {
                    std::vector<double> v;
                    for (const json* r : runs) {
                        const json& s = (*r)["series"][it.key()];
                        if (s.is_array() && i < s.size()) v.push_back(s[i].is_object() ? at(s[i], "median") : s[i].get<double>());
                    }
                    med.push_back(num(median(v)));
                    lo.push_back(v.empty() ? json() : json(*std::min_element(v.begin(), v.end())));
                    hi.push_back(v.empty() ? json() : json(*std::max_element(v.begin(), v.end())));
                }
                series[it.key()] = {{"median", med}, {"min", lo}, {"max", hi}};
            }
        }
        body["series"] = series;
        out[name] = body;
        spread[name] = sp;
    }
    out["spread"] = spread;
    return out;
}

std::string ReportWriter::html(const json& s) {
    std::ostringstream o;
    const bool merged = s.contains("runs");
    o << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Starboat balance report</title>"
         "<style>body{font-family:sans-serif;margin:24px;max-width:820px}table{border-collapse:collapse}"
         "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}th{background:#f4f4f4}"
         "td:first-child,th:first-child{text-align:left}</style></head><body>\n";
    const json version = s.value("version", json(""));
    // A string is taken out raw, because dump() would print it with its JSON quotes.
    o << "<h1>Starboat balance report</h1>\n<p>Version " << esc(version.is_string() ? version.get<std::string>() : version.dump()) << ", "
      << esc(s.value("days", json(0)).dump()) << " simulated days, ";
    if (merged)
        o << s.value("runs", json(0)).dump() << " runs, seeds " << esc(s["seeds"].dump()) << ": medians, the band the spread.";
    else
        o << "seed " << esc(s.value("seed", json(0)).dump()) << ", from " << esc(s.value("from", json("")).get<std::string>()) << ".";
    o << "</p>\n";
    const char* colors[3] = {"#d4a017", "#2a7fd4", "#777"};
    const char* cur[3] = {"gold", "diamond", "iron"};
    for (const std::string& name : strategies(s)) {
        const json& b = s[name];
        o << "<h2>Strategy " << esc(name) << "</h2>\n<h3>Milestones</h3>\n<table><tr><th>milestone</th><th>time</th>";
        if (merged) o << "<th>least</th><th>greatest</th><th>runs reaching it</th>";
        o << "</tr>\n";
        for (const std::string& k : MilestoneWatch::keys()) {
            o << "<tr><td>" << esc(k) << "</td><td>" << duration(b["milestones"].value(k, json())) << "</td>";
            if (merged) {
                // merge() writes an entry for each key of MilestoneWatch::keys(), reached or not,
                // and this unchecked lookup relies on that.
                const json& sp = s["spread"][name]["milestones"][k];
                o << "<td>" << duration(sp["min"]) << "</td><td>" << duration(sp["max"]) << "</td><td>"
                  << sp["reached"].dump() << "</td>";
            }
            o << "</tr>\n";
        }
        o << "</table>\n<p>Longest stretch with nothing affordable: " << duration(b["longest_unaffordable_s"])
          << ". Final wallet: ";
        for (int c = 0; c < 3; ++c) o << (c ? ", " : "") << fmt(at(b["final_wallet"], cur[c])) << " " << cur[c];
        o << ".</p>\n<h3>Income per hour by day</h3>\n<table><tr><th>day</th><th>gold</th><th>diamond</th><th>iron</th></tr>\n";
        for (const auto& d : b["income_per_hour_by_day"]) {
            o << "<tr><td>" << d.value("day", json(0)).dump() << "</td>";
            for (const char* c : cur) o << "<td>" << fmt(at(d, c)) << "</td>";
            o << "</tr>\n";
        }
        o << "</table>\n";
        const json& ser = b.value("series", json::object());
        // Without a time axis there is nothing to plot; the strategy keeps its tables and the loop
        // goes on to the next one.
        if (!ser.contains("t_s")) continue;
        std::vector<double> xs;
        for (double t : numbers(ser["t_s"])) xs.push_back(t / 3600);
        // Income is stored per stretch, and dividing by the stretch's hours makes it hourly: 50
        // gold in a stretch of 1800 s is 50 / 0.5 = 100 per hour. Wallet values are divided by 1.
        const double stretchHours = ser.value("stretch_s", json(3600)).get<double>() / 3600;
        for (const char* what : {"wallet", "income"}) {
            std::vector<Line> lines;
            for (int c = 0; c < 3; ++c) {
                // A missing column gives null, then an empty list: the curve has no points but
                // keeps its legend entry.
                const json& v = ser.value(std::string(what) + "_" + cur[c], json());
                Line l{cur[c], colors[c], {}, {}, {}};
                const double per = std::string(what) == "income" ? stretchHours : 1;
                const auto scaled = [per](std::vector<double> x) {
                    for (double& e : x) e /= per;
                    return x;
                };
                // merge() stores a column as an object of median, min and max; a single run has a
                // plain array, so its low and high stay empty and no band is drawn.
                if (v.is_object()) {
                    l.values = scaled(numbers(v["median"]));
                    l.low = scaled(numbers(v["min"]));
                    l.high = scaled(numbers(v["max"]));
                } else {
                    l.values = scaled(numbers(v));
                }
                lines.push_back(l);
            }
            o << "<h3>" << (std::string(what) == "wallet" ? "Wallet over time" : "Income per hour") << "</h3>\n"
              << plot(std::string(what) == "wallet" ? "wallet" : "income per hour", xs, lines) << "\n";
        }
    }
    o << "</body></html>\n";
    return o.str();
}

bool ReportWriter::write(const std::string& dir, const json& summary, const std::string& csv, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A directory that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir + ": " + ec.message();
        return false;
    }
    const auto put = [&](const std::string& name, const std::string& text) {
        const std::string path = (fs::path(dir) / name).string();
        // Binary mode keeps line ends as they are on every platform, and trunc replaces an earlier
        // report.
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << text;
        // Closing comes before the test because buffered text may reach the disk only then; a full
        // disk would otherwise go unnoticed.
        f.close();
        if (!f) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    };
    // The chain stops at the first failure, so `error` names that file; files written before it
    // stay in the directory. The page is built only after the other two are written.
    return put("summary.json", summary.dump(2) + "\n") && put("history.csv", csv) && put("report.html", html(summary));
}
