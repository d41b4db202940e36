#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "commands/CommandCheck.h"

// What one run of a command did. `ok` false means it was refused by its query (`reason` says why) and
// nothing changed. The wallet's net change per currency is filled in by the executor from the balances
// before and after (negative: spent, positive: gained), so no command can report a price it did not
// charge. `values` holds what else changed, by the command's own names: a level, a machine or crew id,
// the items gained, the draw and success of a research roll.
struct CommandResult {
    bool ok = false;
    CommandReason reason = CommandReason::None;
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t iron = 0;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();

    static CommandResult refused(CommandReason why) {
        CommandResult r;
        r.reason = why;
        return r;
    }
    static CommandResult done(nlohmann::ordered_json values = nlohmann::ordered_json::object()) {
        CommandResult r;
        r.ok = true;
        r.values = std::move(values);
        return r;
    }

    // {"ok":..., "reason": code (only when refused), "gold":..., "diamond":..., "iron":..., then values}.
    nlohmann::ordered_json toJson() const;
};
