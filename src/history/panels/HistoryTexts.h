#pragma once
#include <string>
#include <string_view>
#include <vector>

// The statistics panel's texts in both languages, by key, from their own table assets/texts/history.txt
// in the row form of the other tables ("key|Chinese|English", the same escapes). Read on first use and
// again after the assets folder changes; a missing key shows itself and is logged once.
class HistoryTexts {
  public:
    static constexpr const char* kTablePath = "texts/history.txt";
    static std::string get(std::string_view key, bool chinese);
    static std::string format(std::string_view key, bool chinese, const std::vector<std::string>& args);
    // Whether the table has the key in both languages.
    static bool has(std::string_view key);
};
