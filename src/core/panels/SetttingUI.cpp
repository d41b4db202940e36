/*
 * Runs the settings panel: it binds the widgets, paints them from the stored switches and the
 * current language, and turns clicks into setting commands. Both start and open go through wire,
 * and wire and render go through bind, so either may come first. Showing the panel triggers render
 * by way of onStartShow. A click handler runs its command and then renders, so the look follows
 * the stored value and not a copy kept in the panel.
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

// A switch counts as on for the value 1 alone; an absent key reads as 0 and so is off.
bool stored(const char* key) {
    return Host::store().getInt(key, 0) == 1;
}
}  // namespace

void SetttingUI::awake() {
    bind();
}

void SetttingUI::bind() {
    if (bound_) return;
    bound_ = true;
    myI18N = &MyI18N::Instance();
    // Each path is a chain of child indexes from the panel's root, so {1, 3, 1} is the page's
    // fourth child and then its second. The layout must keep this order.
    PanelBinder b(gameObject(), "SetttingUI");
    up_title = &b.label({0, 0}, "up_title");
    up_closeButton = &b.button({0, 1}, "up_closeButton", "CloseButton");
    panel1 = &b.object({1}, "panel1");
    panel1_musicLabel = &b.label({1, 0}, "panel1_musicLabel");
    panel1_musicButton = &b.button({1, 1}, "panel1_musicButton");
    musicImage_ = &b.image({1, 1}, "panel1_musicButton");
    panel1_musicButton_close = &b.object({1, 1, 0}, "panel1_musicButton_close");
    panel1_musicButton_open = &b.object({1, 1, 1}, "panel1_musicButton_open");
    panel1_audioLabel = &b.label({1, 2}, "panel1_audioLabel");
    panel1_audioButton = &b.button({1, 3}, "panel1_audioButton");
    audioImage_ = &b.image({1, 3}, "panel1_audioButton");
    panel1_audioButton_close = &b.object({1, 3, 0}, "panel1_audioButton_close");
    panel1_audioButton_open = &b.object({1, 3, 1}, "panel1_audioButton_open");
    langButtonCn = &b.button({3}, "langButtonCn");
    cnImage_ = &b.image({3}, "langButtonCn");
    langButtonEn = &b.button({4}, "langButtonEn");
    enImage_ = &b.image({4}, "langButtonEn");
    binder_ = std::move(b);
    MyI18N::parseTable(kTable, cnDict, enDict);
}

void SetttingUI::start() {
    // Has to come first because it sets openUi, which the test below reads.
    wire();
    // Hidden until the menu opens it; a panel already asked to show stays.
    if (!openUi || !openUi->isShow) gameObject().setActive(false);
}

void SetttingUI::wire() {
    // Without this guard, start after open would add each listener twice, and one click would
    // switch music on and off again.
    if (wired_) return;
    wired_ = true;
    bind();
    openUi = gameObject().getComponent<OpenUI>();
    if (openUi) openUi->onStartShow = [this] { render(); };
    panel1_musicButton->addListener([this] { onMusicButton(); });
    panel1_audioButton->addListener([this] { onSoundButton(); });
    langButtonCn->addListener([this] { onChineseButton(); });
    langButtonEn->addListener([this] { onEnglishButton(); });
}

void SetttingUI::open() {
    // The render callback has to be in place before the show begins, even when open comes ahead of
    // start.
    wire();
    if (openUi) openUi->Show_alpha();
}

std::string SetttingUI::text(const std::string& key) const {
    const MyI18N::Dict& dict = MyI18N::Instance().isChinese() ? cnDict : enDict;
    auto it = dict.find(key);
    // A key missing from the table is shown as it stands.
    return it == dict.end() ? key : it->second;
}

void SetttingUI::paintSwitch(Button* button, GameObject* openPicture, bool on) {
    Image* img = button == panel1_musicButton ? musicImage_ : audioImage_;
    img->color = on ? colorOpen : colorClose;
    // The closed picture is left as it is: the open one lies over it, so showing or hiding that
    // one is enough.
    openPicture->setActive(on);
}

void SetttingUI::render() {
    bind();
    up_title->text = text("setting");
    panel1_musicLabel->text = text("music");
    panel1_audioLabel->text = text("sound");
    paintSwitch(panel1_musicButton, panel1_musicButton_open, stored(kMusicKey));
    paintSwitch(panel1_audioButton, panel1_audioButton_open, stored(kSoundKey));
    const bool english = MyI18N::Instance().curLanguage == LanguageType::English;
    enImage_->color = english ? colorSelect : colorNormal;
    cnImage_->color = english ? colorNormal : colorSelect;
}

void SetttingUI::onMusicButton() {
    playButton();
    // The new value is the opposite of the stored one: 1 gives 0, and 0 or an absent key gives 1.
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
    render();
}

void SetttingUI::onEnglishButton() {
    CommandExecutor::run(SettingCommand(SettingCommand::Setting::Language, static_cast<int32_t>(LanguageType::English)));
    render();
}
