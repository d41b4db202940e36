#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "history/HistorySample.h"

// The files of `starboat report`: summary.json, history.csv and report.html (plots as inline SVG, no
// script, readable offline), for one run or for many merged (the median and the spread over them).
class ReportWriter {
  public:
    // The history as CSV: `seed,t_s,` then every history column (HistoryColumns::name), a row per
    // stretch; t_s is the stretch's end in seconds since the run began.
    static std::string csvHeader();
    static std::string csvRows(uint64_t seed, const std::vector<HistorySample>& history, int64_t stretch);

    // Several runs' summaries as one: per strategy the median of every milestone (a milestone half the
    // runs or more never reached is null), of the longest stretch, of the income per hour by day and of
    // the final wallet; under "spread" their least and greatest and how many reached each milestone;
    // their series as median, min and max. One summary merges to itself with its seed list.
    static nlohmann::ordered_json merge(const std::vector<nlohmann::ordered_json>& summaries);

    static std::string html(const nlohmann::ordered_json& summary);

    // Writes the three files into `dir` (made when missing); false with the reason.
    static bool write(const std::string& dir, const nlohmann::ordered_json& summary, const std::string& csv,
                      std::string& error);
};
