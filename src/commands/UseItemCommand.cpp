#include "commands/UseItemCommand.h"

#include "commands/WorldRefs.h"
#include "core/DataManager.h"
#include "crew/Hero.h"
#include "crew_ui/ItemEffects.h"

UseItemCommand::UseItemCommand(int32_t bagIndex, int32_t kind, const Hero& member)
    : UseItemCommand(bagIndex, kind, WorldRefs::crewIndex(member)) {}

CommandCheck UseItemCommand::query() const {
    const Hero* member = WorldRefs::crew(crew_);
    if (!member || !member->heroPo) return CommandCheck::no(CommandReason::NoTarget);
    if (!ItemEffects::canUse(kind_)) return CommandCheck::no(CommandReason::Unusable);
    const auto& bag = DataManager::instance->saveDataPo->bagItemPoList;
    if (bagIndex_ < 0 || bagIndex_ >= static_cast<int32_t>(bag.size()) ||
        bag[static_cast<std::size_t>(bagIndex_)].itemType != kind_)
        return CommandCheck::no(CommandReason::BagChanged);
    return CommandCheck::yes();
}

CommandResult UseItemCommand::execute() {
    auto& bag = DataManager::instance->saveDataPo->bagItemPoList;
    bag.erase(bag.begin() + bagIndex_);
    HeroPo& po = *WorldRefs::crew(crew_)->heroPo;
    ItemEffects::apply(kind_, po);
    // The item left the bag and its effect is in the crew record: written at the end of this frame, as
    // every other change, so a quit right after the use keeps it.
    DataManager::instance->markDirty();
    return CommandResult::done({{"exp", po.exp}});
}
