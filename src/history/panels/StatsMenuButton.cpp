/*
 * Writes the caption only when the current language differs from the one last written, so other
 * frames end after one comparison.
 */
#include "history/panels/StatsMenuButton.h"

#include "core/MyI18N.h"
#include "history/panels/HistoryTexts.h"
#include "platform/ui/Label.h"

void StatsMenuButton::update() {
    if (!caption) return;
    const bool zh = MyI18N::Instance().isChinese();
    if (language_ == static_cast<int>(zh)) return;
    language_ = static_cast<int>(zh);
    std::string text = HistoryTexts::get("stats_button", zh);
    if (caption->text != text) caption->text = std::move(text);
}
