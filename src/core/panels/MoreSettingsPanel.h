#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Image;
class Label;
class OpenUI;

// The settings page a desktop player expects, reached from the settings panel's "More" button (the
// settings panel itself stays as it is): music and sound volume, fullscreen, frame rate, UI scale, the
// first-play hints, the menu keys, desktop notifications, the data folder with a button that opens it,
// export and import of the save, the version and Quit. Everything it sets is kept in the settings store
// (PlayerSettings, MenuKeys), never in the save record. What only the program can do (the window, the
// file manager, the save commands, quitting) it asks for through the actions below, which the program
// sets; unset, the button does nothing but the page still works.
//
// The panel's children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 the left
// page "page" (0 musicVolumeLabel, 1 musicDownButton, 2 musicBar with its fill musicBar_fill, 3
// musicUpButton, 4 musicValue, 5 soundVolumeLabel, 6 soundDownButton, 7 soundBar with soundBar_fill, 8
// soundUpButton, 9 soundValue, 10 fullscreenLabel, 11 fullscreenButton, 12 frameRateLabel, 13 fps60Button,
// 14 fps30Button, 15 fpsSaverButton, 16 uiScaleLabel, 17 scale100Button, 18 scale125Button, 19
// scale150Button, 20 hintsLabel, 21 hintsButton); 2 the right page "page2" (0 menuKeysLabel, 1
// menuKeysButton, 2 notifyLabel, 3 notifyButton, 4 dataLabel, 5 openFolderButton, 6 dataPathText, 7
// exportButton, 8 importButton, 9 aboutText, 10 quitButton); 3 statusText, the last action's outcome.
// Every button has its caption as child 0; a switch says ON or OFF in its caption and turns green when on,
// a choice of a row is blue when chosen.
class MoreSettingsPanel : public ComponentBase<MoreSettingsPanel>,
                          public SingleInstance<MoreSettingsPanel>,
                          public BoundPanel<MoreSettingsPanel> {
  public:
    using BoundPanel::BoundPanel;

    struct Actions {
        std::function<bool()> fullscreen;         // whether the window is fullscreen now
        std::function<void()> toggleFullscreen;
        std::function<bool(std::string& error)> openDataFolder;
        // Writes the record as JSON; the file's path, or false with the reason.
        std::function<bool(std::string& pathOrError)> exportSave;
        // Replaces the stored record with the file's; false with the reason.
        std::function<bool(std::string& error)> importSave;
        std::function<void()> quit;               // the normal quit, with its final save
        std::function<void()> frameRateChanged;   // the window runner's pacing follows the store
        std::function<void()> uiScaleChanged;
    };
    // The file "Import save" reads, in the data folder.
    static constexpr const char* kImportFile = "save-import.json";

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    Label* musicVolumeLabel = nullptr;
    Button* musicDownButton = nullptr;
    Image* musicBar_fill = nullptr;
    Button* musicUpButton = nullptr;
    Label* musicValue = nullptr;
    Label* soundVolumeLabel = nullptr;
    Button* soundDownButton = nullptr;
    Image* soundBar_fill = nullptr;
    Button* soundUpButton = nullptr;
    Label* soundValue = nullptr;
    Label* fullscreenLabel = nullptr;
    Button* fullscreenButton = nullptr;
    Label* frameRateLabel = nullptr;
    Button* fps60Button = nullptr;
    Button* fps30Button = nullptr;
    Button* fpsSaverButton = nullptr;
    Label* uiScaleLabel = nullptr;
    Button* scale100Button = nullptr;
    Button* scale125Button = nullptr;
    Button* scale150Button = nullptr;
    Label* hintsLabel = nullptr;
    Button* hintsButton = nullptr;
    Label* menuKeysLabel = nullptr;
    Button* menuKeysButton = nullptr;
    Label* notifyLabel = nullptr;
    Button* notifyButton = nullptr;
    Label* dataLabel = nullptr;
    Button* openFolderButton = nullptr;
    Label* openFolderButton_text = nullptr;
    Label* dataPathText = nullptr;
    Button* exportButton = nullptr;
    Label* exportButton_text = nullptr;
    Button* importButton = nullptr;
    Label* importButton_text = nullptr;
    Label* aboutText = nullptr;
    Button* quitButton = nullptr;
    Label* quitButton_text = nullptr;
    Label* statusText = nullptr;
    OpenUI* openUi = nullptr;

    Actions actions;
    std::string version;     // the About line's version
    std::string dataFolder;  // the data folder's path as shown

    MoreSettingsPanel() = default;
    MoreSettingsPanel(const MoreSettingsPanel& other);
    ~MoreSettingsPanel() override;

    void awake() override;
    void start() override;

    void open();
    void render();

    // The settings panel's way here: its "More" button, put at the left of its title bar (a child of
    // its own after the panel's own children, which stay as they are).
    static void addOpenButton(GameObject& settings);

    void changeMusicVolume(int step);
    void changeSoundVolume(int step);
    void onFullscreen();
    void onFrameRate(int choice);
    void onUiScale(int percent);
    void onHints();
    void onMenuKeys();
    void onNotify();
    void onOpenFolder();
    void onExport();
    void onImport();
    void onQuit();

  private:
    friend class MoreSettingsPanelLayout;
    void onBind() override;
    void onWire() override;
    struct Look {
        Button* button;
        Image* image;
        Label* caption;
    };
    void paintSwitch(const Look& l, bool on);
    void paintChoice(const Look& l, bool chosen);
    void say(const std::string& text);

    void captionMoreButton();

    Label* moreCaption_ = nullptr;  // the settings panel's "More" button's caption
    // Shared with the language listener so it falls silent once the page is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Look fullscreen_{}, hints_{}, menuKeys_{}, notify_{};
    Look fps_[3]{}, scale_[3]{};
};
