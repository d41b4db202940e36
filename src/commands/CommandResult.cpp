/*
 * Flattens a result into one ordered JSON object; a command value named like a fixed field, such
 * as "gold", replaces that field.
 */
#include "commands/CommandResult.h"

nlohmann::ordered_json CommandResult::toJson() const {
    nlohmann::ordered_json j;
    j["ok"] = ok;
    if (!ok) j["reason"] = CommandCheck::code(reason);
    j["gold"] = gold;
    j["diamond"] = diamond;
    j["iron"] = iron;
    if (values.is_object())
        for (auto it = values.begin(); it != values.end(); ++it) j[it.key()] = it.value();
    return j;
}
