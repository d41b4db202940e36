#pragma once
#include <string>
#include <string_view>
#include <vector>

// The texts of the play aids (the prices the wallet cannot pay, the first-play guide, the whole-ship
// overview) in both languages, by key, from assets/texts/guide.txt in the row form of the interface table
// ("key|Chinese|English", the same escapes). Read on first use and again after the assets folder changes.
class GuideTexts {
  public:
    static constexpr const char* kTablePath = "texts/guide.txt";

    // The key's text; the key itself when the table lacks it (logged once per key).
    static std::string get(std::string_view key, bool chinese);
    static std::string get(std::string_view key);
    // With {0}, {1}, ... filled in.
    static std::string format(std::string_view key, bool chinese, const std::vector<std::string>& args);
    static std::string format(std::string_view key, const std::vector<std::string>& args);
    // Whether the table has the key (tests).
    static bool has(std::string_view key);
};
