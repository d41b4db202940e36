#pragma once
#include <cstdint>
#include <optional>
#include <string>

class Command;
struct CommandResult;

// What a finished command tells the player: the text of its result toast in the current language, the
// tone of its cue and what it brought in. Read from the command and its result only (the result's values
// and the wallet's net change), after the run, so nothing here changes the game. Refused commands and
// commands with nothing to tell (placing starts, refreshing candidates, settings) have no news: the
// panel's own tip answers a refusal.
struct CommandNews {
    enum class Tone { Success, Failure, Purchase, Gain, LevelUp };

    std::string key;  // the text's key in the feedback table (feel_research_ok, ...)
    std::string text;
    Tone tone = Tone::Success;
    // False when the panel's own tip already says it all (an advert's reward): no toast, the rest stays.
    bool toast = true;
    // What the command brought in and that flies to the resource bar (never a price paid).
    int64_t gold = 0, diamond = 0, iron = 0;

    static std::optional<CommandNews> of(const Command& command, const CommandResult& result);
    // The short yield of a machine kind at a level ("9 gold, 1 diamonds a job"), "" for kinds without one.
    static std::string yield(int32_t machineType, int32_t level, bool chinese);
    // "+5 gold, +1 diamonds" for the positive amounts; "" when none is.
    static std::string gains(int64_t gold, int64_t diamond, int64_t iron, bool chinese);
    static const char* toneName(Tone tone);
};
