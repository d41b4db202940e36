#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts of the game's feedback (result toasts, the raid banner, the offline panel's time-away line),
// in both languages, by key, from assets/texts/feel.txt in the row form of the interface table
// ("key|Chinese|English", \n \r \s \\ escapes). Read on first use and again when the assets folder
// changes. A missing key shows itself and is logged once.
class FeelTexts {
  public:
    static constexpr const char* kTablePath = "texts/feel.txt";

    static std::string get(std::string_view key, bool chinese);
    static std::string get(std::string_view key);
    static std::string format(std::string_view key, bool chinese, const std::vector<std::string>& args);
    static std::string format(std::string_view key, const std::vector<std::string>& args);

    // "3 h 12 min", "45 min" in the language asked for (seconds rounded down to whole minutes).
    static std::string duration(int64_t seconds, bool chinese);
};
