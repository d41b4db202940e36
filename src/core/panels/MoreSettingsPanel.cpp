/*
 * Shows and changes the player's further settings: volumes, display, hints, keys, notifications
 * and the save data. Values live in the host's key-value store; a handler writes there, passes the
 * change on to whoever must react, and calls render(), which reads everything back. Work outside
 * the panel goes through the callbacks in `actions`, which may be empty, so they are tested before
 * each call. A second, longer-lived link is the caption of the button that leads here: it sits on
 * the settings panel and follows the language through a listener guarded by alive_.
 */
#include "core/panels/MoreSettingsPanel.h"

#include <filesystem>

#include "core/MyAudioController.h"
#include "core/MyI18N.h"
#include "core/PlayerSettings.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"
#include "ui/MenuKeys.h"
#include "ui/MsgBoxUI.h"
#include "ui/GuideCard.h"
#include "ui/OpenUI.h"
#include "ui/UiSkin.h"

namespace {
constexpr Color kOn = UiSkin::kGreen;
constexpr Color kOff = UiSkin::kGrey;
constexpr Color kChosen = UiSkin::kBlue;
constexpr Color kNotChosen{0.17f, 0.22f, 0.34f, 1.0f};
// Stored choices in button order, cast to PlayerSettings::FrameRate when saved; render() captions
// them 60 fps, 30 fps and saver.
constexpr int kRates[3] = {0, 1, 2};
// Interface scale in percent, in button order.
constexpr int kScales[3] = {100, 125, 150};

std::string t(const char* key) {
    return MyI18N::Lang(key);
}
}  // namespace

// Carries over only the actions, version and data folder. Widget pointers and alive_ are left to
// their own initial values: with a shared alive_, destroying one panel would silence the language
// listener of the other.
MoreSettingsPanel::MoreSettingsPanel(const MoreSettingsPanel& other)
    : ComponentBase<MoreSettingsPanel>(other),
      SingleInstance<MoreSettingsPanel>(other),
      BoundPanel<MoreSettingsPanel>(other),
      actions(other.actions),
      version(other.version),
      dataFolder(other.dataFolder) {}

// The language listener is not removed from MyI18N, so it can be called after this panel is gone.
// Clearing the flag tells it to leave the panel alone.
MoreSettingsPanel::~MoreSettingsPanel() {
    *alive_ = false;
}

void MoreSettingsPanel::captionMoreButton() {
    if (moreCaption_) moreCaption_->text = t("settings2_more");
}

void MoreSettingsPanel::awake() {
    wire();
}

void MoreSettingsPanel::onBind() {
    openUi = gameObject().getComponent<OpenUI>();
    if (!openUi) Log::error("MoreSettingsPanel: the panel has no show-and-hide behaviour");
}

void MoreSettingsPanel::onWire() {
    musicDownButton->addListener([this] { changeMusicVolume(-1); });
    musicUpButton->addListener([this] { changeMusicVolume(1); });
    soundDownButton->addListener([this] { changeSoundVolume(-1); });
    soundUpButton->addListener([this] { changeSoundVolume(1); });
    fullscreenButton->addListener([this] { onFullscreen(); });
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, as the loop variable no longer exists when the button is
        // pressed.
        fps_[i].button->addListener([this, i] { onFrameRate(kRates[i]); });
        scale_[i].button->addListener([this, i] { onUiScale(kScales[i]); });
    }
    hintsButton->addListener([this] { onHints(); });
    menuKeysButton->addListener([this] { onMenuKeys(); });
    notifyButton->addListener([this] { onNotify(); });
    openFolderButton->addListener([this] { onOpenFolder(); });
    exportButton->addListener([this] { onExport(); });
    importButton->addListener([this] { onImport(); });
    quitButton->addListener([this] { onQuit(); });
}

void MoreSettingsPanel::start() {
    wire();
    // Brings the stored volumes into effect at startup, without waiting for the page to be opened.
    if (Host::installed()) PlayerSettings::applyVolumes(Host::store());
    // The settings panel's way here speaks the current language, and follows it.
    if (!moreCaption_ && UiCanvas::instance) {
        // This label belongs to another panel, so it is searched for by path. If it is not found,
        // the caption is left as it is and no listener is added.
        if (GameObject* cap = UiCanvas::instance->findPath("SetttingUI/moreButton_text")) {
            moreCaption_ = cap->getComponent<Label>();
            captionMoreButton();
            // The listener holds a weak reference: it must not keep the flag alive, and a failed
            // lock means the panel no longer exists.
            std::weak_ptr<bool> alive = alive_;
            MyI18N::Instance().changeAction.add([this, alive] {
                if (auto a = alive.lock(); a && *a) captionMoreButton();
            });
        }
    }
    // Hidden until the settings panel's "More" button opens it; a panel already asked to show stays.
    if (!openUi || !openUi->isShow) gameObject().setActive(false);
}

void MoreSettingsPanel::open() {
    wire();
    // Drops the message of an earlier visit, such as an export result.
    statusText->text = "";
    if (openUi) openUi->Show_alpha();
    render();
}

// Colour and caption change together, so the state can be read without telling the colours apart.
void MoreSettingsPanel::paintSwitch(const Look& l, bool on) {
    l.image->color = on ? kOn : kOff;
    l.caption->text = t(on ? "settings2_on" : "settings2_off");
}

void MoreSettingsPanel::paintChoice(const Look& l, bool chosen) {
    l.image->color = chosen ? kChosen : kNotChosen;
}

void MoreSettingsPanel::render() {
    wire();
    // Without a host there is no store to read, so the page keeps what it last showed.
    if (!Host::installed()) return;
    const KeyValueStore& s = Host::store();
    up_title->text = t("settings2_title");
    musicVolumeLabel->text = t("settings2_musicVolume");
    soundVolumeLabel->text = t("settings2_soundVolume");
    const int32_t music = PlayerSettings::musicVolume(s), sound = PlayerSettings::soundVolume(s);
    musicValue->text = std::to_string(music) + "%";
    soundValue->text = std::to_string(sound) + "%";
    // The bar takes a fraction: a volume of 45 reads "45%" and fills 0.45.
    musicBar_fill->fillAmount = static_cast<float>(music) / 100.0f;
    soundBar_fill->fillAmount = static_cast<float>(sound) / 100.0f;
    // Each step button goes dead at its end of the 0 to 100 range.
    musicDownButton->interactable = music > 0;
    musicUpButton->interactable = music < 100;
    soundDownButton->interactable = sound > 0;
    soundUpButton->interactable = sound < 100;

    fullscreenLabel->text = t("settings2_fullscreen");
    // With no callback to ask, the switch shows off.
    paintSwitch(fullscreen_, actions.fullscreen && actions.fullscreen());
    frameRateLabel->text = t("settings2_frameRate");
    fps_[0].caption->text = t("settings2_fps60");
    fps_[1].caption->text = t("settings2_fps30");
    fps_[2].caption->text = t("settings2_saver");
    const int rate = static_cast<int>(PlayerSettings::frameRate(s));
    // At most one choice lights up; a stored value that matches none leaves all three dark.
    for (int i = 0; i < 3; ++i) paintChoice(fps_[i], rate == kRates[i]);
    uiScaleLabel->text = t("settings2_uiScale");
    const int32_t scale = PlayerSettings::uiScale(s);
    for (int i = 0; i < 3; ++i) {
        scale_[i].caption->text = std::to_string(kScales[i]) + "%";
        paintChoice(scale_[i], scale == kScales[i]);
    }
    hintsLabel->text = t("settings2_hints");
    paintSwitch(hints_, PlayerSettings::hints(s));

    menuKeysLabel->text = t("settings2_menuKeys");
    paintSwitch(menuKeys_, MenuKeys::allOn(s));
    notifyLabel->text = t("settings2_notify");
    paintSwitch(notify_, PlayerSettings::notifications(s));
    dataLabel->text = t("settings2_dataFolder");
    openFolderButton_text->text = t("settings2_open");
    // A long path shows its end, the part that tells folders apart.
    constexpr std::size_t kMaxPath = 44;
    // A path of 60 characters becomes "..." and its last 41, which is 44 again; one of exactly 44
    // is shown whole.
    dataPathText->text = dataFolder.size() <= kMaxPath ? dataFolder : "..." + dataFolder.substr(dataFolder.size() - (kMaxPath - 3));
    exportButton_text->text = t("settings2_export");
    importButton_text->text = t("settings2_import");
    aboutText->text = MyI18N::Lang("settings2_about", version);
    quitButton_text->text = t("settings2_quit");
}

void MoreSettingsPanel::say(const std::string& text) {
    statusText->text = text;
}

void MoreSettingsPanel::changeMusicVolume(int step) {
    KeyValueStore& s = Host::store();
    // `step` is a direction, -1 or 1, scaled by the size of one volume step.
    PlayerSettings::setMusicVolume(s, PlayerSettings::musicVolume(s) + step * PlayerSettings::kVolumeStep);
    // Storing alone changes nothing audible, so the new level is applied as well.
    PlayerSettings::applyVolumes(s);
    render();
}

void MoreSettingsPanel::changeSoundVolume(int step) {
    KeyValueStore& s = Host::store();
    PlayerSettings::setSoundVolume(s, PlayerSettings::soundVolume(s) + step * PlayerSettings::kVolumeStep);
    PlayerSettings::applyVolumes(s);
    // A click at the new level, so the player hears what was chosen (with sound effects on).
    if (MyAudioController* audio = MyAudioController::Instance()) audio->PlayButton();
    render();
}

void MoreSettingsPanel::onFullscreen() {
    if (actions.toggleFullscreen) actions.toggleFullscreen();
    // Asks the window state again through actions.fullscreen, so the switch shows what really came
    // of the toggle.
    render();
}

void MoreSettingsPanel::onFrameRate(int choice) {
    PlayerSettings::setFrameRate(Host::store(), static_cast<PlayerSettings::FrameRate>(choice));
    // Called after the choice is stored, so a callback that reads the settings finds the new
    // value.
    if (actions.frameRateChanged) actions.frameRateChanged();
    render();
}

void MoreSettingsPanel::onUiScale(int percent) {
    PlayerSettings::setUiScale(Host::store(), percent);
    if (actions.uiScaleChanged) actions.uiScaleChanged();
    render();
}

void MoreSettingsPanel::onHints() {
    KeyValueStore& s = Host::store();
    PlayerSettings::setHints(s, !PlayerSettings::hints(s));
    // A guide card already on screen is told directly; it gets the value read back from the store.
    if (GuideCard* guide = GuideCard::instance) guide->setHints(PlayerSettings::hints(s));
    render();
}

void MoreSettingsPanel::onMenuKeys() {
    KeyValueStore& s = Host::store();
    // One switch stands for the whole set of menu keys: it writes the opposite of allOn() to all
    // of them.
    MenuKeys::setAllOn(s, !MenuKeys::allOn(s));
    render();
}

void MoreSettingsPanel::onNotify() {
    KeyValueStore& s = Host::store();
    PlayerSettings::setNotifications(s, !PlayerSettings::notifications(s));
    render();
}

void MoreSettingsPanel::onOpenFolder() {
    // Preset reason, shown when there is no callback; a callback that fails can replace it with
    // its own.
    std::string error = "no file manager";
    const bool ok = actions.openDataFolder && actions.openDataFolder(error);
    say(ok ? t("settings2_opened") : MyI18N::Lang("settings2_openFailed", error));
}

void MoreSettingsPanel::onExport() {
    // One string serves both outcomes: the callback's text goes into the success message or into
    // the failure message.
    std::string result = "not available";
    const bool ok = actions.exportSave && actions.exportSave(result);
    say(MyI18N::Lang(ok ? "settings2_exported" : "settings2_exportFailed", result));
}

void MoreSettingsPanel::onImport() {
    // Checked first, so the player is not asked to confirm an import that cannot run.
    if (!actions.importSave) {
        say(MyI18N::Lang("settings2_importFailed", std::string("not available")));
        return;
    }
    std::error_code ec;
    // The error-code form does not throw: a folder that cannot be read ends in the same "missing"
    // message as an absent file. A directory of that name is turned down too.
    if (!std::filesystem::is_regular_file(Host::device().dataDir + "/" + kImportFile, ec)) {
        say(MyI18N::Lang("settings2_importMissing", std::string(kImportFile)));
        return;
    }
    // Nothing is imported until the player agrees; show() puts up the question and the work waits
    // in the yes action.
    MsgBoxUI::newComfirm()
        .setContent(MyI18N::Lang("settings2_importAsk", std::string(kImportFile)))
        .setYesAction([this] {
            std::string error;
            // Only a failure is reported here; after a successful import this page writes no
            // status.
            if (!actions.importSave(error)) say(MyI18N::Lang("settings2_importFailed", error));
        })
        .show();
}

void MoreSettingsPanel::onQuit() {
    if (actions.quit) actions.quit();
}

// Static, because the button is placed on the settings panel and not on this page.
void MoreSettingsPanel::addOpenButton(GameObject& settings) {
    // At the left end of the title bar, clear of the centred title and the close button on the right.
    GameObject& more = UiSkin::button(settings, "moreButton", {0, 1}, {16, -12}, {120, 48}, UiSkin::kBlue, "", 22);
    more.child(0)->getComponent<Label>()->shrinkToFit = true;
    more.getComponent<UIButton>()->button.addListener([] {
        // The page is looked up at the moment of the tap, so it may be built after the button;
        // with no page the tap does nothing.
        if (MoreSettingsPanel* page = MoreSettingsPanel::instance) page->open();
    });
}
