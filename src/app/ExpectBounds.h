#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The bounds of `starboat report --expect FILE`: one a line, `KEY <= NUMBER` or `KEY >= NUMBER`, KEY a
// dotted path into summary.json (`greedy.milestones.floor2_s <= 172800`, an array element by its index:
// `greedy.income_per_hour_by_day.0.gold >= 100`). Blank lines and lines starting with # are skipped.
class ExpectBounds {
  public:
    struct Bound {
        int line = 0;
        std::string key;
        bool atMost = true;  // <=, else >=
        double number = 0;
        std::string text;  // the line as written
    };
    // False with one message per line that cannot be read ("line 3: ...") in `problems`.
    static bool parse(const std::string& text, std::vector<Bound>& out, std::vector<std::string>& problems);
    // One message per bound the summary misses: a value beyond it, a key it lacks, a milestone not
    // reached (null).
    static std::vector<std::string> check(const std::vector<Bound>& bounds, const nlohmann::ordered_json& summary);
};
