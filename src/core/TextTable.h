#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/MyI18N.h"

// One table of texts in both languages, by key, read from a file of the assets folder in the shared
// table's row form "key|Chinese|English" (fields trimmed, so \n, \r, \s and \\ stand for a line feed, a
// carriage return, a space and a backslash). Read on first use and again after the assets folder changes
// (tests point it elsewhere). A key the table lacks shows itself and is logged once; a table that cannot
// be read is logged and every key shows itself. GameTexts, FeelTexts, GuideTexts and HistoryTexts each
// own one.
class TextTable {
  public:
    // `owner` names the table in the log; `path` is relative to the assets folder.
    TextTable(std::string owner, std::string path) : owner_(std::move(owner)), path_(std::move(path)) {}

    // The key's text in Chinese or English; the key itself when the table lacks it.
    std::string get(std::string_view key, bool chinese);
    // Whether the table has the key in both languages.
    bool has(std::string_view key);
    // Counts the loads, so that what is built from the texts knows when to build again.
    std::size_t generation();

  private:
    void load();

    std::string owner_, path_;
    std::string dir_;
    bool loaded_ = false;
    std::size_t generation_ = 0;
    MyI18N::Dict zh_, en_;
    std::set<std::string, std::less<>> missing_;
};
