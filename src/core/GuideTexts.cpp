/*
 * Looks up the play aids' texts in one table built on first use, and fills in their arguments.
 */
#include "core/GuideTexts.h"

#include "core/MyI18N.h"
#include "core/TextTable.h"

namespace {
TextTable& table() {
    static TextTable t("GuideTexts", GuideTexts::kTablePath);
    return t;
}
}  // namespace

std::string GuideTexts::get(std::string_view key, bool chinese) {
    return table().get(key, chinese);
}

std::string GuideTexts::get(std::string_view key) {
    return get(key, MyI18N::Instance().isChinese());
}

std::string GuideTexts::format(std::string_view key, bool chinese, const std::vector<std::string>& args) {
    return MyI18N::format(get(key, chinese), args);
}

std::string GuideTexts::format(std::string_view key, const std::vector<std::string>& args) {
    return MyI18N::format(get(key), args);
}

// Asks the table directly, because get() answers a missing key with the key itself and so cannot
// tell the two cases apart.
bool GuideTexts::has(std::string_view key) {
    return table().has(key);
}
