/*
 * Chooses the guide card to show: first a fixed series of beginner steps, then a running tip on
 * what to buy next. current() is the entry point; it moves past the steps that doneNow() finds
 * fulfilled in the save, remembers how far it got in the key-value store, and asks card() or
 * advice() for the text and the place to point at. Apart from that, listen() records gains of gold
 * and diamonds, from which advice() estimates how long a purchase must wait. The cards follow the
 * open panel, so a single step leads the player through several clicks.
 */
#include "app/GuideSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/WorldTargets.h"
#include "commands/BuyFloorCommand.h"
#include "commands/ResearchCommand.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/GuideTexts.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"
#include "core/panels/BoatShopPanel.h"
#include "crew/Hero.h"
#include "crew_ui/panels/HeroZhaomPanel.h"
#include "machines/Machine.h"
#include "machines/MachineUtils.h"
#include "machines/Research.h"
#include "machines/panels/BuildPanel.h"
#include "machines/panels/BuildItem.h"
#include "machines/panels/UpPanel.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Time.h"
#include "rewards/AchiProgress.h"
#include "rewards/AchiType.h"
#include "ui/OpenUI.h"
#include "ui/OverviewPanel.h"

namespace {
constexpr double kIncomeWindow = 300;  // seconds of play the income is reckoned over
// A step counts as done only when the save exceeds these: with two machines at the start, the
// third one is the first the player built.
constexpr int32_t kNewGameMachines = 2, kNewGameCrew = 1, kNewGameFloors = 2;

bool showing(const OpenUI* ui) {
    return ui && ui->isShow;
}

// The text keys count from 1 and the machine types from 0, so type 0 reads build_name_1.
std::string machineName(int32_t type) {
    return MyI18N::Lang("build_name_" + std::to_string(type + 1));
}

// Amounts of zero or less are left out and the rest are joined: 50 gold, 0 diamonds and 2 iron
// name only gold and iron. If nothing is due the result is empty.
std::string cost(int32_t gold, int32_t diamond, int32_t iron, bool zh) {
    std::string out;
    auto add = [&](int32_t n, const char* key) {
        if (n <= 0) return;
        if (!out.empty()) out += GuideTexts::get("afford_and", zh);
        out += GuideTexts::format(key, zh, {std::to_string(n)});
    };
    add(gold, "guide_cost_gold");
    add(diamond, "guide_cost_diamond");
    add(iron, "guide_cost_iron");
    return out;
}

// Rounds up so a wait is not promised too short: 0.2 seconds reads as 1 second, and 61 seconds as
// (61 + 59) / 60 = 2 minutes.
std::string duration(double seconds, bool zh) {
    const long s = std::max(1L, static_cast<long>(std::ceil(seconds)));
    if (s < 60) return GuideTexts::format("guide_time_sec", zh, {std::to_string(s)});
    if (s < 3600) return GuideTexts::format("guide_time_min", zh, {std::to_string((s + 59) / 60)});
    return GuideTexts::format("guide_time_hour", zh, {std::to_string(s / 3600), std::to_string((s % 3600 + 59) / 60)});
}

// A missing record counts as 0, the same as no progress.
int32_t counter(AchiType t) {
    const AchiPo* p = AchiProgress::getAchiByType(t);
    return p ? p->dataCount : 0;
}

// The first crystal generator, with its floor and place in that floor's list.
const Machine* crystal(const GameController& gc, int& floor, int& index) {
    if (!gc.boat) return nullptr;
    for (const BoatFloor* f : gc.boat->boatFloorList) {
        for (std::size_t i = 0; i < f->machineList.size(); ++i) {
            const Machine* m = f->machineList[i];
            if (m->machineType != MachineType::m1_水晶 || !m->buildPo) continue;
            floor = m->buildPo->floor;
            index = static_cast<int>(i);
            return m;
        }
    }
    return nullptr;
}

GuideCard::Step pointAtFloor(GuideCard::Step s, int floor) {
    s.widget = "floorButton" + std::to_string(floor);
    return s;
}
}  // namespace

// The ids are looked up by step number, so their order must follow that of the steps. The clamp
// turns numbers outside the range into the first id or the one for Done.
const char* GuideSteps::stepId(int step) {
    static const char* const ids[] = {"crew", "crystal", "payout", "research", "build", "recruit", "floor", "next"};
    return ids[std::clamp(step, 0, static_cast<int>(Done))];
}

// May be called repeatedly: it subscribes once per DataManager, and again only when the instance
// has changed. The callbacks hold a weak pointer, so they neither keep the guide alive nor touch
// it once it is gone.
void GuideSteps::listen(const std::shared_ptr<GuideSteps>& self) {
    DataManager* dm = DataManager::instance;
    if (!dm || self->listening_ == dm) return;
    self->listening_ = dm;
    std::weak_ptr<GuideSteps> weak = self;
    dm->addMoneyAction.add([weak](int32_t before, int32_t after) {
        if (auto s = weak.lock()) s->note(false, after - before);
    });
    dm->addDiamondAction.add([weak](int32_t before, int32_t after) {
        if (auto s = weak.lock()) s->note(true, after - before);
    });
}

// Spending arrives as a negative difference and is ignored, so the lists hold gross income.
// Entries are appended in time order, which is why the expired ones can be dropped from the front.
void GuideSteps::note(bool diamonds, int32_t amount) {
    if (amount <= 0) return;
    const double now = Time::time();
    auto& list = diamonds ? diamonds_ : gold_;
    list.emplace_back(now, amount);
    while (!list.empty() && list.front().first < now - kIncomeWindow) list.pop_front();
}

double GuideSteps::incomePerSecond(bool diamonds) const {
    const auto& list = diamonds ? diamonds_ : gold_;
    const double now = Time::time();
    double sum = 0;
    // note() trims only when a new gain arrives. If income has stopped, old entries are still in
    // the list and must be left out here.
    for (const auto& [t, n] : list)
        if (t >= now - kIncomeWindow) sum += n;
    // The span is the time since the first current(), kept between 30 and 300 seconds. The lower
    // bound stops one early gain from looking like a flood: 60 gold after 10 seconds gives 60 / 30
    // = 2 a second, not 6.
    const double span = std::clamp(now - since_, 30.0, kIncomeWindow);
    return sum / span;
}

// Judges a step by the present state alone; it is current() that remembers steps passed earlier. A
// missing save counts as not done, and a number beyond the known steps as done.
bool GuideSteps::doneNow(const GameController& gc, int step) {
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return false;
    const SaveDataPo& r = *dm->saveDataPo;
    switch (step) {
        case Crew: {
            // A player already under way needs no telling where the crew is.
            if (!gc.boat || gc.boat->HeroList.empty() || doneNow(gc, Crystal)) return true;
            for (const Hero* h : gc.boat->HeroList)
                if (h->floor == gc.floor) return true;
            return false;
        }
        // Any of three things ends this step: a crystal generator at level 2, any recorded machine
        // upgrade, or no such generator on the ship. The last one also guarantees that card()
        // finds a machine to point at.
        case Crystal: {
            for (const auto& b : r.buildPoList)
                if (b->machineType == static_cast<int32_t>(MachineType::m1_水晶) && b->level >= 2) return true;
            int f = 0, i = 0;
            return counter(AchiType::Up升级机器) > 0 || !crystal(gc, f, i);
        }
        case Payout:
            // The starting gift counts once in gold and diamonds: a pay-out is any gain beyond it.
            return counter(AchiType::GetMoney) > 1 || counter(AchiType::GetDiamond) > 1 ||
                   counter(AchiType::GetIron) > 0;
        // More than the starting machines also passes, so a save with a third machine clears this
        // step and the next together even if no success is recorded.
        case Research:
            for (const BuildPanelPo& p : r.buildPanelPoList)
                if (p.successCount > 0) return true;
            return static_cast<int32_t>(r.buildPoList.size()) > kNewGameMachines;
        case Build:
            return static_cast<int32_t>(r.buildPoList.size()) > kNewGameMachines;
        case Recruit:
            return static_cast<int32_t>(r.heroPoList.size()) > kNewGameCrew;
        case Floor:
            return r.boatMaxFloor > kNewGameFloors;
        default:
            return true;
    }
}

// Returns an empty step while there is no game or save. The clock for the income and the stored
// progress are both set up on the first call that gets past that check, with negative values
// marking them as not yet read.
GuideCard::Step GuideSteps::current() {
    const GameController* gc = GameController::instance;
    if (!gc || !DataManager::instance || !DataManager::instance->saveDataPo) return {};
    if (since_ < 0) since_ = Time::time();
    if (passed_ < 0) passed_ = Host::installed() ? Host::store().getInt(kPassedKey, 0) : 0;
    int s = passed_;
    while (s < Done && doneNow(*gc, s)) ++s;
    // Progress only moves forward, so a step does not come back when its condition lapses, as when
    // the crew leaves the shown floor. Several steps can pass at once: from 2, with Payout and
    // Research done but not Build, it goes to 4. The store is written only on such a change.
    if (s > passed_) {
        passed_ = s;
        if (Host::installed()) Host::store().setInt(kPassedKey, passed_);
    }
    step_ = s;
    GuideCard::Step out = s >= Done ? advice(*gc) : card(*gc, s);
    // Over the whole-ship view a machine is not where the floor view draws it.
    if (const OverviewPanel* o = OverviewPanel::instance; o && o->isShown()) out.hasPoint = false;
    return out;
}

// Expects a step that doneNow() has just found open; that is what makes the boat, the crew list
// and the crystal generator used below certain to exist. Each case looks at the most advanced
// state first, such as an open panel, and falls back to the click that leads there.
GuideCard::Step GuideSteps::card(const GameController& gc, int step) {
    const bool zh = MyI18N::Instance().isChinese();
    GuideCard::Step s;
    s.id = stepId(step);
    s.title = GuideTexts::get("guide_title", zh);
    const SaveDataPo& r = *DataManager::instance->saveDataPo;
    switch (step) {
        case Crew: {
            const int f = gc.boat->HeroList.front()->floor;
            s.text = GuideTexts::format("guide_crew_elsewhere", zh, {std::to_string(f)});
            return pointAtFloor(s, f);
        }
        case Crystal: {
            int f = 0, i = 0;
            const Machine* m = crystal(gc, f, i);
            const UpPanel* up = UpPanel::instance;
            // The upgrade button is shown only if the panel is open for this very machine. With
            // the panel open on another one, the card goes on leading to the generator.
            if (up && showing(up->openUI) && up->machine.get() == m) {
                int32_t g = 0, d = 0, n = 0;
                MachineUtils::upNeed(*m, g, d, n);
                s.text = GuideTexts::format("guide_crystal_upgrade", zh, {cost(g, d, n, zh)});
                s.widget = "UpPanel/upButton";
                return s;
            }
            if (f != gc.floor) {
                s.text = GuideTexts::format("guide_crystal_floor", zh, {std::to_string(f)});
                return pointAtFloor(s, f);
            }
            s.text = GuideTexts::get("guide_crystal_tap", zh);
            // If the target or its screen point cannot be found, the card keeps its text and
            // simply points nowhere.
            if (auto t = WorldTargets::find(gc, "machine" + std::to_string(f) + "_" + std::to_string(i)))
                if (auto at = WorldTargets::screenPoint(gc, *t)) {
                    s.hasPoint = true;
                    s.point = *at;
                }
            return s;
        }
        case Payout:
            s.text = GuideTexts::get("guide_payout", zh);
            s.widget = "MainMenuPanel/goldtext";
            return s;
        case Research: {
            const BuildPanel* bp = BuildPanel::instance;
            // The cheapest kind that can be researched; the one the wallet covers first.
            int best = -1;
            ResearchPrice bestPrice;
            bool bestOk = false;
            for (int k = 0; k < kMachineTypeCount; ++k) {
                const ResearchPrice p = Research::pay(k, Research::recordOf(k));
                if (p.type == 0) continue;
                const bool ok = ResearchCommand(k).query().ok();
                // Prices are weighed with a diamond as 10 gold, so 5 diamonds (50) beat 80 gold.
                const int32_t v = p.type == 2 ? p.diamond * 10 : p.money;
                const int32_t bv = bestPrice.type == 2 ? bestPrice.diamond * 10 : bestPrice.money;
                // The first open kind is always taken. After that an affordable one replaces one
                // that is not, whatever the price, and between equals the lower price wins. An
                // affordable choice is never given up for one out of reach.
                if (best < 0 || (ok && !bestOk) || (ok == bestOk && v < bv)) {
                    best = k;
                    bestPrice = p;
                    bestOk = ok;
                }
            }
            // With nothing left to research there is no card, but the step stays open.
            if (best < 0) return {};
            const std::string price = bestPrice.type == 2 ? cost(0, bestPrice.diamond, 0, zh) : cost(bestPrice.money, 0, 0, zh);
            // When even the best kind is out of reach, opening the panel would not help, so the
            // card names the price and points at the gold counter.
            if (!bestOk) {
                s.text = GuideTexts::format("guide_research_short", zh, {price});
                s.widget = "MainMenuPanel/goldtext";
                return s;
            }
            if (bp && showing(bp->openUI)) {
                s.text = GuideTexts::format("guide_research_row", zh,
                                            {machineName(best), price, std::to_string(bestPrice.successRatio)});
                s.widget = "BuildPanel/BuildItem" + std::to_string(best) + "/researchButton";
                return s;
            }
            s.text = GuideTexts::get("guide_research_open", zh);
            s.widget = "MainMenuPanel/buildButton";
            return s;
        }
        case Build: {
            // Placing comes before everything else: once it has begun, the confirm button is the
            // next click, whatever the stock or the panel says.
            if (gc.isBuilding) {
                s.text = GuideTexts::get("guide_build_place", zh);
                s.widget = "PreviewBuildButtons/ok";
                return s;
            }
            int kind = -1;
            for (const BuildPanelPo& p : r.buildPanelPoList)
                if (p.haveCount > 0) {
                    kind = p.machineType;
                    break;
                }
            // Research may have been passed with nothing in stock; then there is nothing to build
            // and no card is shown.
            if (kind < 0) return {};
            const BuildPanel* bp = BuildPanel::instance;
            if (bp && showing(bp->openUI)) {
                s.text = GuideTexts::format("guide_build_row", zh, {machineName(kind)});
                s.widget = "BuildPanel/BuildItem" + std::to_string(kind) + "/buildButton";
                return s;
            }
            s.text = GuideTexts::get("guide_build_open", zh);
            s.widget = "MainMenuPanel/buildButton";
            return s;
        }
        case Recruit: {
            const HeroZhaomPanel* rp = HeroZhaomPanel::instance;
            if (rp && showing(rp->openUI)) {
                // The buying text needs the selected candidate's price, so until someone is
                // selected the card asks for a pick.
                if (!rp->heroSelect) {
                    s.text = GuideTexts::get("guide_recruit_pick", zh);
                    s.widget = "HeroZhaomPanel/h2_bgButton";
                    return s;
                }
                s.text = GuideTexts::format("guide_recruit_buy", zh, {cost(rp->heroSelect->zhaomuMoney, 0, 0, zh)});
                s.widget = "HeroZhaomPanel/buyButton";
                return s;
            }
            s.text = GuideTexts::get("guide_recruit_open", zh);
            s.widget = "MainMenuPanel/buyPeopleButton";
            return s;
        }
        case Floor: {
            const BoatShopPanel* shop = BoatShopPanel::instance;
            if (shop && showing(shop->openUI)) {
                const BuyFloorCommand::Price p = BuyFloorCommand::price(r.boatMaxFloor);
                s.text = GuideTexts::format("guide_floor_buy", zh, {cost(p.money, p.diamond, p.iron, zh)});
                s.widget = "BoatShopPanel/buyButton";
                return s;
            }
            s.text = GuideTexts::get("guide_floor_open", zh);
            s.widget = "MainMenuPanel/boatButton";
            return s;
        }
        default:
            return {};
    }
}

// Gathers the upgrades, the open research and the next floor, then picks the cheapest option the
// wallet covers. If it covers none, the option with the shortest expected wait is named instead.
// With no options at all the step is empty.
GuideCard::Step GuideSteps::advice(const GameController& gc) {
    const bool zh = MyI18N::Instance().isChinese();
    const SaveDataPo& r = *DataManager::instance->saveDataPo;
    // What each option is, named only for the one picked: a ship of a hundred machines has a hundred
    // upgrades to weigh twice a second.
    enum class Kind { Upgrade, Research, Floor };
    // An empty widget marks an upgrade, which has no button of its own and is pointed at through
    // floor and index at the end.
    struct Option {
        Kind kind = Kind::Upgrade;
        int32_t gold = 0, diamond = 0, iron = 0;
        const char* widget = "";
        int floor = -1, index = -1;
        int machineKind = 0;
    };
    // Called only for the picked option. Floor leaves the switch and takes the return below it.
    auto what = [&](const Option& o) {
        switch (o.kind) {
            case Kind::Upgrade:
                return GuideTexts::format("guide_what_upgrade", zh, {machineName(o.machineKind), std::to_string(o.floor)});
            case Kind::Research:
                return GuideTexts::format("guide_what_research", zh, {machineName(o.machineKind)});
            case Kind::Floor:
                break;
        }
        return GuideTexts::format("guide_what_floor", zh, {std::to_string(o.floor)});
    };
    std::vector<Option> options;
    if (gc.boat)
        for (const BoatFloor* f : gc.boat->boatFloorList)
            for (std::size_t i = 0; i < f->machineList.size(); ++i) {
                const Machine* m = f->machineList[i];
                if (!m->buildPo) continue;
                Option o;
                MachineUtils::upNeed(*m, o.gold, o.diamond, o.iron);
                // An upgrade without a price is no purchase to recommend, and at a value of 0 it
                // would win against everything else.
                if (o.gold + o.diamond + o.iron <= 0) continue;
                o.kind = Kind::Upgrade;
                o.machineKind = static_cast<int32_t>(m->machineType);
                o.floor = m->buildPo->floor;
                o.index = static_cast<int>(i);
                options.push_back(o);
            }
    for (int k = 0; k < kMachineTypeCount; ++k) {
        const ResearchPrice p = Research::pay(k, Research::recordOf(k));
        if (p.type == 0) continue;
        Option o;
        (p.type == 2 ? o.diamond : o.gold) = p.type == 2 ? p.diamond : p.money;
        o.kind = Kind::Research;
        o.machineKind = k;
        o.widget = "MainMenuPanel/buildButton";
        options.push_back(o);
    }
    // Only the top floor rules this out. A floor refused for another reason, such as lack of
    // money, stays in as something to save for.
    if (BuyFloorCommand().query().reason != CommandReason::TopFloor) {
        const BuyFloorCommand::Price p = BuyFloorCommand::price(r.boatMaxFloor);
        Option o;
        o.kind = Kind::Floor;
        o.gold = p.money;
        o.diamond = p.diamond;
        o.iron = p.iron;
        o.widget = "MainMenuPanel/boatButton";
        o.floor = r.boatMaxFloor;
        options.push_back(o);
    }
    if (options.empty()) return {};
    // Used for comparing only: 100 gold, 3 diamonds and 2 iron weigh 100 + 10 * 5 = 150. Whether
    // an option can be paid is checked per currency.
    auto value = [](const Option& o) { return static_cast<double>(o.gold) + 10.0 * (o.diamond + o.iron); };
    auto affordable = [&](const Option& o) { return o.gold <= r.money && o.diamond <= r.diamond && o.iron <= r.iron; };
    // Points into options, which must not grow from here on, since that could move its elements.
    const Option* pick = nullptr;
    for (const Option& o : options)
        if (affordable(o) && (!pick || value(o) < value(*pick))) pick = &o;
    GuideCard::Step s;
    s.title = GuideTexts::get("guide_tip_title", zh);
    std::string key = "guide_next_afford";
    std::vector<std::string> args;
    if (!pick) {
        // The one the income pays for first.
        double best = std::numeric_limits<double>::infinity();
        const double g = incomePerSecond(false), d = incomePerSecond(true);
        // Gold and diamonds come in side by side, so the wait is the longer of the two, not their
        // sum: 120 gold at 2 a second takes 60 seconds, 5 diamonds at 0.05 a second take 100, and
        // the wait is 100.
        for (const Option& o : options) {
            double wait = 0;
            if (o.gold > r.money) wait = std::max(wait, g > 0 ? (o.gold - r.money) / g : 1e18);
            if (o.diamond > r.diamond) wait = std::max(wait, d > 0 ? (o.diamond - r.diamond) / d : 1e18);
            // No iron income is recorded, so missing iron counts as a wait without end, like a
            // currency that earns nothing.
            if (o.iron > r.iron) wait = 1e18;
            // The first option is always taken, so pick is set after the loop. Equal waits,
            // including several endless ones, go to the lower value.
            if (!pick || wait < best || (wait == best && value(o) < value(*pick))) {
                best = wait;
                pick = &o;
            }
        }
        // 1e17 separates real waits from the 1e18 that marks an endless one. Only a real wait adds
        // the third argument, the duration.
        key = best < 1e17 ? "guide_next_wait" : "guide_next_short";
        args = {what(*pick), cost(pick->gold, pick->diamond, pick->iron, zh)};
        if (best < 1e17) args.push_back(duration(best, zh));
    } else {
        args = {what(*pick), cost(pick->gold, pick->diamond, pick->iron, zh)};
    }
    s.text = GuideTexts::format(key, zh, args);
    // Each piece of advice is a card of its own: dismissing one does not silence the next.
    s.id = std::string(key == "guide_next_afford" ? "next:" : "wait:") + args[0];
    // Research and floors point at their menu button. An upgrade points first at the button of its
    // floor and, once that floor is shown, at the machine itself.
    if (*pick->widget) {
        s.widget = pick->widget;
    } else if (pick->floor != gc.floor) {
        s.widget = "floorButton" + std::to_string(pick->floor);
    } else if (auto t = WorldTargets::find(gc, "machine" + std::to_string(pick->floor) + "_" + std::to_string(pick->index))) {
        if (auto at = WorldTargets::screenPoint(gc, *t)) {
            s.hasPoint = true;
            s.point = *at;
        }
    }
    return s;
}
