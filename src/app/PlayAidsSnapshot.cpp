#include "app/PlayAidsSnapshot.h"

#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiCanvas.h"
#include "app/GuideSteps.h"
#include "core/PlayerSettings.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "ui/Affordance.h"
#include "platform/Button.h"
#include "ui/GuideCard.h"
#include "ui/OverviewPanel.h"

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
    // The first-play guide: the step on the card ("" when none shows), whether card and pulse are on the
    // screen and where the pulse is, the steps passed and the hints switch.
    if (const GuideCard* g = GuideCard::instance) {
        const glm::vec2 at = g->pulseAt();
        out["guide"] = {{"step", g->shownStep()},
                        {"card", g->cardShown()},
                        {"title", g->guideTitle->text},
                        {"text", g->guideText->text},
                        {"pulse", g->pulseShown()},
                        {"pulseAt", ordered_json::array({at.x, at.y})},
                        {"passed", Host::installed() ? Host::store().getInt(GuideSteps::kPassedKey, 0) : 0},
                        {"hints", Host::installed() && PlayerSettings::hints(Host::store())}};
    }
    // The whole-ship overview: whether it shows, and each floor's band (where the floor is drawn, the
    // reference layout's points) with whether it can be tapped.
    if (const OverviewPanel* o = OverviewPanel::instance) {
        ordered_json bands = ordered_json::array();
        for (int k = 0; k < OverviewPanel::kFloors; ++k) {
            const UiRect r = o->bandOf ? o->bandOf(k) : UiRect{};
            bands.push_back({{"floor", k},
                             {"rect", {r.x, r.y, r.w, r.h}},
                             {"tappable", o->floorBand[static_cast<std::size_t>(k)]->visible}});
        }
        out["overview"] = {{"shown", o->isShown()}, {"bands", bands}};
    }
    return out;
}
