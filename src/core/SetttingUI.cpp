/*
 * Runs a settings panel with two on/off switches, for music and sound, and two language buttons.
 * The widgets are found by their position among the children, once, and the listeners are attached
 * once; both steps can be reached by several paths and guard themselves with a flag. A press
 * changes the key-value store or the current language and then calls render(), which reads that
 * state back and repaints. The panel keeps no copy of the switches, so a change has to be stored
 * before the repaint.
 */
#include "core/SetttingUI.h"

#include "core/MyAudioController.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "ui/OpenUI.h"

SetttingUI* SetttingUI::instance = nullptr;

namespace {
GameObject* childAt(GameObject* parent, int index) {
    return parent ? parent->child(index) : nullptr;
}

Label* labelOf(GameObject* obj) {
    return obj ? obj->getComponent<Label>() : nullptr;
}

// Points into the UIButton component, so the result is usable only while that component lives.
Button* buttonOf(GameObject* obj) {
    auto* ui = obj ? obj->getComponent<UIButton>() : nullptr;
    return ui ? &ui->button : nullptr;
}

Image* imageOf(GameObject* obj) {
    return obj ? obj->getComponent<Image>() : nullptr;
}

void playButton() {
    if (MyAudioController* audio = MyAudioController::Instance()) audio->PlayButton();
}

// A key that was never written reads as 0, so both switches start out off.
bool stored(const char* key) {
    return Host::store().getInt(key, 0) == 1;
}
}  // namespace

SetttingUI::SetttingUI() {
    instance = this;
}

// Only the colours are taken over here. The widget pointers lead to the source panel's children,
// and with them the copy would repaint the other panel.
SetttingUI::SetttingUI(const SetttingUI& other) : ComponentBase<SetttingUI>(other) {
    colorClose = other.colorClose;
    colorOpen = other.colorOpen;
    colorSelect = other.colorSelect;
    colorNormal = other.colorNormal;
    instance = this;
}

// A newer panel may have taken over `instance`: if B is copied from A and A is then destroyed, the
// pointer must stay on B.
SetttingUI::~SetttingUI() {
    if (instance == this) instance = nullptr;
}

void SetttingUI::awake() {
    bind();
}

// The flag is set before the search, so the lookup happens once even if widgets are missing;
// children added or moved later are not picked up.
void SetttingUI::bind() {
    if (bound_) return;
    bound_ = true;
    myI18N = &MyI18N::Instance();
    GameObject& root = gameObject();
    GameObject* up = root.child(0);
    up_title = labelOf(childAt(up, 0));
    up_closeButton = buttonOf(childAt(up, 1));
    panel1 = root.child(1);
    panel1_musicLabel = labelOf(childAt(panel1, 0));
    // The switch's button and its tinted image sit on the same object, with the close and open
    // pictures as its children 0 and 1.
    GameObject* music = childAt(panel1, 1);
    panel1_musicButton = buttonOf(music);
    musicImage_ = imageOf(music);
    panel1_musicButton_close = childAt(music, 0);
    panel1_musicButton_open = childAt(music, 1);
    panel1_audioLabel = labelOf(childAt(panel1, 2));
    GameObject* audio = childAt(panel1, 3);
    panel1_audioButton = buttonOf(audio);
    audioImage_ = imageOf(audio);
    panel1_audioButton_close = childAt(audio, 0);
    panel1_audioButton_open = childAt(audio, 1);
    langButtonCn = buttonOf(root.child(3));
    cnImage_ = imageOf(root.child(3));
    langButtonEn = buttonOf(root.child(4));
    enImage_ = imageOf(root.child(4));
    // A wrong layout is only logged. The pointers stay null and are tested where they are used, so
    // the widgets that were found still work.
    if (!panel1_musicButton || !panel1_audioButton || !langButtonCn || !langButtonEn)
        Log::error("SetttingUI: the panel's widgets are not laid out as expected");
    MyI18N::parseTable(kTable, cnDict, enDict);
}

// wire() has to come first because it sets `openUi`, which the visibility test reads.
void SetttingUI::start() {
    wire();
    // Hidden until the menu opens it; a panel already asked to show stays.
    if (!openUi || !openUi->isShow) gameObject().setActive(false);
}

// Both start() and open() come here. Without the flag each button would get a second listener, and
// one press would flip a switch twice, back to where it was.
void SetttingUI::wire() {
    if (wired_) return;
    wired_ = true;
    bind();
    openUi = gameObject().getComponent<OpenUI>();
    if (openUi) openUi->onStartShow = [this] { render(); };
    if (panel1_musicButton) panel1_musicButton->addListener([this] { onMusicButton(); });
    if (panel1_audioButton) panel1_audioButton->addListener([this] { onSoundButton(); });
    if (langButtonCn) langButtonCn->addListener([this] { onChineseButton(); });
    if (langButtonEn) langButtonEn->addListener([this] { onEnglishButton(); });
}

// May be called before start(), so it wires the panel itself; otherwise `openUi` would still be
// unset.
void SetttingUI::open() {
    wire();
    if (openUi) openUi->Show_alpha();
}

// A key without an entry is shown as it is, which leaves a visible label instead of a blank one.
std::string SetttingUI::text(const std::string& key) const {
    const MyI18N::Dict& dict = MyI18N::Instance().isChinese() ? cnDict : enDict;
    auto it = dict.find(key);
    return it == dict.end() ? key : it->second;
}

void SetttingUI::paintSwitch(Button* button, GameObject* openPicture, bool on) {
    Image* img = button == panel1_musicButton ? musicImage_ : audioImage_;
    if (img) img->color = on ? colorOpen : colorClose;
    if (openPicture) openPicture->setActive(on);
}

void SetttingUI::render() {
    bind();
    if (up_title) up_title->text = text("setting");
    if (panel1_musicLabel) panel1_musicLabel->text = text("music");
    if (panel1_audioLabel) panel1_audioLabel->text = text("sound");
    paintSwitch(panel1_musicButton, panel1_musicButton_open, stored(kMusicKey));
    paintSwitch(panel1_audioButton, panel1_audioButton_open, stored(kSoundKey));
    // Any language other than English highlights the Chinese button.
    const bool english = MyI18N::Instance().curLanguage == LanguageType::English;
    if (enImage_) enImage_->color = english ? colorSelect : colorNormal;
    if (cnImage_) cnImage_->color = english ? colorNormal : colorSelect;
}

// The new value is stored even when there is no audio controller, so the switch still changes.
void SetttingUI::onMusicButton() {
    playButton();
    MyAudioController* audio = MyAudioController::Instance();
    if (stored(kMusicKey)) {
        if (audio) audio->CloseMusic();
        Host::store().setInt(kMusicKey, 0);
    } else {
        if (audio) audio->OpenMusic();
        Host::store().setInt(kMusicKey, 1);
    }
    render();
}

void SetttingUI::onSoundButton() {
    // The click sounds before the switch changes: switching sound on is silent, switching it off clicks.
    playButton();
    Host::store().setInt(kSoundKey, stored(kSoundKey) ? 0 : 1);
    render();
}

// The language changes first, since render() picks its dictionary and highlight from the current
// one.
void SetttingUI::onChineseButton() {
    MyI18N::Instance().change(LanguageType::Chinese);
    render();
}

void SetttingUI::onEnglishButton() {
    MyI18N::Instance().change(LanguageType::English);
    render();
}
