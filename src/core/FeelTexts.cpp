/*
 * Looks up feedback texts in one table built on first use, in a given language or the current one,
 * and fills in their arguments.
 */
#include "core/FeelTexts.h"

#include "core/MyI18N.h"
#include "core/TextTable.h"

namespace {
TextTable& table() {
    static TextTable t("FeelTexts", FeelTexts::kTablePath);
    return t;
}
}  // namespace

std::string FeelTexts::get(std::string_view key, bool chinese) {
    return table().get(key, chinese);
}

std::string FeelTexts::get(std::string_view key) {
    return get(key, MyI18N::Instance().isChinese());
}

std::string FeelTexts::format(std::string_view key, bool chinese, const std::vector<std::string>& args) {
    return MyI18N::format(get(key, chinese), args);
}

std::string FeelTexts::format(std::string_view key, const std::vector<std::string>& args) {
    return MyI18N::format(get(key), args);
}

// Negative times count as 0. For example, 3599 s gives 59 minutes, 3600 s gives 1 h 0 min, and
// 11520 s is 192 minutes, so 3 h 12 min.
std::string FeelTexts::duration(int64_t seconds, bool chinese) {
    if (seconds < 0) seconds = 0;
    const int64_t minutes = seconds / 60;
    if (minutes < 60) return format("feel_minutes", chinese, {std::to_string(minutes)});
    return format("feel_hours", chinese, {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}
