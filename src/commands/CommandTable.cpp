/*
 * Rebuilds commands from a name and JSON arguments. A table pairs each name with a factory, and
 * make() searches it row by row and calls the factory it finds. The small readers throw on a
 * missing key or an unfitting JSON type, and make() turns that into null, so factories read their
 * arguments without checks of their own. Factories whose arguments must also be a known word or
 * lie in a range return null themselves.
 */
#include "commands/CommandTable.h"

#include <glm/vec3.hpp>

#include "commands/BuildCommand.h"
#include "commands/BuyBoxCommand.h"
#include "commands/BuyFloorCommand.h"
#include "commands/ClaimAchievementCommand.h"
#include "commands/ClaimOfflineCommand.h"
#include "commands/Command.h"
#include "commands/DebugGrantCommand.h"
#include "commands/MoveCommand.h"
#include "commands/RecruitCommand.h"
#include "commands/RefreshRecruitsCommand.h"
#include "commands/ResearchCommand.h"
#include "commands/SellCommand.h"
#include "commands/SettingCommand.h"
#include "commands/SignInCommand.h"
#include "commands/StartBuildCommand.h"
#include "commands/StartMoveCommand.h"
#include "commands/TakeAdOfferCommand.h"
#include "commands/UpgradeCommand.h"
#include "commands/UseItemCommand.h"

namespace {
using Args = nlohmann::ordered_json;

// A number with a fraction is cut, not refused: 2.9 reads as 2. A string throws.
int32_t i32(const Args& a, const char* key) {
    return a.at(key).get<int32_t>();
}

// Accepts only JSON true or false; a number such as 1 throws, which makes the command unreadable.
bool flag(const Args& a, const char* key) {
    return a.at(key).get<bool>();
}

// The coordinates are separate keys beside the other arguments, the shape MoveCommand::args()
// writes. One missing axis makes the whole command unreadable.
glm::vec3 point(const Args& a) {
    return {a.at("x").get<float>(), a.at("y").get<float>(), a.at("z").get<float>()};
}

template <class C, class... P>
std::unique_ptr<Command> build(P&&... p) {
    return std::make_unique<C>(std::forward<P>(p)...);
}
}  // namespace

const std::vector<CommandTable::Row>& CommandTable::rows() {
    // Built on the first call and constant from then on, so references to its rows stay valid.
    // Each name has to equal what the command's name() returns, or a traced command could not be
    // replayed by that name.
    static const std::vector<Row> table = {
        {"research", [](const Args& a) { return build<ResearchCommand>(i32(a, "kind")); }},
        {"startBuild", [](const Args& a) { return build<StartBuildCommand>(i32(a, "kind")); }},
        {"build", [](const Args& a) { return build<BuildCommand>(i32(a, "kind"), point(a)); }},
        {"startMove", [](const Args& a) { return build<StartMoveCommand>(i32(a, "floor"), i32(a, "index")); }},
        {"move", [](const Args& a) { return build<MoveCommand>(i32(a, "floor"), i32(a, "index"), point(a)); }},
        {"upgrade", [](const Args& a) { return build<UpgradeCommand>(i32(a, "floor"), i32(a, "index")); }},
        {"sell", [](const Args& a) { return build<SellCommand>(i32(a, "floor"), i32(a, "index")); }},
        {"buyFloor", [](const Args&) { return build<BuyFloorCommand>(); }},
        {"refreshRecruits", [](const Args&) { return build<RefreshRecruitsCommand>(); }},
        {"recruit", [](const Args& a) { return build<RecruitCommand>(i32(a, "slot")); }},
        {"useItem",
         [](const Args& a) { return build<UseItemCommand>(i32(a, "bagIndex"), i32(a, "kind"), i32(a, "crew")); }},
        {"buyBox",
         [](const Args& a) -> std::unique_ptr<Command> {
             // The lambda spells out its return type because nullptr and build() would otherwise
             // deduce two different types.
             BuyBoxCommand::Box box;
             if (!BuyBoxCommand::boxFromName(a.at("box").get<std::string>(), box)) return nullptr;
             return build<BuyBoxCommand>(box);
         }},
        {"signIn", [](const Args& a) { return build<SignInCommand>(flag(a, "double")); }},
        {"claimOffline", [](const Args& a) { return build<ClaimOfflineCommand>(flag(a, "double")); }},
        {"claimAchievement",
         [](const Args& a) -> std::unique_ptr<Command> {
             // Tested as a plain number before the cast, so only 0 to kAchiTypeCount - 1 ever
             // becomes an AchiType.
             const int32_t type = i32(a, "type");
             if (type < 0 || type >= kAchiTypeCount) return nullptr;
             return build<ClaimAchievementCommand>(static_cast<AchiType>(type), flag(a, "fivefold"));
         }},
        {"takeAdOffer",
         [](const Args& a) -> std::unique_ptr<Command> {
             // Only a starting object for fromArgs() to work on; it is dropped when that call
             // returns false.
             TakeAdOfferCommand c = TakeAdOfferCommand::gold(0);
             if (!TakeAdOfferCommand::fromArgs(a, c)) return nullptr;
             return build<TakeAdOfferCommand>(std::move(c));
         }},
        {"debugGrant",
         [](const Args& a) -> std::unique_ptr<Command> {
             DebugGrantCommand::Grant grant;
             // The grant has no value until a word matches, so a false answer has to leave before
             // it is used.
             if (!DebugGrantCommand::grantFromName(a.at("grant").get<std::string>(), grant)) return nullptr;
             return build<DebugGrantCommand>(grant, i32(a, "amount"));
         }},
        {"setting",
         [](const Args& a) -> std::unique_ptr<Command> {
             SettingCommand::Setting setting;
             // As with the grant, the setting is written only on a match and must not be used
             // after a false answer.
             if (!SettingCommand::settingFromName(a.at("setting").get<std::string>(), setting)) return nullptr;
             return build<SettingCommand>(setting, i32(a, "value"));
         }},
    };
    return table;
}

std::unique_ptr<Command> CommandTable::make(const std::string& name, const nlohmann::ordered_json& args) {
    for (const Row& r : rows())
        if (name == r.name) {
            // Covers the factory's reading of arguments and the construction of the command. Only
            // JSON exceptions become null; others pass on to the caller.
            try {
                return r.make(args);
            } catch (const nlohmann::json::exception&) {
                return nullptr;
            }
        }
    return nullptr;
}
