// The settings panel: the stored music and sound switches, the click that sounds before the switch
// changes, and the language buttons re-rendering the panel at once and other panels on their next render.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "Welcome.h"
#include "app/UiAssembly.h"
#include "core/panels/SetttingUI.h"
#include "platform/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
// The tests follow one order: build() assembles the interface and fills `ui`, openPanel() taps the
// panel into view, and the small helpers read colours, pictures and texts back from the live
// widgets. Colours are compared with the panel's own fields and switches with the fixture's store,
// so a tap is checked both on screen and in what it leaves behind.
class SettingsPanelTest : public UiFixture {
  protected:
    // `chineseDevice` decides the language of the first render: with true the panel comes up in
    // Chinese. The panel's instance is read after one stepped frame, so `ui` must not be used
    // before this has run.
    void build(bool chineseDevice) {
        installHost(kDevice, chineseDevice);
        load();
        skipWelcome();
        UiAssembly::build(*world, *canvasRoot);
        step(kFrame);
        ui = SetttingUI::instance;
        ASSERT_NE(ui, nullptr);
    }

    // The 0.6 s give the panel time to finish showing before a test looks at it or taps inside it;
    // the tests wait as long after closing it.
    void openPanel() {
        ASSERT_TRUE(tap("settingButton"));
        step(0.6);
    }

    Color imageColor(const std::string& path) { return component<Image>(path)->color; }
    // The button's name goes into the path twice: "panel1_musicButton" leads to
    // SetttingUI/panel1/panel1_musicButton/panel1_musicButton_open.
    bool openPictureShown(const std::string& button) {
        return canvas->findPath("SetttingUI/panel1/" + button + "/" + button + "_open")->activeSelf();
    }
    std::string text(const std::string& path) { return component<Label>(path)->text; }

    // Borrowed from the panel's static instance and null until build() sets it.
    SetttingUI* ui = nullptr;
};

TEST_F(SettingsPanelTest, FreshInstallShowsBothSwitchesOffAndClosesSilently) {
    build(true);
    EXPECT_FALSE(ui->gameObject().activeSelf());
    openPanel();
    EXPECT_TRUE(ui->gameObject().activeSelf());
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_musicButton"), ui->colorClose);
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_audioButton"), ui->colorClose);
    EXPECT_FALSE(openPictureShown("panel1_musicButton"));
    EXPECT_FALSE(openPictureShown("panel1_audioButton"));
    EXPECT_EQ(text("SetttingUI/up_title"), "设置");
    EXPECT_EQ(text("SetttingUI/panel1/panel1_musicLabel"), "音乐");
    EXPECT_EQ(text("SetttingUI/panel1/panel1_audioLabel"), "声音");
    EXPECT_EQ(imageColor("SetttingUI/langButtonCn"), ui->colorSelect);
    EXPECT_EQ(imageColor("SetttingUI/langButtonEn"), ui->colorNormal);

    ASSERT_TRUE(tap("SetttingUI/up/CloseButton"));
    step(0.6);
    EXPECT_FALSE(ui->gameObject().activeSelf());
    // With no stored sound switch the close button makes no click. Both keys must still be missing
    // afterwards: showing the panel reads a missing switch as off and does not write that default
    // back.
    EXPECT_TRUE(device.played().empty());
    EXPECT_FALSE(store.hasKey("music"));
    EXPECT_FALSE(store.hasKey("sound"));
}

TEST_F(SettingsPanelTest, MusicButtonStoresItsSwitchAndMutesThePlayingTrack) {
    build(false);
    ASSERT_FALSE(audio->musicClips.empty());
    AudioSource& music = device.musicSource();
    music.clip = audio->musicClips.begin()->second;
    music.loop = true;
    music.play();
    // The track starts muted, so the volume of 1 after the first tap has to come from the button.
    music.setVolume(0);
    openPanel();

    ASSERT_TRUE(tap("SetttingUI/panel1/panel1_musicButton"));
    // The default of -1 tells a missing key from a stored 0, which matters most when the switch is
    // turned off again below.
    EXPECT_EQ(store.getInt("music", -1), 1);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_musicButton"), ui->colorOpen);
    EXPECT_TRUE(openPictureShown("panel1_musicButton"));

    ASSERT_TRUE(tap("SetttingUI/panel1/panel1_musicButton"));
    EXPECT_EQ(store.getInt("music", -1), 0);
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_musicButton"), ui->colorClose);
    EXPECT_FALSE(openPictureShown("panel1_musicButton"));
    // The sound switch is untouched.
    EXPECT_FALSE(store.hasKey("sound"));
}

// Whether a tap clicks depends on the sound switch as it stood before that tap. Turning sound on
// therefore leaves the count at 0, the music button brings it to 1, and turning sound off still
// clicks and brings it to 2.
TEST_F(SettingsPanelTest, SwitchingSoundOnIsSilentAndSwitchingItOffClicks) {
    build(false);
    openPanel();
    ASSERT_TRUE(tap("SetttingUI/panel1/panel1_audioButton"));
    EXPECT_EQ(store.getInt("sound", -1), 1);
    EXPECT_EQ(clicksPlayed(), 0);
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_audioButton"), ui->colorOpen);
    EXPECT_TRUE(openPictureShown("panel1_audioButton"));

    // With sound on, the music button clicks.
    ASSERT_TRUE(tap("SetttingUI/panel1/panel1_musicButton"));
    EXPECT_EQ(clicksPlayed(), 1);

    ASSERT_TRUE(tap("SetttingUI/panel1/panel1_audioButton"));
    EXPECT_EQ(store.getInt("sound", -1), 0);
    EXPECT_EQ(clicksPlayed(), 2);
    EXPECT_FALSE(openPictureShown("panel1_audioButton"));

    // And the panel closes silently again.
    ASSERT_TRUE(tap("SetttingUI/up/CloseButton"));
    EXPECT_EQ(clicksPlayed(), 2);
}

// Only 1 means on. A stored 7 shows as off, and the tap then stores 1 as for any switch that is
// off. The sound switch, stored as 1 at the same moment, proves that the panel did read the store.
TEST_F(SettingsPanelTest, AStoredValueOtherThanOneCountsAsOff) {
    build(false);
    store.setInt("music", 7);
    store.setInt("sound", 1);
    openPanel();
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_musicButton"), ui->colorClose);
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_audioButton"), ui->colorOpen);
    ASSERT_TRUE(tap("SetttingUI/panel1/panel1_musicButton"));
    EXPECT_EQ(store.getInt("music", -1), 1);
}

// The first showing is in English with sound off. Both are then changed behind the hidden panel's
// back, without its buttons, so the second showing is right only if it reads the switch and the
// language afresh.
TEST_F(SettingsPanelTest, RendersEachTimeItStartsToShow) {
    build(false);
    openPanel();
    ASSERT_TRUE(tap("SetttingUI/up/CloseButton"));
    step(0.6);
    store.setInt("sound", 1);  // changed while the panel is hidden
    MyI18N::Instance().change(LanguageType::Chinese);
    openPanel();
    EXPECT_EQ(imageColor("SetttingUI/panel1/panel1_audioButton"), ui->colorOpen);
    EXPECT_EQ(text("SetttingUI/up_title"), "设置");
}

TEST_F(SettingsPanelTest, LanguageButtonsRenderThePanelAtOnceAndOthersNext) {
    build(true);
    // The message box has to be shown once in Chinese first; otherwise it would have no old texts
    // to keep when the language changes.
    MsgBoxUI::newTip().setContent("x").show();
    step(0.6);
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_titleText->text, "温馨提示");
    MsgBoxUI::instance->openUI->Hide_alpha();
    step(0.6);

    openPanel();
    ASSERT_TRUE(tap("SetttingUI/langButtonEn"));
    EXPECT_EQ(MyI18N::Instance().curLanguage, LanguageType::English);
    // English is stored as 0 and Chinese as 1, so the default of -1 cannot pass for either.
    EXPECT_EQ(store.getInt("LanguageType", -1), 0);
    EXPECT_EQ(text("SetttingUI/up_title"), "Setting");
    EXPECT_EQ(text("SetttingUI/panel1/panel1_musicLabel"), "Music");
    EXPECT_EQ(text("SetttingUI/panel1/panel1_audioLabel"), "Sound");
    EXPECT_EQ(imageColor("SetttingUI/langButtonEn"), ui->colorSelect);
    EXPECT_EQ(imageColor("SetttingUI/langButtonCn"), ui->colorNormal);
    // The message box still shows its old texts until it is next asked for.
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_titleText->text, "温馨提示");
    // The new title is expected straight after show(), before any frame is stepped.
    MsgBoxUI::newTip().setContent("y").show();
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_titleText->text, "Tips");
    step(0.6);
    MsgBoxUI::instance->openUI->Hide_alpha();
    step(0.6);

    ASSERT_TRUE(tap("SetttingUI/langButtonCn"));
    EXPECT_EQ(store.getInt("LanguageType", -1), 1);
    EXPECT_EQ(text("SetttingUI/up_title"), "设置");
    EXPECT_EQ(imageColor("SetttingUI/langButtonCn"), ui->colorSelect);
}
}  // namespace
