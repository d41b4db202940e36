#pragma once
#include <cstdint>
#include <string>

#include "commands/Command.h"

// A change of a stored setting (the settings panel's switches): music on or off (the music follows at
// once), sound effects on or off, or the language. `value` is the new value: 1 on, 0 off; for the
// language the LanguageType's value. Settings live in the settings store ("music", "sound",
// "LanguageType"), never in the save record.
class SettingCommand : public Command {
  public:
    enum class Setting { Music, Sound, Language };
    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kSoundKey = "sound";

    SettingCommand(Setting setting, int32_t value) : setting_(setting), value_(value) {}
    // "music", "sound", "language"; and back (false for another word).
    static const char* settingName(Setting setting);
    static bool settingFromName(const std::string& name, Setting& setting);

    const char* name() const override { return "setting"; }
    nlohmann::ordered_json args() const override { return {{"setting", settingName(setting_)}, {"value", value_}}; }
    CommandCheck query() const override { return CommandCheck::yes(); }

  protected:
    CommandResult execute() override;

  private:
    Setting setting_;
    int32_t value_;
};
