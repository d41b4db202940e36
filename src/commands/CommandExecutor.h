#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/Command.h"

// The one way a player action changes the game. run() asks the command's query; when it says yes it
// executes the command, measures the wallet's net change around it, then tells every listener and writes
// one trace line:
//
//   {"t":..., "event":"command", "name":"research", "args":{"kind":2},
//    "result":{"ok":true, "gold":-1000, "diamond":0, "iron":0, "draw":37, "success":true}, "frame":812}
//
// A refused command changes nothing and is reported the same way with "ok":false and its "reason", so
// what the player tried can be read back too. Listeners (feedback, statistics, a recorder) get the
// command and its result after it ran, refused or not; a listener added during a round is called from
// the next command on. The trace line comes after every event the command itself raised (the wallet's,
// the save's), so removing the `command` lines of a trace leaves the run's trace as it was.
//
// Commands do not run commands: a run() inside another command's execute is refused (logged) so each
// player action stays one entry.
//
// replay(name, args) makes a command from the table of CommandTable by name and arguments and runs it; a
// name the table does not know, or arguments it cannot read, give a refused result with reason NoTarget
// and one log line.
class CommandExecutor {
  public:
    using Listener = std::function<void(const Command&, const CommandResult&)>;
    using ListenerId = int;

    static CommandResult run(Command& command);
    static CommandResult run(Command&& command) { return run(command); }

    static CommandResult replay(const std::string& name, const nlohmann::ordered_json& args);

    static ListenerId addListener(Listener listener);
    static void removeListener(ListenerId id);
    // Forgets every listener (a world being torn down, a test starting afresh).
    static void clearListeners();

    // True while a command executes.
    static bool running();

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    static std::vector<Entry>& listeners();
};
