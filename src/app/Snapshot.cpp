/*
 * Gathers the state of the running game into one JSON document and writes it to a file or to
 * standard output. The document is built from the controller, the crew and machines, the tap
 * targets and then the interface, and its keys keep the order in which they were set. That order
 * matters: a panel is added under its own name only where no such key exists yet, and later steps
 * add fields to those same panel entries. Subsystems reached through an instance pointer are
 * tested for null first, so a part that is not running does not stop the rest from being reported.
 */
#include "app/Snapshot.h"

#include <algorithm>
#include <cstdio>

#include "app/KeyFocus.h"
#include "app/WorldAssembly.h"
#include "app/WorldTargets.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "core/panels/DebugPanel.h"
#include "core/panels/DebugerView.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "crew/RandomEventAI.h"
#include "machines/Machine.h"
#include "platform/GameObject.h"
#include "platform/OutputFile.h"
#include "platform/StandardOutput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "app/AdvertSnapshot.h"
#include "app/PlayAidsSnapshot.h"
#include "ui/BoxOpening.h"
#include "ui/RaidBadge.h"
#include "ui/GainFlights.h"
#include "ui/RaidBanner.h"
#include "ui/ToastLayer.h"
#include "platform/ui/UiCanvas.h"
#include "rewards/panels/OfflinePanel.h"
#include "rewards/panels/SignPanel.h"
#include "ui/OpenUI.h"

using ordered_json = nlohmann::ordered_json;

namespace {
// The floats are widened to double, so 0.1f appears in the output as 0.10000000149011612; compare
// positions with a tolerance.
ordered_json vec(const glm::vec3& v) {
    return ordered_json::array({v.x, v.y, v.z});
}

// The switch has no default, which lets a compiler warn when a new status is not handled; a value
// outside the enumeration falls through to "?".
const char* statusName(HeroStatus s) {
    switch (s) {
        case HeroStatus::Idle:
            return "Idle";
        case HeroStatus::Move:
            return "Move";
        case HeroStatus::Work:
            return "Work";
        case HeroStatus::Fight:
            return "Fight";
        case HeroStatus::Sleep:
            return "Sleep";
        case HeroStatus::Die:
            return "Die";
    }
    return "?";
}

// Walks the tree depth first, adding one entry per label to `out`, keyed by the names from the
// starting object down, such as "Panel/Row/Title". Hidden objects are visited too, since nothing
// here tests for active. Siblings that share a name share a path, so the later label replaces the
// earlier one's text.
void collectTexts(const GameObject& o, const std::string& path, ordered_json& out) {
    if (const Label* l = o.getComponent<Label>()) out[path] = l->text;
    for (int i = 0; i < o.childCount(); ++i) {
        const GameObject* c = o.child(i);
        collectTexts(*c, path + "/" + c->name(), out);
    }
}

// Keeps the list's order and any duplicates. Starting from an explicit array makes an empty list
// come out as [] and not null. The entries must not be null.
ordered_json names(const std::vector<Hero*>& list) {
    ordered_json a = ordered_json::array();
    for (const Hero* h : list) a.push_back(h->traceName);
    return a;
}
}  // namespace

// Needs a hero whose heroPo is set, as it is read without a test. The two maximums are not fields
// of the record: HeroDataUtils computes them from the hero at the moment of the call.
ordered_json Snapshot::heroJson(const Hero& h) {
    ordered_json j;
    j["name"] = h.traceName;
    j["heroType"] = h.isEnemy() ? "dj_敌军" : "yj_友军";
    j["prefabIdx"] = h.heroPo->prefabIdx;
    j["defIdx"] = h.heroPo->defIdx;
    j["level"] = h.level;
    j["exp"] = h.heroPo->exp;
    j["curBa"] = h.heroPo->curBa;
    j["maxBa"] = HeroDataUtils::getMaxBa(h);
    j["curBb"] = h.heroPo->curBb;
    j["maxBb"] = HeroDataUtils::getMaxBb(h);
    j["heroStatus"] = statusName(h.heroStatus);
    j["floor"] = h.floor;
    j["position"] = vec(h.gameObject().position());
    if (h.curAction) {
        j["curAction"] = myActionTypeName(h.curAction->type);
        // An action between two states has none: null, not a string made from a null pointer.
        j["curState"] = h.curAction->curState ? ordered_json(myStateTypeName(h.curAction->curState->type))
                                              : ordered_json(nullptr);
    } else {
        // Both keys are written even without an action, so a reader finds the same fields on every
        // hero.
        j["curAction"] = nullptr;
        j["curState"] = nullptr;
    }
    // Only the number of stacked actions is reported, not what they are.
    j["queuedActions"] = h.aStack.size();
    return j;
}

ordered_json Snapshot::machineJson(const Machine& m) {
    ordered_json j;
    // The type goes out as its number, not as a name.
    j["machineType"] = static_cast<int32_t>(m.machineType);
    // A machine without a build record has no floor to report and shows -1.
    j["floor"] = m.buildPo ? m.buildPo->floor : -1;
    j["level"] = m.level();
    j["position"] = vec(m.gameObject().position());
    j["maxWorker"] = m.maxWorker;
    j["workList"] = names(m.workList);
    j["waitList"] = names(m.waitList);
    j["gotoList"] = names(m.gotoList);
    // The size of the stack of work positions, so it is a count and not the positions themselves.
    j["freePlaces"] = m.workPosStack.size();
    return j;
}

ordered_json Snapshot::make(WorldAssembly& world) {
    ordered_json out;
    const DataManager* dm = DataManager::instance;
    // The record goes through the save's own writer and is parsed back, so this part has exactly
    // the shape SaveJson gives it. Without a data manager or a loaded record the key is still
    // there, holding null.
    out["saveDataPo"] =
        dm && dm->saveDataPo ? ordered_json::parse(SaveJson::write(*dm->saveDataPo)) : ordered_json();

    GameController& gc = world.controller();
    ordered_json c;
    c["gameStatus"] = gameStatusName(gc.gameStatus);
    c["floor"] = gc.floor;
    c["m1"] = gc.m1;
    c["m2"] = gc.m2;
    c["m3"] = gc.m3;
    c["pa"] = gc.pa;
    c["pb"] = gc.pb;
    c["pc"] = gc.pc;
    c["pd"] = gc.pd;
    c["isBuilding"] = gc.isBuilding;
    c["isOpenWin"] = gc.isOpenWin;
    ordered_json stack = ordered_json::array();
    // Panels are listed by the name of their game object, in the order the stack holds them.
    for (const OpenUI* p : gc.openStack) stack.push_back(p->gameObject().name());
    c["openStack"] = stack;
    // Both branches are wrapped as JSON so that having no open window gives a real null beside the
    // string case.
    c["currOpenWin"] =
        gc.currOpenWin ? ordered_json(gc.currOpenWin->gameObject().name()) : ordered_json(nullptr);
    ordered_json buttons = ordered_json::array();
    for (const Button* b : gc.floorButtonList)
        buttons.push_back({{"name", b->name}, {"visible", b->visible}});
    c["floorButtonList"] = buttons;
    out["GameController"] = c;

    // Crew and raiders share one array, crew first; the heroType field tells them apart. With no
    // boat the array stays empty but the key is still written.
    ordered_json heroes = ordered_json::array();
    if (gc.boat) {
        for (const auto* list : {&gc.boat->HeroList, &gc.boat->EnemyList})
            for (const Hero* h : *list) heroes.push_back(heroJson(*h));
    }
    out["heroes"] = heroes;

    ordered_json machines = ordered_json::array();
    if (gc.boat) {
        // Machines follow the order of the floor list, then the order within each floor.
        for (const BoatFloor* f : gc.boat->boatFloorList)
            for (const Machine* m : f->machineList) machines.push_back(machineJson(*m));
    }
    out["machines"] = machines;

    // The world objects a tap can reach, by the names `tapon` takes, with the point of the reference
    // layout where each is drawn (null when it is not on the screen).
    ordered_json tappable = ordered_json::array();
    for (const WorldTargets::Target& t : WorldTargets::list(gc)) {
        const auto at = WorldTargets::screenPoint(gc, t);
        tappable.push_back({{"name", t.name},
                            {"floor", t.floor},
                            {"screen", at ? ordered_json::array({at->x, at->y}) : ordered_json(nullptr)}});
    }
    out["tappable"] = tappable;

    // Without an instance the whole key is missing, unlike the heroes and machines, which are then
    // empty arrays.
    if (const RandomEventAI* ai = RandomEventAI::instance) {
        out["RandomEventAI"] = {{"isFilght", ai->isFilght},
                                {"heroTime", ai->heroTime},
                                {"enemyTime", ai->enemyTime},
                                {"flightTime", ai->flightTime}};
    }

    out["adverts"] = AdvertSnapshot::make();
    out["playAids"] = PlayAidsSnapshot::make();

    // Every panel of the interface under its class name: shown or not, its show-and-hide state, and the
    // texts of its labels by name path.
    if (const UiCanvas* canvas = UiCanvas::instance) {
        const GameObject& root = canvas->gameObject();
        // Only the canvas's direct children count as panels; deeper objects appear just through
        // their labels' paths.
        for (int i = 0; i < root.childCount(); ++i) {
            const GameObject* panel = root.child(i);
            ordered_json p;
            p["active"] = panel->activeInHierarchy();
            // These three fields exist only on children that carry an OpenUI, so their absence
            // means a plain interface object and not a closed panel.
            if (const OpenUI* ui = panel->getComponent<OpenUI>()) {
                p["isShow"] = ui->isShow;
                p["isAnim"] = ui->isAnim;
                p["inOpenStack"] =
                    std::find(gc.openStack.begin(), gc.openStack.end(), ui) != gc.openStack.end();
            }
            // An explicit object, so that a panel without labels shows {} and not null.
            ordered_json texts = ordered_json::object();
            collectTexts(*panel, panel->name(), texts);
            p["texts"] = texts;
            // The first child with a given name wins, and a child named like a key already set
            // above, such as "heroes", cannot overwrite it.
            if (!out.contains(panel->name())) out[panel->name()] = p;
        }
    }
    // Where the daily welcome stands: the sign-in step and the offline-earnings check.
    if (const SignPanel* sign = SignPanel::instance) out["SignPanel"]["signStatus"] = sign->signStatus;
    // Indexing adds to the panel's existing entry, or creates one if there is none. This has to
    // stay after the panel loop: were the entry created earlier, the loop would find the key taken
    // and skip the panel's own state and texts.
    if (const OfflinePanel* off = OfflinePanel::instance) {
        out["OfflinePanel"]["offlineStatus"] = off->offlineStatus;
        out["OfflinePanel"]["offlineSecond"] = off->offlineSecond;
        // The offer as computed (doubled for VIP; the item list as drawn, not doubled).
        out["OfflinePanel"]["benMoney"] = off->benMoney;
        out["OfflinePanel"]["benDiamond"] = off->benDiamond;
        out["OfflinePanel"]["benIron"] = off->benIron;
        out["OfflinePanel"]["benCount"] = off->benCount;
        // Only the number of items in the list.
        out["OfflinePanel"]["benList"] = off->benList.size();
        out["OfflinePanel"]["benName"] = off->benName;
    }
    // The debug tools: the overlay's fade and last measured frame rate, the highlight switch.
    if (const DebugerView* v = DebugerView::instance) {
        out["DebugerView"]["isOpen"] = v->isOpen;
        out["DebugerView"]["alpha"] = v->canvasGroup->alpha;
        out["DebugerView"]["fps"] = v->fps;
    }
    if (const DebugPanel* d = DebugPanel::instance) out["DebugPanel"]["testToggle"] = d->testToggle;
    // The keyboard's focus ring: the focused button's path, null without one.
    if (const GameObject* f = KeyFocus::focused(); f && UiCanvas::instance)
        out["keyFocus"] = UiCanvas::instance->pathOf(*f);
    else
        out["keyFocus"] = nullptr;
    // Whether the record in memory is stored, and why not (the window's save notice shows the same).
    // The game's answers on screen: the toasts (oldest first) and those waiting, the raid banner, the gains
    // in flight and those landed on each counter.
    {
        ordered_json feel;
        ordered_json toasts = ordered_json::array();
        if (const ToastLayer* layer = ToastLayer::instance) {
            for (const ToastLayer::Toast& t : layer->visible())
                toasts.push_back({{"kind", t.kind}, {"key", t.key}, {"text", t.text}});
            // Written only while a toast layer exists, whereas "toasts" is always present and may
            // be empty.
            feel["waiting"] = layer->waiting();
        }
        feel["toasts"] = toasts;
        if (const RaidBanner* banner = RaidBanner::instance)
            feel["raidBanner"] = {{"shown", banner->shown()}, {"text", banner->text()}};
        if (const GainFlights* flights = GainFlights::instance) {
            ordered_json air = ordered_json::array();
            for (const GainFlights::Flight& f : flights->inFlight())
                air.push_back({{"currency", GainFlights::name(f.currency)}, {"amount", f.amount}});
            feel["inFlight"] = air;
            ordered_json landed;
            // The currencies are listed by hand here and again for the pulses below, so a new one
            // must be added to both loops to be reported.
            for (auto c : {GainFlights::Currency::Gold, GainFlights::Currency::Diamond, GainFlights::Currency::Iron})
                landed[GainFlights::name(c)] = flights->landed(c);
            feel["landed"] = landed;
            ordered_json pulsing;
            for (auto c : {GainFlights::Currency::Gold, GainFlights::Currency::Diamond, GainFlights::Currency::Iron})
                pulsing[GainFlights::name(c)] = flights->pulsing(c);
            feel["pulsing"] = pulsing;
        }
        if (const BoxOpening* opening = BoxOpening::instance) feel["boxOpening"] = opening->playing();
        // The 0F button flashing while raiders are aboard.
        if (const UiCanvas* canvas = UiCanvas::instance)
            if (const GameObject* flash = canvas->gameObject().findPath("FloorBar/floorButton0/raidFlash"))
                if (const RaidBadge* badge = flash->getComponent<RaidBadge>()) feel["raidFlash"] = badge->shown();
        out["feel"] = feel;
    }
    // Left out entirely when there is no data manager.
    if (dm) out["saving"] = {{"unsaved", dm->unsaved()}, {"reason", dm->saveFailureText()}};
    return out;
}

// A file name of "-" selects standard output. The text is indented by two spaces and ends with a
// newline. Strings in the document must be valid UTF-8, since dump throws on anything else, and
// that exception is not caught here.
bool Snapshot::write(WorldAssembly& world, const std::string& file, std::string& error) {
    const std::string text = make(world).dump(2) + "\n";
    std::string why;
    const bool ok = file == "-" ? StandardOutput::write(text, true, why) : OutputFile::write(file, text, why);
    // `error` is set only on failure, with the command's name in front of the reason; on success
    // the caller's string is left as it was.
    if (!ok) error = "state: " + why;
    return ok;
}
