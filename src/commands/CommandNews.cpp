/*
 * Turns a command that ran into the news the player sees, by matching the command's name against
 * one branch per known action. Each branch takes its numbers from the command's arguments, the
 * result's values or the wallet's net change, fills a text of the feedback table and picks a tone.
 * Some branches also look at the world, the research record or the machine formulas as they stand
 * after the run, so the news has to be made before a further command changes them. The small
 * helpers keep bad or missing values from breaking a text and keep prices out of the gains.
 */
#include "commands/CommandNews.h"

#include <string_view>

#include "commands/Command.h"
#include "commands/CommandResult.h"
#include "commands/WorldRefs.h"
#include "core/FeelTexts.h"
#include "core/MachineType.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew_ui/ItemEffects.h"
#include "machines/Machine.h"
#include "machines/MachineFormulas.h"
#include "machines/Research.h"

namespace {
using Tone = CommandNews::Tone;

std::string num(int64_t v) {
    return std::to_string(v);
}

// Kinds count from 0 but the name texts from 1: kind 0 reads "build_name_1".
std::string machineName(int32_t kind) {
    return MyI18N::Lang("build_name_" + std::to_string(kind + 1));
}

// Falls back when `j` is no object, the key is absent or its value is not an integer. The presence
// test must come before j[key], because reading an absent key of a const JSON object is undefined.
int32_t intValue(const nlohmann::ordered_json& j, const char* key, int32_t otherwise = 0) {
    if (j.is_object() && j.contains(key) && j[key].is_number_integer()) return j[key].get<int32_t>();
    return otherwise;
}

CommandNews make(const char* key, std::string text, Tone tone) {
    CommandNews n;
    n.key = key;
    n.text = std::move(text);
    n.tone = tone;
    return n;
}

// Keeps only what rose: a net change of -200 gold and +3 diamonds gives 0 gold and 3 diamonds.
CommandNews withGains(CommandNews n, const CommandResult& r) {
    n.gold = r.gold > 0 ? r.gold : 0;
    n.diamond = r.diamond > 0 ? r.diamond : 0;
    n.iron = r.iron > 0 ? r.iron : 0;
    return n;
}
}  // namespace

const char* CommandNews::toneName(Tone tone) {
    switch (tone) {
        case Tone::Success:
            return "success";
        case Tone::Failure:
            return "failure";
        case Tone::Purchase:
            return "purchase";
        case Tone::Gain:
            return "gain";
        case Tone::LevelUp:
            return "levelUp";
    }
    return "success";
}

std::string CommandNews::gains(int64_t gold, int64_t diamond, int64_t iron, bool zh) {
    std::string out;
    // The order here is the order in the text. The separator goes in front of a part only when one
    // was already written, so 5, 0, 2 gives gold, separator, iron.
    const std::pair<int64_t, const char*> parts[] = {{gold, "feel_gold"}, {diamond, "feel_diamond"}, {iron, "feel_iron"}};
    for (const auto& [amount, key] : parts) {
        if (amount <= 0) continue;
        if (!out.empty()) out += FeelTexts::get("feel_sep", zh);
        out += FeelTexts::format(key, zh, {num(amount)});
    }
    return out;
}

// A kind outside the listed cases gives an empty string, which the upgrade news tests to choose
// its wording.
std::string CommandNews::yield(int32_t kind, int32_t level, bool zh) {
    switch (static_cast<MachineType>(kind)) {
        case MachineType::m1_水晶:
            return FeelTexts::format("feel_yield_0", zh,
                                     {num(MachineFormulas::crystalGold(level)), num(MachineFormulas::crystalDiamond(level))});
        case MachineType::m2_铁炉:
            return FeelTexts::format("feel_yield_1", zh, {num(MachineFormulas::ironAmount(level))});
        case MachineType::m4_练功房:
            return FeelTexts::format("feel_yield_3", zh, {num(MachineFormulas::strongAmount(level))});
        case MachineType::m5_图书馆:
            return FeelTexts::format("feel_yield_4", zh, {num(MachineFormulas::knowledgeAmount(level))});
        case MachineType::m8_法阵:
            return FeelTexts::format("feel_yield_7", zh, {num(MachineFormulas::calcFZ(level).i)});
        case MachineType::m9_供奉台:
            return FeelTexts::format("feel_yield_8", zh, {num(MachineFormulas::calcGFT(level).i)});
        default:
            return "";
    }
}

std::optional<CommandNews> CommandNews::of(const Command& command, const CommandResult& r) {
    if (!r.ok) return std::nullopt;
    const bool zh = MyI18N::Instance().isChinese();
    // A string_view makes the comparisons below compare characters; two plain const char pointers
    // would compare addresses.
    const std::string_view name = command.name();
    const nlohmann::ordered_json args = command.args();
    const nlohmann::ordered_json& v = r.values;

    if (name == "research") {
        const int32_t kind = intValue(args, "kind");
        // The rate of the next attempt: lower after a success, higher after a failure.
        const ResearchPrice next = Research::pay(kind, Research::recordOf(kind));
        // A failed roll is still a command that ran, so `r.ok` cannot tell the two apart; a
        // missing "success" counts as a failure.
        if (v.value("success", false))
            return make("feel_research_ok",
                        FeelTexts::format("feel_research_ok", zh,
                                          {machineName(kind), num(intValue(v, "have")), num(next.successRatio)}),
                        Tone::Success);
        return make("feel_research_fail",
                    FeelTexts::format("feel_research_fail", zh, {machineName(kind), num(next.successRatio)}),
                    Tone::Failure);
    }
    if (name == "build") {
        const int32_t kind = intValue(args, "kind");
        // The floor comes from the result, since the command itself holds only the kind and a
        // position.
        return make("feel_build",
                    FeelTexts::format("feel_build", zh, {machineName(kind), num(intValue(v, "floor"))}),
                    Tone::Purchase);
    }
    if (name == "move") {
        // Looked up by the place in the result: the command was made with the place the machine
        // had before the move.
        const Machine* m = WorldRefs::machine(intValue(v, "floor"), intValue(v, "index"));
        const int32_t kind = m ? static_cast<int32_t>(m->machineType) : 0;
        return make("feel_move", FeelTexts::format("feel_move", zh, {machineName(kind), num(intValue(v, "floor"))}),
                    Tone::Success);
    }
    if (name == "upgrade") {
        const int32_t kind = intValue(v, "kind"), level = intValue(v, "level");
        const std::string y = yield(kind, level, zh);
        // The plain text has no slot for a yield, so a kind without one leaves no gap in the
        // sentence.
        if (y.empty())
            return make("feel_upgrade_plain",
                        FeelTexts::format("feel_upgrade_plain", zh, {machineName(kind), num(level)}), Tone::LevelUp);
        return make("feel_upgrade", FeelTexts::format("feel_upgrade", zh, {machineName(kind), num(level), y}),
                    Tone::LevelUp);
    }
    if (name == "sell") {
        const int32_t kind = intValue(v, "kind");
        const std::string refund = gains(r.gold, r.diamond, r.iron, zh);
        // With no positive amount there is nothing to fly to the resource bar either, so the gains
        // stay at 0.
        if (refund.empty())
            return make("feel_sell_plain", FeelTexts::format("feel_sell_plain", zh, {machineName(kind)}),
                        Tone::Purchase);
        return withGains(
            make("feel_sell", FeelTexts::format("feel_sell", zh, {machineName(kind), refund}), Tone::Purchase), r);
    }
    // Buying floor 2 raises boatMaxFloor from 2 to 3, and the text names floor 2.
    if (name == "buyFloor") {
        // The new floor's index is the count of floors bought less one.
        const int32_t floor = intValue(v, "boatMaxFloor") - 1;
        return make("feel_floor", FeelTexts::format("feel_floor", zh, {num(floor)}), Tone::Purchase);
    }
    if (name == "recruit") {
        // The fallback of -1 keeps a missing index from being read as crew member 0.
        const Hero* h = WorldRefs::crew(intValue(v, "crew", -1));
        const std::string who = h ? MyI18N::Lang("hero_name_" + std::to_string(h->idx)) : "";
        return make("feel_recruit", FeelTexts::format("feel_recruit", zh, {who, num(intValue(v, "level", 1))}),
                    Tone::Purchase);
    }
    if (name == "useItem") {
        const int32_t kind = intValue(args, "kind");
        // Item names use the kind as it is, without the shift by one that machine names need.
        return make("feel_item",
                    FeelTexts::format("feel_item", zh,
                                      {MyI18N::Lang("item_name_" + std::to_string(kind)), ItemEffects::effectText(kind, zh)}),
                    Tone::LevelUp);
    }
    if (name == "buyBox") {
        const std::size_t items = v.contains("items") && v["items"].is_array() ? v["items"].size() : 0;
        const std::string boxKind = args.value("box", std::string());
        const int boxes = boxKind == "advanced10" ? 10 : 1;
        CommandNews n = boxes == 1 ? make("feel_box_one", FeelTexts::format("feel_box_one", zh, {num(items)}), Tone::Gain)
                                   : make("feel_box_many",
                                          FeelTexts::format("feel_box_many", zh, {num(boxes), num(items)}), Tone::Gain);
        // A box's price makes the net change negative, which becomes 0 here, so a payment is not
        // shown as a gain.
        return withGains(n, r);
    }
    // The amount is the wallet's net change, so a fivefold claim shows its 50 diamonds without a
    // case of its own.
    if (name == "claimAchievement")
        return withGains(make("feel_achi", FeelTexts::format("feel_achi", zh, {gains(r.gold, r.diamond, r.iron, zh)}),
                              Tone::Gain),
                         r);
    if (name == "signIn")
        return withGains(make("feel_sign", FeelTexts::format("feel_sign", zh, {gains(r.gold, r.diamond, r.iron, zh)}),
                              Tone::Gain),
                         r);
    if (name == "takeAdOffer") {
        // The offer's own tip tells what came; its gains still fly home.
        if (r.gold <= 0 && r.diamond <= 0 && r.iron <= 0) return std::nullopt;
        // Key and text are empty here, so `toast` must be tested before the text is shown.
        CommandNews n = withGains(make("", "", Tone::Gain), r);
        n.toast = false;
        return n;
    }
    if (name == "claimOffline") {
        std::string what = gains(r.gold, r.diamond, r.iron, zh);
        const std::size_t items = v.contains("items") && v["items"].is_array() ? v["items"].size() : 0;
        if (items > 0) {
            // Items alone start the text without a separator; 50 gold and 2 items give the gold,
            // the separator, then the item count.
            if (!what.empty()) what += FeelTexts::get("feel_sep", zh);
            what += FeelTexts::format("feel_items", zh, {num(static_cast<int64_t>(items))});
        }
        if (what.empty()) return make("feel_offline_none", FeelTexts::get("feel_offline_none", zh), Tone::Gain);
        return withGains(make("feel_offline", FeelTexts::format("feel_offline", zh, {what}), Tone::Gain), r);
    }
    // A command without a branch above ends here and has no news, even though it ran.
    return std::nullopt;
}
