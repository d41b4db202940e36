#include "commands/CommandTable.h"

#include "commands/Command.h"
#include "commands/ResearchCommand.h"

namespace {
int32_t i32(const nlohmann::ordered_json& args, const char* key) {
    return args.at(key).get<int32_t>();
}
}  // namespace

const std::vector<CommandTable::Row>& CommandTable::rows() {
    static const std::vector<Row> table = {
        {"research", [](const auto& a) { return std::make_unique<ResearchCommand>(i32(a, "kind")); }},
    };
    return table;
}

std::unique_ptr<Command> CommandTable::make(const std::string& name, const nlohmann::ordered_json& args) {
    for (const Row& r : rows())
        if (name == r.name) {
            try {
                return r.make(args);
            } catch (const nlohmann::json::exception&) {
                return nullptr;
            }
        }
    return nullptr;
}
