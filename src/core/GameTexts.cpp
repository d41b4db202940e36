/*
 * Looks up interface texts by key in a lazily loaded static table that holds one map per language.
 * Both get and format reach it through table(), which reads the file on first use and again when
 * the assets folder differs from the one last loaded, so callers need no load step. Rows are split
 * by MyI18N::parseTable, then each value is unescaped.
 */
#include "core/GameTexts.h"

#include <set>

#include "core/MyI18N.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
struct Table {
    std::string dir;
    bool loaded = false;
    std::size_t generation = 0;
    MyI18N::Dict zh, en;
    // Keys already logged as lacking; a reload clears them, so a key that is still absent is
    // logged again.
    std::set<std::string, std::less<>> missing;
};

Table& table() {
    static Table t;
    if (!t.loaded || t.dir != Assets::dir()) {
        // Set before the read, so an unreadable file is logged once per folder and not retried on
        // every lookup.
        t.dir = Assets::dir();
        t.loaded = true;
        ++t.generation;
        t.zh.clear();
        t.en.clear();
        t.missing.clear();
        if (auto text = Assets::readText(GameTexts::kTablePath)) {
            MyI18N::parseTable(*text, t.zh, t.en);
            for (auto* dict : {&t.zh, &t.en}) {
                // Unescaping must follow parseTable's trimming, or a space written as \s at either
                // end would be lost.
                for (auto& [key, value] : *dict) value = GameTexts::unescape(value);
            }
        } else {
            Log::error("GameTexts cannot read the text table " + Assets::path(GameTexts::kTablePath));
        }
    }
    return t;
}
}  // namespace

std::string GameTexts::get(std::string_view key, bool chinese) {
    Table& t = table();
    const MyI18N::Dict& dict = chinese ? t.zh : t.en;
    if (auto it = dict.find(key); it != dict.end()) return it->second;
    if (t.missing.insert(std::string(key)).second) Log::error("GameTexts has no text " + std::string(key));
    return std::string(key);
}

std::string GameTexts::get(std::string_view key) {
    return get(key, MyI18N::Instance().isChinese());
}

std::string GameTexts::format(std::string_view key, bool chinese, const std::vector<std::string>& args) {
    return MyI18N::format(get(key, chinese), args);
}

std::string GameTexts::format(std::string_view key, const std::vector<std::string>& args) {
    return MyI18N::format(get(key), args);
}

std::size_t GameTexts::generation() {
    return table().generation;
}

std::string GameTexts::unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash in last place has no partner and is copied as it is.
        if (c == '\\' && i + 1 < field.size()) {
            const char n = field[i + 1];
            const char* repl = n == 'n'    ? "\n"
                               : n == 'r'  ? "\r"
                               : n == 's'  ? " "
                               : n == '\\' ? "\\"
                                           : nullptr;
            if (repl) {
                out += repl;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
