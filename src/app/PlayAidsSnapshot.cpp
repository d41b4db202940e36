#include "app/PlayAidsSnapshot.h"

#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiCanvas.h"
#include "ui/Affordance.h"

using ordered_json = nlohmann::ordered_json;

ordered_json PlayAidsSnapshot::make() {
    ordered_json out;
    ordered_json prices = ordered_json::array(), dimmed = ordered_json::array();
    const UiCanvas* canvas = UiCanvas::instance;
    const bool zh = MyI18N::Instance().isChinese();
    for (const Affordance* a : Affordance::live()) {
        if (a->isShort()) {
            const Affordance::Price p = a->shownPrice();
            prices.push_back({{"label", canvas ? canvas->pathOf(a->gameObject()) : a->gameObject().name()},
                              {"text", a->label()->text},
                              {"price", {p.gold, p.diamond, p.iron}},
                              {"red", a->label()->color == Affordance::kShortColor},
                              {"need", Affordance::needText(p, zh)}});
        }
        for (const std::string& n : a->dimmedNames()) dimmed.push_back(n);
    }
    out["shortPrices"] = prices;
    out["dimmedButtons"] = dimmed;
    return out;
}
