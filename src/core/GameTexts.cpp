/*
 * Serves the interface texts from one table built on first use; the forms without a language ask
 * MyI18N for the current one at each call, so a language switch shows at the next lookup.
 */
#include "core/GameTexts.h"

#include "core/MyI18N.h"
#include "core/TextTable.h"

namespace {
TextTable& table() {
    static TextTable t("GameTexts", GameTexts::kTablePath);
    return t;
}
}  // namespace

std::string GameTexts::get(std::string_view key, bool chinese) {
    return table().get(key, chinese);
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
    return table().generation();
}

// Works in one pass from left to right, so an escaped backslash followed by n gives a backslash
// and an n, not a line feed.
std::string GameTexts::unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash at the very end has no partner and is copied as it is.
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
