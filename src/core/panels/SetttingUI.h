#pragma once
#include <string>

#include "commands/SettingCommand.h"
#include "core/MyI18N.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "ui/BoundPanel.h"

class Button;
class GameObject;
class Image;
class Label;
class OpenUI;

// The settings panel: music and sound effects on or off (kept in the store under "music" and "sound",
// absent meaning off) and the language. It carries a small text table of its own and renders each time it
// starts to show, and at once after every click.
//
// The panel's children, in order: 0 the title bar (up_title, close button at up/CloseButton); 1 the settings
// page (music label, music button, sound label, sound button, each button with its "closed" picture as child
// 0 and its "open" picture as child 1); 2 the language caption; 3 the Chinese button; 4 the English button.
class SetttingUI : public ComponentBase<SetttingUI>,
                   public SingleInstance<SetttingUI>,
                   public BoundPanel<SetttingUI> {
  public:
    using BoundPanel::BoundPanel;

    static constexpr const char* kMusicKey = SettingCommand::kMusicKey;
    static constexpr const char* kSoundKey = SettingCommand::kSoundKey;
    static constexpr const char* kTable =
        "\r\n"
        "setting|设置|Setting\r\n"
        "music|音乐|Music\r\n"
        "sound|声音|Sound\r\n";

    Label* up_title = nullptr;
    Button* up_closeButton = nullptr;
    GameObject* panel1 = nullptr;
    Label* panel1_musicLabel = nullptr;
    Button* panel1_musicButton = nullptr;
    GameObject* panel1_musicButton_close = nullptr;
    GameObject* panel1_musicButton_open = nullptr;
    Label* panel1_audioLabel = nullptr;
    Button* panel1_audioButton = nullptr;
    GameObject* panel1_audioButton_close = nullptr;
    GameObject* panel1_audioButton_open = nullptr;
    OpenUI* openUi = nullptr;
    MyI18N* myI18N = nullptr;
    Button* langButtonCn = nullptr;
    Button* langButtonEn = nullptr;
    Color colorClose{0.36f, 0.40f, 0.50f, 1.0f};
    Color colorOpen{0.18f, 0.72f, 0.45f, 1.0f};
    Color colorSelect{0.16f, 0.55f, 0.96f, 1.0f};
    Color colorNormal{0.17f, 0.22f, 0.34f, 1.0f};
    MyI18N::Dict cnDict, enDict;

    void awake() override;
    void start() override;

    // Fills the texts and the switches' looks from the store and the current language.
    void render();
    // The fade-in show at the screen centre; what the menu's settings button does.
    void open();

    void onMusicButton();
    void onSoundButton();
    void onChineseButton();
    void onEnglishButton();

  private:
    friend class SetttingUILayout;
    void onBind() override;
    void onWire() override;
    std::string text(const std::string& key) const;
    void paintSwitch(Button* button, GameObject* openPicture, bool on);

    Image* musicImage_ = nullptr;
    Image* audioImage_ = nullptr;
    Image* cnImage_ = nullptr;
    Image* enImage_ = nullptr;
};
