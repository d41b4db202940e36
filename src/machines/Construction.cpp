/*
 * Keeps four things in step for placed machines: the save's record list, the machine list of each
 * floor, the ship-wide bonus totals and the crew bound to a machine. A placed machine and the save
 * list share one BuildPo, so a level or position changed through the machine is already in the
 * save data. At start-up rebuildPlaced recreates machines from those records; afterwards build,
 * upgrade, moveTo and sell each change whichever of the four they affect. A bonus share follows
 * from the machine's current level, so it must be read after the record is attached and before the
 * machine is destroyed.
 */
#include "machines/Construction.h"

#include <algorithm>
#include <memory>

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/HeroUtils2.h"
#include "crew/HudHero.h"
#include "machines/Machine.h"
#include "machines/MachineUtils.h"
#include "machines/Research.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "rewards/AchiProgress.h"

namespace {
GameController& gc() {
    return *GameController::instance;
}

// Only the share is kept; the other two results of the calculation are dropped. Kinds that feed no
// bonus give 0, so callers need not test the kind first.
int32_t shareOf(const Machine& m) {
    int32_t i = 0, up1 = 0, in1 = 0;
    if (m.machineType == MachineType::m8_法阵)
        MachineUtils::calcFZ(m, i, up1, in1);
    else if (m.machineType == MachineType::m9_供奉台)
        MachineUtils::calcGFT(m, i, up1, in1);
    return i;
}

// The same delta goes to all three totals of the kind. A negative delta takes a share back, as
// sell does.
void addShare(const Machine& m, int32_t delta) {
    GameController& c = gc();
    if (m.machineType == MachineType::m8_法阵) {
        c.m1 += delta;
        c.m2 += delta;
        c.m3 += delta;
    } else if (m.machineType == MachineType::m9_供奉台) {
        c.pa += delta;
        c.pb += delta;
        c.pd += delta;
    }
}

void trace(const char* event, const Machine& m) {
    if (Trace::on())
        Trace::emit(event, {{"kind", static_cast<int32_t>(m.machineType)},
                            {"floor", m.buildPo ? m.buildPo->floor : -1},
                            {"level", m.level()}});
}
}  // namespace

int32_t Construction::bonusShare(const Machine& machine) {
    return shareOf(machine);
}

void Construction::addBonus(const Machine& machine, int32_t delta) {
    addShare(machine, delta);
}

void Construction::rebuildPlaced() {
    GameController& c = gc();
    auto& builds = DataManager::instance->saveDataPo->buildPoList;
    // Records past the limit stay in the save; the load has said so.
    const std::size_t live = std::min(builds.size(), DataManager::kMaxMachines);
    for (std::size_t k = 0; k < live; ++k) {
        auto& po = builds[k];
        if (!po) continue;
        // Written into the saved record itself, and before the share is added below, because the
        // share depends on the level.
        if (po->level <= 0) po->level = 1;
        Machine* templ = templateOf(po->machineType);
        BoatFloor* f = c.boat ? c.boat->floorAt(po->floor) : nullptr;
        if (!templ || !f || !f->buildsTrans) {
            // Skipped, not lost: the record stays in the save untouched and the rest of the ship works.
            Log::error("initBuilds: machine record of kind " + std::to_string(po->machineType) +
                       " on floor " + std::to_string(po->floor) +
                       (templ ? " names a floor the ship does not have" : " has no template") + "; skipped");
            continue;
        }
        GameObject& obj =
            c.gameObject().world()->instantiate(templ->gameObject(), f->buildsTrans, po->position);
        Machine* m = obj.getComponent<Machine>();
        // Replaces the machine's own record with the saved one. This must come before addShare,
        // which reads the level through buildPo.
        m->buildPo = po;
        f->machineList.push_back(m);
        addShare(*m, shareOf(*m));
    }
}

Machine* Construction::templateOf(int32_t machineType) {
    for (Machine* m : gc().MachinePrefabList)
        if (static_cast<int32_t>(m->machineType) == machineType) return m;
    return nullptr;
}

BoatFloor* Construction::currentFloor() {
    GameController& c = gc();
    return c.boat ? c.boat->floorAt(c.floor) : nullptr;
}

// Counts the machines in the floors' lists, not the save records, so a record skipped by
// rebuildPlaced does not count.
int Construction::placedCount() {
    int n = 0;
    if (gc().boat)
        for (const BoatFloor* f : gc().boat->boatFloorList) n += static_cast<int>(f->machineList.size());
    return n;
}

// Without a floor in view the result is the world origin. Otherwise a ray through the screen
// centre is tried first, and the middle of the build box serves when there is no camera or the ray
// misses this floor's deck.
glm::vec3 Construction::buildPoint() {
    BoatFloor* f = currentFloor();
    if (!f) return glm::vec3(0);
    const glm::vec3 p = f->gameObject().position();
    const Camera* cam = gc().camera ? gc().camera->getComponent<Camera>() : nullptr;
    if (cam) {
        glm::vec3 origin, dir;
        // The ray starts at half the viewport's width and height, the centre of the screen.
        cam->ScreenPointToRay(
            {static_cast<float>(cam->viewportW / 2), static_cast<float>(cam->viewportH / 2)}, origin, dir);
        // The decks of other floors may lie on the ray too: only the deck of the floor in view counts.
        for (const RaycastHit& h : Physics::raycastAll(origin, dir, 100.0f, {"boat"}))
            if (f->gameObject().isSelfOrAncestorOf(&h.collider->gameObject()))
                return {h.point.x, p.y + f->buildBoxPos1.y, h.point.z};
    }
    // The box corners are offsets from the floor's position, so their midpoint is added to it.
    return p + (f->buildBoxPos1 + f->buildBoxPos2) * 0.5f;
}

// The copy enters no floor list, save list or bonus total, so it does not count as placed. It is
// switched on explicitly because the source may be inactive.
Machine& Construction::makePreview(const Machine& source, const glm::vec3& at) {
    World& world = *gc().gameObject().world();
    GameObject& obj = world.instantiate(source.gameObject(), nullptr, at);
    obj.setName("preview");
    obj.setActive(true);
    return *obj.getComponent<Machine>();
}

Construction::BuildResult Construction::build(int32_t machineType, const glm::vec3& position) {
    BuildResult out;
    BuildPanelPo* stock = Research::recordOf(machineType);
    if (!stock || stock->haveCount <= 0) return out;
    Machine* templ = templateOf(machineType);
    BoatFloor* f = currentFloor();
    if (!templ || !f || !f->buildsTrans) {
        Log::error("build: no template or machine container for kind " + std::to_string(machineType));
        return out;
    }
    // Stock is spent only after every check has passed, so a failed build costs nothing.
    --stock->haveCount;
    GameObject& obj = f->gameObject().world()->instantiate(templ->gameObject(), f->buildsTrans, position);
    Machine* m = obj.getComponent<Machine>();
    f->machineList.push_back(m);
    // A fresh record, so machines built from one template never share a level or position.
    auto po = std::make_shared<BuildPo>();
    po->machineType = static_cast<int32_t>(m->machineType);
    po->floor = gc().floor;
    po->position = obj.position();
    po->level = 1;
    DataManager::instance->saveDataPo->buildPoList.push_back(po);
    m->buildPo = po;
    addShare(*m, shareOf(*m));
    trace("build", *m);
    out.machine = m;
    // Runs after the machine has joined its floor's list, so the new machine counts toward the
    // milestone, and before the save below, so a granted circle is saved with it.
    out.grantedMagicCircle = grantMagicCircleIfDue();
    out.placed = placedCount();
    AchiProgress::addAchiByType(AchiType::HaveMachine, 1);
    DataManager::instance->saveData();
    return out;
}

bool Construction::grantMagicCircleIfDue() {
    constexpr int32_t kind = static_cast<int32_t>(MachineType::m8_法阵);
    // With 4 machines placed nothing is given; with 5 and no record of the kind, one is. The
    // record made on the next line then blocks a second grant, even after the stock is used up.
    if (placedCount() < kMagicCircleMilestone || Research::recordOf(kind)) return false;
    Research::ensureRecord(kind).haveCount = 1;
    return true;
}

// The level is a 32-bit number, so at INT32_MAX one more step would overflow.
bool Construction::atTopLevel(const Machine& m) {
    return m.level() == INT32_MAX;
}

// The machine must have a record, since the level is raised in it. The price is read before the
// level rises, so it is the price of leaving the current level.
bool Construction::upgrade(Machine& m) {
    if (atTopLevel(m)) return false;
    int32_t gold = 0, diamond = 0, iron = 0;
    MachineUtils::upNeed(m, gold, diamond, iron);
    if (!DataManager::instance->Cost(gold, diamond, iron)) return false;
    // Only the growth is added, because the old share is already in the totals; the difference is
    // 0 when the share stays the same.
    const int32_t before = shareOf(m);
    ++m.buildPo->level;
    addShare(m, shareOf(m) - before);
    trace("upgrade", m);
    AchiProgress::addAchiByType(AchiType::Up升级机器, 1);
    DataManager::instance->saveData();
    return true;
}

int32_t Construction::refund(const Machine& m) {
    // Level 1 gives 1000 / 2 = 500 and level 3 gives 2000 / 2 = 1000. The product is made in 64
    // bits and clamped, since very high levels exceed the 32-bit range.
    const int64_t r = (500LL * m.level() + 500) >> 1;
    return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

void Construction::sell(Machine& m) {
    // Taken first, because the machine no longer exists when the money is paid.
    const int32_t r = refund(m);
    auto& records = DataManager::instance->saveDataPo->buildPoList;
    // Matches by shared pointer, not by content, so another machine with the same kind and level
    // keeps its record.
    std::erase(records, m.buildPo);
    if (gc().boat)
        for (BoatFloor* f : gc().boat->boatFloorList) std::erase(f->machineList, &m);
    addShare(m, -shareOf(m));
    trace("sell", m);
    // Must come before destroy: crew actions still refer to this machine.
    releaseCrew(m);
    m.gameObject().world()->destroy(m.gameObject());
    DataManager::instance->AddMoney(r);
}

// Bonus totals stay as they are, since they are ship-wide. Without a floor in view the machine
// keeps its floor and list and only its position changes.
void Construction::moveTo(Machine& m, const glm::vec3& position) {
    BoatFloor* to = currentFloor();
    if (to && m.buildPo->floor != gc().floor) {
        // The old floor is found through the record, so this has to happen before the record's
        // floor is overwritten.
        if (BoatFloor* from = gc().boat->floorAt(m.buildPo->floor)) std::erase(from->machineList, &m);
        to->machineList.push_back(&m);
        m.buildPo->floor = gc().floor;
        if (to->buildsTrans) m.gameObject().setParent(to->buildsTrans, true);
    }
    // Set after any change of parent, so the requested position is the one that holds.
    m.gameObject().setPosition(position);
    m.buildPo->position = m.gameObject().position();
    m.gameObject().setActive(true);
    trace("move", m);
    DataManager::instance->saveData();
}

// Clears both sides of the link: each hero's current, queued and last action, then the machine's
// own lists.
void Construction::releaseCrew(Machine& m) {
    if (gc().boat) {
        for (Hero* h : gc().boat->HeroList) {
            if (h->curAction && h->curAction->type == MyActionType::Work &&
                h->curAction->machine.get() == &m) {
                // As an interrupted work: the place back, off every list; the next step decides anew.
                MachineUtils::interruptWork(*h);
                h->curAction = nullptr;
                if (h->hudHero) h->hudHero->leaveWorkMode();
                HeroUtils2::changeStatus(*h, HeroStatus::Idle);
            }
            std::erase_if(h->aStack, [&m](const std::shared_ptr<MyAction>& a) {
                return a && a->type == MyActionType::Work && a->machine.get() == &m;
            });
            // Tested without regard to the action's type, so no last action of any kind keeps
            // pointing at the machine.
            if (h->lastAction && h->lastAction->machine.get() == &m) h->lastAction = nullptr;
        }
    }
    // Whoever is still listed (a stale entry) goes too: the machine keeps nobody.
    m.workList.clear();
    m.waitList.clear();
    m.gotoList.clear();
    // Places still marked as used go back on the free stack before the table is emptied; otherwise
    // they would be lost.
    for (const auto& e : m.useWorkPosDict) m.workPosStack.push_back(e.second);
    m.useWorkPosDict.clear();
}
