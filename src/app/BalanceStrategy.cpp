/*
 * Gives the default play of a balance run: collect the sign-in, take the offline offer once at the
 * start, and judge what is affordable. BalanceRun calls start after its first frame and minute
 * once per game minute from then on, since both read the loaded record through DataManager's
 * instance.
 */
#include "app/BalanceStrategy.h"

#include "app/GreedyStrategy.h"
#include "app/IdleStrategy.h"
#include "commands/ClaimOfflineCommand.h"
#include "commands/CommandExecutor.h"
#include "commands/SignInCommand.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "rewards/OfflineClaim.h"
#include "rewards/OfflineEarnings.h"

std::unique_ptr<BalanceStrategy> BalanceStrategy::make(const std::string& name) {
    if (name == "idle") return std::make_unique<IdleStrategy>();
    if (name == "greedy") return std::make_unique<GreedyStrategy>();
    return nullptr;
}

void BalanceStrategy::signIn() {
    SignInCommand sign(false);
    // The query comes first, so a minute in which it is not ok issues no command.
    if (sign.query().ok()) CommandExecutor::run(sign);
}

void BalanceStrategy::start() {
    signIn();
    // The offline offer as the offline panel makes it at the start, collected once.
    const DataManager& dm = *DataManager::instance;
    const int32_t away = OfflineEarnings::secondsAway(dm.loadedSaveTime(), dm.loadedAt());
    // A shorter absence makes no offer and runs no claim command.
    if (away >= OfflineEarnings::kMinSeconds) {
        const SaveDataPo& rec = *dm.saveDataPo;
        static const std::vector<BagItem> none;
        const GameController* gc = GameController::instance;
        OfflineClaim claim;
        claim.make(OfflineEarnings::compute(OfflineEarnings::progressFactor(rec), away,
                                            OfflineEarnings::hasIronFurnace(rec),
                                            gc ? gc->BagItemBaseList : none));
        CommandExecutor::run(ClaimOfflineCommand(false));
    }
}

void BalanceStrategy::minute() {
    signIn();
}

bool BalanceStrategy::anythingAffordable() const {
    // The steps weighed are the greedy ones whichever strategy plays, so runs compare alike; an
    // empty list gives false.
    for (const GreedyStrategy::Step& s : GreedyStrategy::steps())
        if (s.affordable) return true;
    return false;
}
