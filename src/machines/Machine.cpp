/*
 * Gives a machine its work places, its periodic catch of items and its placement test, and passes
 * taps on to a shared handler. awake fills the free places from child objects before crew can take
 * any. update runs on every machine, but the catch it triggers does something for one kind only.
 * checkBuild reports one verdict in three places: the machine, the placement material and the
 * confirm button.
 */
#include "machines/Machine.h"

#include "core/BagItem.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Trace.h"

Button* Machine::confirmButton = nullptr;
std::function<void(Machine&)> Machine::onTap;

Machine::Machine() : buildPo(std::make_shared<BuildPo>()) {}

// A copy takes the template's data and a copy of its record; lists and places are set up afresh.
Machine::Machine(const Machine& o)
    : ComponentBase<Machine>(o),
      Tracked<Machine>(o),
      machineType(o.machineType),
      png(o.png),
      maxWorker(o.maxWorker),
      r(o.r),
      buildPo(std::make_shared<BuildPo>(o.buildPo ? *o.buildPo : BuildPo{})) {}

Machine::~Machine() = default;

// Looks for children "workpos0" up to maxWorker - 1 and skips missing ones, so there may be fewer
// places than maxWorker. Local positions are stored, so they do not change when the machine is
// moved.
void Machine::awake() {
    workPosReadList.clear();
    workPosStack.clear();
    for (int i = 0; i < maxWorker; ++i) {
        GameObject* c = gameObject().find("workpos" + std::to_string(i));
        if (!c) continue;
        workPosStack.push_back(c->localPosition());
        workPosReadList.push_back(c->localPosition());
    }
    if (workPosStack.empty()) Log::notice(" no workpos");
}

void Machine::update() {
    const double now = Time::realtimeSinceStartup();
    // heroTime starts at 0, so the first run comes once the clock has passed 60 seconds. Time
    // missed beyond that is not made up.
    if (now - heroTime > 60) {
        heroTime = now;
        ljUpdate();
    }
}

void Machine::ljUpdate() {
    if (machineType != MachineType::m7_太空网) return;
    Random& rng = Host::random();
    const float v = rng.value();
    // With v even over 0 to 1, half the runs catch nothing, 48 percent one item and 2 percent two.
    // Each item then has a 10 percent chance of coming from BagItemAdvinceList.
    if (v < 0.5f) return;
    const int n = v > 0.98f ? 2 : 1;
    GameController& gc = *GameController::instance;
    std::vector<int32_t> caught;
    for (int i = 0; i < n; ++i) {
        const float w = rng.value();
        const auto& list = w > 0.9f ? gc.BagItemAdvinceList : gc.BagItemBaseList;
        if (list.empty()) continue;  // a catalog without such items catches nothing
        caught.push_back(static_cast<int32_t>(DataUtils::randomEle(list).itemType));
    }
    // An empty catch leaves the save unmarked.
    if (caught.empty()) return;
    auto& bag = DataManager::instance->saveDataPo->bagItemPoList;
    for (int32_t t : caught) bag.push_back(BagItemPo{t});
    if (Trace::on()) Trace::emit("ljUpdate", {{"floor", buildPo->floor}, {"gained", caught}});
    DataManager::instance->markDirty();
}

void Machine::checkBuild() {
    // On floor 0 every spot is blocked, and the search for neighbours is skipped.
    bool invalid = GameController::instance && GameController::instance->floor == 0;
    if (!invalid) {
        std::vector<Collider*> found;
        Physics::overlapSphere(gameObject().position(), r + 2, "build", found, 64);
        // The machine's own collider lies inside the sphere too and must not block it.
        for (Collider* c : found)
            if (&c->gameObject() != &gameObject()) invalid = true;
    }
    placementValid = !invalid;
    if (GameController::instance && GameController::instance->selectMaterial)
        GameController::instance->selectMaterial->setFloat(kBlockedProperty, invalid ? 1.0f : 0.0f);
    if (confirmButton) confirmButton->interactable = !invalid;
}

void Machine::onPointerClick() {
    if (!GameController::instance) return;
    if (GameController::instance->isOpenWin || GameController::instance->isBuilding) return;
    // A preview or a machine on its way out is no placed machine.
    if (gameObject().destroyRequested() || !buildPo) return;
    // Calls a copy, so a handler that replaces onTap while running does not destroy itself.
    if (auto tap = onTap) tap(*this);
}
