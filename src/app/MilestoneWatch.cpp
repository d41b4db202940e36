/*
 * Records when a balance run first meets each milestone and writes the times out as JSON. Resource
 * callbacks and a command listener, hooked up by start, stamp events with now_, while check reads
 * floors, crew and machines off the saved record. Both routes end in reach, which fills the slot
 * that toJson later pairs with its key.
 */
#include "app/MilestoneWatch.h"

#include <memory>

#include "commands/CommandExecutor.h"
#include "core/DataManager.h"
#include "core/PaySource.h"

namespace {
// The order must match keys(), since toJson joins the two by index; kMilestones stays last because
// it sizes when_.
enum Which : std::size_t {
    FirstPayout,
    FirstResearch,
    FirstBuilt,
    Floor2,
    Floor3,
    Floor4,
    Floor5,
    Crew5,
    Crew10,
    Crew20,
    Machines10,
    kMilestones
};
}  // namespace

const std::vector<std::string>& MilestoneWatch::keys() {
    static const std::vector<std::string> k = {"first_payout_s", "first_research_s", "first_machine_built_s",
                                               "floor2_s",       "floor3_s",         "floor4_s",
                                               "floor5_s",       "crew5_s",          "crew10_s",
                                               "crew20_s",       "machines10_s"};
    return k;
}

MilestoneWatch::MilestoneWatch() : when_(kMilestones) {}

MilestoneWatch::~MilestoneWatch() {
    if (listener_ >= 0) CommandExecutor::removeListener(listener_);
}

void MilestoneWatch::reach(std::size_t which, double at) {
    // The first time stands: if the crew shrinks and grows back to 5, Crew5 keeps its old time.
    if (!when_[which]) when_[which] = at;
}

void MilestoneWatch::start(DataManager& data, double at) {
    now_ = at;
    const auto paid = [this](int32_t before, int32_t after) {
        // A rise counts only while a pay source is set and no command is running, so what a
        // command adds is not taken for a pay-out.
        if (after > before && PaySource::current() >= 0 && !CommandExecutor::running()) reach(FirstPayout, now_);
    };
    data.addMoneyAction.add(paid);
    data.addDiamondAction.add(paid);
    data.addIronAction.add(paid);
    listener_ = CommandExecutor::addListener([this](const Command& c, const CommandResult& r) {
        if (!r.ok) return;
        const std::string name = c.name();
        if (name == "research") reach(FirstResearch, now_);
        if (name == "build") reach(FirstBuilt, now_);
    });
    check(at);
}

void MilestoneWatch::check(double at) {
    now_ = at;
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return;
    const SaveDataPo& r = *dm->saveDataPo;
    // A boatMaxFloor of 4 passes for f = 2 and 3, marking Floor2 and Floor3 in one check.
    for (int f = 2; f <= 5; ++f)
        if (r.boatMaxFloor > f) reach(Floor2 + static_cast<std::size_t>(f - 2), at);
    const std::size_t crew = r.heroPoList.size();
    if (crew >= 5) reach(Crew5, at);
    if (crew >= 10) reach(Crew10, at);
    if (crew >= 20) reach(Crew20, at);
    if (r.buildPoList.size() >= 10) reach(Machines10, at);
}

nlohmann::ordered_json MilestoneWatch::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < kMilestones; ++i)
        j[keys()[i]] = when_[i] ? nlohmann::ordered_json(*when_[i]) : nlohmann::ordered_json();
    return j;
}
