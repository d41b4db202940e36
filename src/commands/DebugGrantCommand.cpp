/*
 * Carries out the debug grants and maps each grant to its word and back. An enumerator's value is
 * its index in the name array, so the two must keep the same order, and the lookup loop must match
 * their count. query() checks for the singleton that does the chosen kind of grant.
 */
#include "commands/DebugGrantCommand.h"

#include "core/DataManager.h"
#include "crew/RandomEventAI.h"

namespace {
constexpr const char* kNames[] = {"gold", "diamond", "iron", "crew", "raiders"};
}  // namespace

const char* DebugGrantCommand::grantName(Grant grant) {
    return kNames[static_cast<int>(grant)];
}

// Compares the exact word, case included, and leaves `grant` untouched when it returns false.
bool DebugGrantCommand::grantFromName(const std::string& name, Grant& grant) {
    for (int k = 0; k < 5; ++k)
        if (name == kNames[k]) {
            grant = static_cast<Grant>(k);
            return true;
        }
    return false;
}

CommandCheck DebugGrantCommand::query() const {
    const bool spawns = grant_ == Grant::Crew || grant_ == Grant::Raiders;
    if (spawns ? !RandomEventAI::instance : !DataManager::instance) return CommandCheck::no(CommandReason::NoTarget);
    return CommandCheck::yes();
}

CommandResult DebugGrantCommand::execute() {
    DataManager& dm = *DataManager::instance;
    switch (grant_) {
        case Grant::Gold:
            dm.AddMoney(amount_);
            break;
        case Grant::Diamond:
            dm.AddDiamond(amount_);
            break;
        case Grant::Iron:
            dm.AddIron(amount_);
            break;
        case Grant::Crew:
            // An amount of zero or less spawns nobody, yet the command still counts as done.
            for (int32_t i = 0; i < amount_; ++i) RandomEventAI::instance->spawnHero(kSpawnExp);
            break;
        case Grant::Raiders:
            for (int32_t i = 0; i < amount_; ++i) RandomEventAI::instance->spawnEnemy(kSpawnExp);
            break;
    }
    return CommandResult::done();
}
