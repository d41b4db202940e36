#pragma once
#include <string>

// The answer of a command's query: whether it can run now and, when not, why. Each reason has a stable
// code (what the trace and the reports show) and the key of the text a player is shown for it in
// assets/texts/interface.txt (GameTexts::get). A panel that keeps its own wording (the insufficient-
// balance tip, say) may test the reason and show its own; feedback that wants one sentence per refusal
// reads the key.
enum class CommandReason {
    None,             // can run
    ShortBalance,     // the wallet does not cover the price
    NotResearchable,  // the machine kind cannot be researched
    NoStock,          // no machine of the kind waits in stock to be built
    NoPlacement,      // no placement is under way
    NoTarget,         // the machine, crew member or candidate it names is gone or never was
    TopFloor,         // every floor is bought
    NoSelection,      // no recruitment candidate is chosen
    Unusable,         // the item cannot be used (space junk)
    BagChanged,       // the bag changed under the open inventory: the named item is not there
    AlreadyClaimed,   // the reward was collected already
    NotReached,       // the achievement level is not reached yet
    NothingOffered,   // there is no offer to take
};

struct CommandCheck {
    CommandReason reason = CommandReason::None;

    static CommandCheck yes() { return {}; }
    static CommandCheck no(CommandReason why) { return {why}; }

    bool ok() const { return reason == CommandReason::None; }
    explicit operator bool() const { return ok(); }

    // "ShortBalance", "NoStock", ...; "None" for a command that can run.
    static const char* code(CommandReason reason);
    // The text table key of the player-facing sentence ("cmd_short_balance", "cmd_no_stock", ...); "" for None.
    static const char* textKey(CommandReason reason);
    const char* code() const { return code(reason); }
    const char* textKey() const { return textKey(reason); }
};
