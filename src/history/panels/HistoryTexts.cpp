#include "history/panels/HistoryTexts.h"

#include <set>

#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
struct Table {
    std::string dir;
    bool loaded = false;
    MyI18N::Dict zh, en;
    std::set<std::string, std::less<>> missing;
};

Table& table() {
    static Table t;
    if (!t.loaded || t.dir != Assets::dir()) {
        t.dir = Assets::dir();
        t.loaded = true;
        t.zh.clear();
        t.en.clear();
        t.missing.clear();
        if (auto text = Assets::readText(HistoryTexts::kTablePath)) {
            MyI18N::parseTable(*text, t.zh, t.en);
            for (auto* dict : {&t.zh, &t.en})
                for (auto& [key, value] : *dict) value = GameTexts::unescape(value);
        } else {
            Log::error("HistoryTexts cannot read the text table " + Assets::path(HistoryTexts::kTablePath));
        }
    }
    return t;
}
}  // namespace

std::string HistoryTexts::get(std::string_view key, bool chinese) {
    Table& t = table();
    const MyI18N::Dict& dict = chinese ? t.zh : t.en;
    if (auto it = dict.find(key); it != dict.end()) return it->second;
    if (t.missing.insert(std::string(key)).second) Log::error("HistoryTexts has no text " + std::string(key));
    return std::string(key);
}

std::string HistoryTexts::format(std::string_view key, bool chinese, const std::vector<std::string>& args) {
    return MyI18N::format(get(key, chinese), args);
}

bool HistoryTexts::has(std::string_view key) {
    Table& t = table();
    return t.zh.count(key) && t.en.count(key);
}
