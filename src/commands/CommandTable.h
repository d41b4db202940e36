#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Command;

// Every command by name, and how to make it again from the arguments its args() wrote: what replay and
// the tests' command table walk. One row per command; make() returns null for arguments it cannot read.
class CommandTable {
  public:
    using Factory = std::function<std::unique_ptr<Command>(const nlohmann::ordered_json& args)>;
    struct Row {
        const char* name;
        Factory make;
    };
    static const std::vector<Row>& rows();
    // The command of that name made from `args`, or null (unknown name, unreadable arguments).
    static std::unique_ptr<Command> make(const std::string& name, const nlohmann::ordered_json& args);
};
