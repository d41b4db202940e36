/*
 * Plays the game by a simple rule: place what is in stock, otherwise buy the cheapest step that
 * can be paid for. minute() drives it, first through buildFromStock() and then through steps(),
 * which lists the open purchases with a price in gold and a closure that performs each one. Both
 * take a fresh snapshot of the placed machines on each call, so nothing is carried over between
 * minutes. Purchases go through CommandExecutor, while the candidates come from the shared
 * RecruitPool.
 */
#include "app/GreedyStrategy.h"

#include <algorithm>
#include <glm/common.hpp>

#include "commands/BuildCommand.h"
#include "commands/BuyFloorCommand.h"
#include "commands/CommandExecutor.h"
#include "commands/RecruitCommand.h"
#include "commands/RecruitPool.h"
#include "commands/ResearchCommand.h"
#include "commands/StartBuildCommand.h"
#include "commands/UpgradeCommand.h"
#include "commands/WorldRefs.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/MachineType.h"
#include "crew/Hero.h"
#include "machines/Machine.h"
#include "machines/MachineUtils.h"
#include "machines/Research.h"
#include "platform/GameObject.h"

namespace {
constexpr int kCrystal = static_cast<int>(MachineType::m1_水晶);
constexpr int kFurnace = static_cast<int>(MachineType::m2_铁炉);
constexpr int kBed = static_cast<int>(MachineType::m3_床);
constexpr int kCircle = static_cast<int>(MachineType::m8_法阵);

bool earns(int kind) {
    return kind == kCrystal || kind == kFurnace || kind == kCircle;
}

// Both the DataManager and its save record must exist before anything here runs; neither pointer
// is checked.
SaveDataPo& rec() {
    return *DataManager::instance->saveDataPo;
}

struct Placed {
    int floor, index, kind;
    Machine* machine;
};

// Lists machines by floor, then index. The inner loop stops at the first index without a machine,
// so it relies on a floor's indices having no gaps.
std::vector<Placed> placed() {
    std::vector<Placed> out;
    for (int f = 0; f <= BuyFloorCommand::kTopFloor; ++f)
        for (int i = 0;; ++i) {
            Machine* m = WorldRefs::machine(f, i);
            if (!m) break;
            out.push_back({f, i, static_cast<int>(m->machineType), m});
        }
    return out;
}

// For example, 100 gold, 3 diamonds and 4 iron come to 100 + 60 + 20 = 180.
int64_t asGold(int64_t gold, int64_t diamond, int64_t iron) {
    return gold + diamond * GreedyStrategy::kDiamondGold + iron * GreedyStrategy::kIronGold;
}

int onFloor(const std::vector<Placed>& all, int floor) {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [floor](const Placed& p) { return p.floor == floor; }));
}

// The first bought floor that takes machines and has room, or -1.
int floorWithRoom(const std::vector<Placed>& all) {
    for (int f = 1; f < rec().boatMaxFloor && f <= BuyFloorCommand::kTopFloor; ++f)
        if (onFloor(all, f) < GreedyStrategy::kPerFloor) return f;
    return -1;
}
}  // namespace

GreedyStrategy::GreedyStrategy() = default;
// pool_ is set only when start() made the pool itself, so one that belongs to somebody else is not
// cleared here.
GreedyStrategy::~GreedyStrategy() {
    if (pool_) pool_->clear();
}

void GreedyStrategy::start() {
    BalanceStrategy::start();
    // The recruitment panel's candidates, as opening it shows them.
    if (!RecruitPool::instance) pool_ = std::make_unique<RecruitPool>();
}

// Takes the first stocked kind in the order listed and tries only that one. False means nothing
// was built, whether for lack of room, lack of stock or a refused command, and minute() then goes
// on to a purchase.
bool GreedyStrategy::buildFromStock() {
    const std::vector<Placed> all = placed();
    const int floor = floorWithRoom(all);
    if (floor < 0) return false;
    for (int kind : {kCrystal, kFurnace, kCircle, kBed}) {
        const BuildPanelPo* stock = Research::recordOf(kind);
        if (!stock || stock->haveCount <= 0) continue;
        GameController& gc = GameController::get();
        // The floor is chosen as its button would: the view moves there.
        if (gc.floor != floor) gc.changeFloor(floor);
        const CommandResult started = CommandExecutor::run(StartBuildCommand(kind));
        if (!started.ok) return false;
        BoatFloor* bf = gc.boat->floorAt(floor);
        // The start command's position is the fallback, and its y is kept even when the grid below
        // replaces x and z.
        glm::vec3 at(started.values.value("x", 0.0f), started.values.value("y", 0.0f),
                     started.values.value("z", 0.0f));
        if (bf) {
            // A grid of 4 by 3 inside the floor's build box.
            const int slot = onFloor(all, floor);
            // The two box positions may be any opposite corners, so low and high are sorted out
            // per axis.
            const glm::vec3 lo = glm::min(bf->buildBoxPos1, bf->buildBoxPos2);
            const glm::vec3 hi = glm::max(bf->buildBoxPos1, bf->buildBoxPos2);
            const glm::vec3 base = bf->gameObject().position();
            at.x = base.x + lo.x + 2.0f + static_cast<float>(slot % 4) * (hi.x - lo.x - 4.0f) / 3.0f;
            at.z = base.z + lo.z + 1.0f + static_cast<float>(slot / 4 % 3) * (hi.z - lo.z - 2.0f) / 2.0f;
        }
        return CommandExecutor::run(BuildCommand(kind, at)).ok;
    }
    return false;
}

std::vector<GreedyStrategy::Step> GreedyStrategy::steps(bool drawCandidates) {
    std::vector<Step> out;
    const std::vector<Placed> all = placed();
    // Only crystal and furnace places count as work for recruits; the circle earns but adds none.
    int places = 0, beds = 0;
    for (const Placed& p : all) {
        if (p.kind == kCrystal || p.kind == kFurnace) places += p.machine->maxWorker;
        if (p.kind == kBed) ++beds;
    }
    const int crew = static_cast<int>(rec().heroPoList.size());
    for (const Placed& p : all) {
        if (!earns(p.kind)) continue;
        int32_t g = 0, d = 0, i = 0;
        MachineUtils::upNeed(*p.machine, g, d, i);
        // The closure copies floor and index because the snapshot is gone by the time buy() runs.
        const int floor = p.floor, index = p.index;
        UpgradeCommand up(floor, index);
        out.push_back({"upgrade " + std::to_string(floor) + "/" + std::to_string(index), asGold(g, d, i),
                       up.query().ok(), [floor, index] { return CommandExecutor::run(UpgradeCommand(floor, index)).ok; }});
    }
    const bool room = floorWithRoom(all) >= 0;
    std::vector<int> kinds = {kCrystal, kFurnace, kCircle};
    // Beds are reckoned for one person more than the crew: with 4 aboard and 2 beds, 4 < 5 still
    // offers a bed, while with 3 beds 6 < 5 does not.
    if (beds * 2 < crew + 1) kinds.push_back(kBed);
    for (int kind : kinds) {
        // Without room a researched machine could not be placed, so research is left out
        // altogether.
        if (!room || !Research::researchable(kind)) continue;
        const ResearchPrice p = Research::pay(kind, Research::recordOf(kind));
        if (p.type == 0) continue;
        ResearchCommand research(kind);
        out.push_back({"research " + std::to_string(kind), p.type == 2 ? asGold(0, p.diamond, 0) : p.money,
                       research.query().ok(), [kind] { return CommandExecutor::run(ResearchCommand(kind)).ok; }});
    }
    if (rec().boatMaxFloor <= BuyFloorCommand::kTopFloor) {
        const BuyFloorCommand::Price p = BuyFloorCommand::price(rec().boatMaxFloor);
        out.push_back({"floor", asGold(p.money, p.diamond, p.iron), BuyFloorCommand().query().ok(),
                       [] { return CommandExecutor::run(BuyFloorCommand()).ok; }});
    }
    if (crew < places && RecruitPool::instance) {
        // Refilling changes the offer, so it happens only on request and only when the offer is
        // empty.
        if (drawCandidates && RecruitPool::instance->empty()) RecruitPool::instance->refill(crew);
        for (int slot = 1; slot <= RecruitPool::kSlots; ++slot) {
            const Hero* h = RecruitPool::instance->candidate(slot);
            if (!h) continue;
            RecruitCommand recruit(slot);
            out.push_back({"recruit " + std::to_string(slot), h->zhaomuMoney, recruit.query().ok(),
                           [slot] { return CommandExecutor::run(RecruitCommand(slot)).ok; }});
        }
    }
    // Affordability plays no part in the order. Equal prices keep the order of listing: upgrades,
    // research, floor, recruits.
    std::stable_sort(out.begin(), out.end(), [](const Step& a, const Step& b) { return a.price < b.price; });
    return out;
}

// At most one build or purchase is made a minute. The list is sorted by price, so the first
// affordable entry is the cheapest.
void GreedyStrategy::minute() {
    BalanceStrategy::minute();
    if (buildFromStock()) return;
    for (Step& s : steps(true))
        if (s.affordable) {
            s.buy();
            return;
        }
}
