/*
 * Looks texts up in a single table that is built on the first call and shared by all lookups;
 * formatting is a lookup followed by filling in the arguments.
 */
#include "history/panels/HistoryTexts.h"

#include "core/MyI18N.h"
#include "core/TextTable.h"

namespace {
TextTable& table() {
    static TextTable t("HistoryTexts", HistoryTexts::kTablePath);
    return t;
}
}  // namespace

std::string HistoryTexts::get(std::string_view key, bool chinese) {
    return table().get(key, chinese);
}

std::string HistoryTexts::format(std::string_view key, bool chinese, const std::vector<std::string>& args) {
    return MyI18N::format(get(key, chinese), args);
}

bool HistoryTexts::has(std::string_view key) {
    return table().has(key);
}
