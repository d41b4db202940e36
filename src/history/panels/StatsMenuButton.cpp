#include "history/panels/StatsMenuButton.h"

#include "core/MyI18N.h"
#include "history/panels/HistoryTexts.h"
#include "platform/ui/Label.h"

void StatsMenuButton::update() {
    if (!caption) return;
    std::string text = HistoryTexts::get("stats_button", MyI18N::Instance().isChinese());
    if (caption->text != text) caption->text = std::move(text);
}
