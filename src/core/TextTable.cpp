/*
 * Answers text lookups by key from two dictionaries. Each query calls load() first, which returns
 * at once unless the assets folder changed, so no set-up call is needed.
 */
#include "core/TextTable.h"

#include "core/GameTexts.h"
#include "platform/Assets.h"
#include "platform/Log.h"

void TextTable::load() {
    if (loaded_ && dir_ == Assets::dir()) return;
    dir_ = Assets::dir();
    // Set before the read, so an unreadable table is logged once and not tried again until the
    // folder changes.
    loaded_ = true;
    ++generation_;
    zh_.clear();
    en_.clear();
    missing_.clear();
    if (auto text = Assets::readText(path_)) {
        MyI18N::parseTable(*text, zh_, en_);
        for (auto* dict : {&zh_, &en_})
            for (auto& [key, value] : *dict) value = GameTexts::unescape(value);
    } else {
        Log::error(owner_ + " cannot read the text table " + Assets::path(path_));
    }
}

std::string TextTable::get(std::string_view key, bool chinese) {
    load();
    const MyI18N::Dict& dict = chinese ? zh_ : en_;
    if (auto it = dict.find(key); it != dict.end()) return it->second;
    if (missing_.insert(std::string(key)).second) Log::error(owner_ + " has no text " + std::string(key));
    return std::string(key);
}

bool TextTable::has(std::string_view key) {
    load();
    return zh_.find(key) != zh_.end() && en_.find(key) != en_.end();
}

std::size_t TextTable::generation() {
    load();
    return generation_;
}
