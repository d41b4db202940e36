/*
 * Turns a refusal reason into its strings by finding its row in a constant table. The code and the
 * text key both go through the same row search, so the two strings for a reason come from one row.
 */
#include "commands/CommandCheck.h"

namespace {
struct Row {
    CommandReason reason;
    const char* code;
    const char* key;
};

constexpr Row kRows[] = {
    {CommandReason::None, "None", ""},
    {CommandReason::ShortBalance, "ShortBalance", "cmd_short_balance"},
    {CommandReason::NotResearchable, "NotResearchable", "cmd_not_researchable"},
    {CommandReason::NoStock, "NoStock", "cmd_no_stock"},
    {CommandReason::NoPlacement, "NoPlacement", "cmd_no_placement"},
    {CommandReason::NoTarget, "NoTarget", "cmd_no_target"},
    {CommandReason::TopFloor, "TopFloor", "cmd_top_floor"},
    {CommandReason::NoSelection, "NoSelection", "cmd_no_selection"},
    {CommandReason::Unusable, "Unusable", "cmd_unusable"},
    {CommandReason::BagChanged, "BagChanged", "cmd_bag_changed"},
    {CommandReason::AlreadyClaimed, "AlreadyClaimed", "cmd_already_claimed"},
    {CommandReason::NotReached, "NotReached", "cmd_not_reached"},
    {CommandReason::NothingOffered, "NothingOffered", "cmd_nothing_offered"},
};

const Row& rowOf(CommandReason reason) {
    for (const Row& r : kRows)
        if (r.reason == reason) return r;
    // A reason with no row falls back to the first one and would read as "None" with an empty key.
    // A new enumerator therefore needs its row in the table, and the None row has to stay first.
    return kRows[0];
}
}  // namespace

const char* CommandCheck::code(CommandReason reason) {
    return rowOf(reason).code;
}

const char* CommandCheck::textKey(CommandReason reason) {
    return rowOf(reason).key;
}
