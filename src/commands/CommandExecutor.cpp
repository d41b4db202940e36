/*
 * Runs a command in a fixed order: query, execute between two readings of the wallet, trace line,
 * listeners. A shared flag marks that an execute is in progress and turns nested runs away. A
 * replayed command is first built by the table and then takes the same path as any other.
 */
#include "commands/CommandExecutor.h"

#include "commands/CommandTable.h"
#include "core/DataManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace {
// Returned by reference so that run() can set it through the call. A flag is enough, since a
// second level is refused.
bool& depth() {
    static bool inside = false;
    return inside;
}

struct Balances {
    int64_t gold = 0, diamond = 0, iron = 0;
};

// Reads as all zeros without a data manager or save record, so the differences in run() are zero
// when neither reading finds one.
Balances balances() {
    Balances b;
    const DataManager* dm = DataManager::instance;
    if (dm && dm->saveDataPo) {
        b.gold = dm->saveDataPo->money;
        b.diamond = dm->saveDataPo->diamond;
        b.iron = dm->saveDataPo->iron;
    }
    return b;
}

void report(const Command& command, const CommandResult& result) {
    if (Trace::on())
        Trace::emit("command", {{"name", command.name()},
                                {"args", command.args()},
                                {"result", result.toJson()},
                                {"frame", Time::frameCount()}});
}
}  // namespace

std::vector<CommandExecutor::Entry>& CommandExecutor::listeners() {
    static std::vector<Entry> list;
    return list;
}

bool CommandExecutor::running() {
    return depth();
}

CommandResult CommandExecutor::run(Command& command) {
    // Tested before the query, so a nested call gets an error log and a refused result but no
    // trace line and no listener round.
    if (depth()) {
        Log::error(std::string("command ") + command.name() + " was run inside another command; refused");
        return CommandResult::refused(CommandReason::NoTarget);
    }
    CommandResult result;
    const CommandCheck check = command.query();
    if (!check.ok()) {
        result = CommandResult::refused(check.reason);
    } else {
        const Balances before = balances();
        // The flag covers execute() alone. Listeners are called with it down, so a command run
        // from a listener is accepted, and its own round ends before the outer one goes on.
        depth() = true;
        result = command.execute();
        depth() = false;
        const Balances after = balances();
        // Replaces whatever the command put in these fields. A wallet going from 1500 to 500 gold
        // gives -1000.
        result.gold = after.gold - before.gold;
        result.diamond = after.diamond - before.diamond;
        result.iron = after.iron - before.iron;
    }
    report(command, result);
    // A copy: a listener may add or remove listeners.
    const std::vector<Entry> round = listeners();
    // A listener removed earlier in this round is still called, because the copy holds its own
    // function object.
    for (const Entry& e : round) e.listener(command, result);
    return result;
}

CommandResult CommandExecutor::replay(const std::string& name, const nlohmann::ordered_json& args) {
    std::unique_ptr<Command> command = CommandTable::make(name, args);
    if (!command) {
        Log::error("replay: no command " + name + " with arguments " + args.dump());
        return CommandResult::refused(CommandReason::NoTarget);
    }
    return run(*command);
}

CommandExecutor::ListenerId CommandExecutor::addListener(Listener listener) {
    // Ids start at 1 and keep counting after clearListeners(), so an old id does not remove a
    // newer listener.
    static ListenerId next = 0;
    listeners().push_back({++next, std::move(listener)});
    return next;
}

void CommandExecutor::removeListener(ListenerId id) {
    std::erase_if(listeners(), [id](const Entry& e) { return e.id == id; });
}

void CommandExecutor::clearListeners() {
    listeners().clear();
}
