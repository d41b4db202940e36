/*
 * Checks a kind's price up front, then leaves the attempt to Research and turns its outcome into a
 * result.
 */
#include "commands/ResearchCommand.h"

#include "commands/Balance.h"
#include "core/BuildPanelPo.h"
#include "machines/Research.h"

CommandCheck ResearchCommand::query() const {
    const ResearchPrice p = Research::pay(kind_, Research::recordOf(kind_));
    // Type 0 marks a kind without a research price. Type 2 is checked against diamonds and any
    // other type against gold.
    if (p.type == 0) return CommandCheck::no(CommandReason::NotResearchable);
    const bool covered = p.type == 2 ? Balance::coversDiamond(p.diamond) : Balance::coversGold(p.money);
    return covered ? CommandCheck::yes() : CommandCheck::no(CommandReason::ShortBalance);
}

CommandResult ResearchCommand::execute() {
    Research::Roll roll;
    const Research::Outcome out = Research::attempt(kind_, roll);
    // Only these two outcomes are refusals. A lost roll is a finished command, with "ok" true and
    // "success" false.
    if (out == Research::Outcome::NotResearchable) return CommandResult::refused(CommandReason::NotResearchable);
    if (out == Research::Outcome::ShortBalance) return CommandResult::refused(CommandReason::ShortBalance);
    // Read after the attempt so that "have" shows the stock it left, or 0 without a record.
    const BuildPanelPo* po = Research::recordOf(kind_);
    return CommandResult::done({{"draw", roll.draw},
                                {"rate", roll.rate},
                                {"success", out == Research::Outcome::Succeeded},
                                {"have", po ? po->haveCount : 0}});
}
