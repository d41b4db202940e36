#pragma once
#include <cstdint>
#include <string>

#include "commands/Command.h"

// The debug panel's cheats: a grant of gold, diamonds or iron, or new crew members or raiders with 100
// experience each (`count` of them). Only the debug panel runs them; the trace and the reports see them
// as any other action.
class DebugGrantCommand : public Command {
  public:
    enum class Grant { Gold, Diamond, Iron, Crew, Raiders };
    static constexpr int32_t kSpawnExp = 100;

    DebugGrantCommand(Grant grant, int32_t amount) : grant_(grant), amount_(amount) {}
    // "gold", "diamond", "iron", "crew", "raiders"; and back (false for another word).
    static const char* grantName(Grant grant);
    static bool grantFromName(const std::string& name, Grant& grant);

    const char* name() const override { return "debugGrant"; }
    nlohmann::ordered_json args() const override { return {{"grant", grantName(grant_)}, {"amount", amount_}}; }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    Grant grant_;
    int32_t amount_;
};
