/*
 * Applies one player setting and maps settings to their words through an array indexed by the
 * enumerator, so both must keep the same order. Music is switched at once and stored, sound is
 * only stored here, and language goes to the translation singleton.
 */
#include "commands/SettingCommand.h"

#include "core/LanguageType.h"
#include "core/MyAudioController.h"
#include "core/MyI18N.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"

namespace {
constexpr const char* kNames[] = {"music", "sound", "language"};
}  // namespace

const char* SettingCommand::settingName(Setting setting) {
    return kNames[static_cast<int>(setting)];
}

bool SettingCommand::settingFromName(const std::string& name, Setting& setting) {
    for (int k = 0; k < 3; ++k)
        if (name == kNames[k]) {
            setting = static_cast<Setting>(k);
            return true;
        }
    return false;
}

CommandResult SettingCommand::execute() {
    switch (setting_) {
        case Setting::Music:
            // Without an audio controller the switch is skipped, but the choice is still stored
            // below.
            if (MyAudioController* audio = MyAudioController::Instance()) {
                if (value_ == 1)
                    audio->OpenMusic();
                else
                    audio->CloseMusic();
            }
            // Only 1 means on; any other value, 2 for example, closes the music and is stored as
            // 0.
            Host::store().setInt(kMusicKey, value_ == 1 ? 1 : 0);
            break;
        case Setting::Sound:
            Host::store().setInt(kSoundKey, value_ == 1 ? 1 : 0);
            break;
        case Setting::Language:
            MyI18N::Instance().change(static_cast<LanguageType>(value_));
            break;
    }
    return CommandResult::done();
}
