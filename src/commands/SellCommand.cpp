/*
 * Sells the target machine, noting its kind and level first because the machine may be gone after
 * the sale.
 */
#include "commands/SellCommand.h"

#include "machines/Construction.h"
#include "machines/Machine.h"

CommandResult SellCommand::execute() {
    Machine& m = *target();
    const nlohmann::ordered_json sold = {{"kind", static_cast<int32_t>(m.machineType)}, {"level", m.level()}};
    Construction::sell(m);
    return CommandResult::done(sold);
}
