/*
 * Runs the settings panel: it binds its fields, hooks up its buttons and redraws itself from the
 * stored switches and the current language. A click never changes the look directly; it runs a
 * SettingCommand and then calls render(), which reads the state back. Showing the panel also goes
 * through render(), by way of the OpenUI callback set in onWire().
 */
#include "core/panels/SetttingUI.h"

#include "commands/CommandExecutor.h"
#include "commands/SettingCommand.h"
#include "core/MyAudioController.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"

namespace {
void playButton() {
    if (MyAudioController* audio = MyAudioController::Instance()) audio->PlayButton();
}

// Exactly 1 means on. Another value, say 2, reads as off, so the next click sends 1.
bool stored(const char* key) {
    return Host::store().getInt(key, 0) == 1;
}
}  // namespace

void SetttingUI::awake() {
    bind();
}

void SetttingUI::onBind() {
    myI18N = &MyI18N::Instance();
    MyI18N::parseTable(kTable, cnDict, enDict);
}

void SetttingUI::start() {
    wire();
    // Hidden until the menu opens it; a panel already asked to show stays.
    if (!openUi || !openUi->isShow) gameObject().setActive(false);
}

// Meant to run once per panel: listeners added twice would make one click flip a switch and flip
// it back.
void SetttingUI::onWire() {
    openUi = gameObject().getComponent<OpenUI>();
    if (openUi) openUi->onStartShow = [this] { render(); };
    panel1_musicButton->addListener([this] { onMusicButton(); });
    panel1_audioButton->addListener([this] { onSoundButton(); });
    langButtonCn->addListener([this] { onChineseButton(); });
    langButtonEn->addListener([this] { onEnglishButton(); });
}

// Wiring here as well lets the panel be opened before its start() has run, with the render
// callback in place before the fade begins.
void SetttingUI::open() {
    wire();
    if (openUi) openUi->Show_alpha();
}

// An unknown key comes back as the text itself, so a gap in the table shows up as the key on
// screen.
std::string SetttingUI::text(const std::string& key) const {
    const MyI18N::Dict& dict = MyI18N::Instance().isChinese() ? cnDict : enDict;
    auto it = dict.find(key);
    return it == dict.end() ? key : it->second;
}

void SetttingUI::paintSwitch(Button* button, GameObject* openPicture, bool on) {
    // Any button other than the music one is taken for the sound switch, so a third switch would
    // need its own case here.
    Image* img = button == panel1_musicButton ? musicImage_ : audioImage_;
    img->color = on ? colorOpen : colorClose;
    openPicture->setActive(on);
}

void SetttingUI::render() {
    bind();
    up_title->text = text("setting");
    panel1_musicLabel->text = text("music");
    panel1_audioLabel->text = text("sound");
    paintSwitch(panel1_musicButton, panel1_musicButton_open, stored(kMusicKey));
    paintSwitch(panel1_audioButton, panel1_audioButton_open, stored(kSoundKey));
    // Languages other than English highlight the Chinese button.
    const bool english = MyI18N::Instance().curLanguage == LanguageType::English;
    enImage_->color = english ? colorSelect : colorNormal;
    cnImage_->color = english ? colorNormal : colorSelect;
}

void SetttingUI::onMusicButton() {
    playButton();
    // The command gets the opposite of the stored value, and render() then shows what the store
    // holds.
    CommandExecutor::run(SettingCommand(SettingCommand::Setting::Music, stored(kMusicKey) ? 0 : 1));
    render();
}

void SetttingUI::onSoundButton() {
    // The click sounds before the switch changes: switching sound on is silent, switching it off clicks.
    playButton();
    CommandExecutor::run(SettingCommand(SettingCommand::Setting::Sound, stored(kSoundKey) ? 0 : 1));
    render();
}

void SetttingUI::onChineseButton() {
    CommandExecutor::run(SettingCommand(SettingCommand::Setting::Language, static_cast<int32_t>(LanguageType::Chinese)));
    // Redraws at once so that title, labels and button colours follow the new language while the
    // panel stays open.
    render();
}

void SetttingUI::onEnglishButton() {
    CommandExecutor::run(SettingCommand(SettingCommand::Setting::Language, static_cast<int32_t>(LanguageType::English)));
    render();
}
