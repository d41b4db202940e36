#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The game's fixed texts in both languages, by key: panel captions, tips, formats, floating texts and
// word lists. A translator edits one file, assets/texts/interface.txt, in the shared table's row form
// "key|Chinese|English"; since fields lose their surrounding white space, a field writes a line feed as
// \n, a carriage return as \r, a space at either end as \s and a backslash as \\.
// Read on first use, and again after the assets folder changes (tests point it elsewhere). The shared
// table of names and descriptions (MyI18N) stays apart: its rows and their order are fixed.
class GameTexts {
  public:
    static constexpr const char* kTablePath = "texts/interface.txt";

    // The key's text in Chinese or English; the key itself when the table lacks it (logged once per key).
    static std::string get(std::string_view key, bool chinese);
    // As above in the current language.
    static std::string get(std::string_view key);
    // The key's text with the arguments placed into {0}, {1}, ... (MyI18N::format).
    static std::string format(std::string_view key, bool chinese, const std::vector<std::string>& args);
    static std::string format(std::string_view key, const std::vector<std::string>& args);

    // Counts the loads, so that tables built from these texts know when to build again.
    static std::size_t generation();

    // Turns \n, \r, \s and \\ into what they stand for; any other backslash stays as it is.
    static std::string unescape(std::string_view field);
};
