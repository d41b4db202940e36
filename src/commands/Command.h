#pragma once
#include <nlohmann/json.hpp>

#include "commands/CommandCheck.h"
#include "commands/CommandResult.h"

// One player action on the rules (research a kind, buy a floor, claim the sign-in, ...), in two halves:
//
//   query()    whether it can run now and, if not, why (CommandCheck). Changes nothing, so panels call
//              it freely to grey a button or show a price.
//   execute()  changes the state and says what changed (CommandResult::done with its values). Called
//              only by CommandExecutor, and only after query() said yes in the same call.
//
// A command is a small value made from plain arguments (a kind, a floor and index, a factor) and names
// them in args(), so that CommandExecutor::replay can make the same command again from its name and
// arguments: a run's actions read back from the trace can be re-run. Targets that live in the world (a
// machine, a crew member) are named by their place (floor and index, index in the crew list), never by
// pointer. Commands hold no interface code: what a panel shows about the outcome (a tip, a sound, a
// refresh) stays in the panel.
//
// A new command: a class here deriving from Command, a row in CommandTable (name and how to make it from
// its arguments), the panel calling CommandExecutor::run, and a row in CommandTest's table.
class Command {
  public:
    virtual ~Command() = default;
    // The name in the trace and the command table, e.g. "research".
    virtual const char* name() const = 0;
    // The arguments replay needs, as a JSON object.
    virtual nlohmann::ordered_json args() const = 0;
    virtual CommandCheck query() const = 0;

  protected:
    friend class CommandExecutor;
    virtual CommandResult execute() = 0;
};
