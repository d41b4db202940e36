// The second settings page: reached from the settings panel, every setting kept in the settings store
// (never the record) and applied (volumes to the sound sources, the menu keys, the hints and notification
// switches, frame rate and UI scale choices), export and import through the command line's code with the
// replaced record kept, the import handing the running game over, Quit; and the page through the real
// program in both languages, with its screenshots and layout audit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameFixture.h"
#include "PlayScript.h"
#include "RunProgram.h"
#include "Welcome.h"
#include "app/GameSession.h"
#include "app/SaveCommands.h"
#include "app/ScriptDriver.h"
#include "core/DataManager.h"
#include "core/MyAudioController.h"
#include "core/PlayerSettings.h"
#include "core/SaveDataPo.h"
#include "core/SaveJson.h"
#include "core/panels/MoreSettingsPanel.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiCanvas.h"
#include "ui/MenuKeys.h"
#include "ui/OpenUI.h"

namespace fs = std::filesystem;

namespace {
class MoreSettingsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A folder per test: ctest runs them side by side.
        dir = fs::path(::testing::TempDir()) /
              (std::string("sb_more_settings_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Host::mutableDevice().dataDir = dir.string();
        std::string error;
        ASSERT_TRUE(session.build(clock, error)) << error;
        clock.advance(0.02);
        session.step(0.02);
        skipWelcome();
        ASSERT_EQ(play("wait 2\nkey Comma\nwait 0.6\ntap SetttingUI/moreButton\nwait 0.6"), "");
        ASSERT_TRUE(page().openUi->isShow);
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(dir);
    }

    std::string play(const std::string& script) {
        return playScript(session, clock, out, script);
    }
    std::string tap(const std::string& widget) { return play("tap MoreSettingsPanel/" + widget); }
    static MoreSettingsPanel& page() { return *MoreSettingsPanel::instance; }

    fs::path dir;
    GameSession session;
    std::ostringstream out;
};

TEST_F(MoreSettingsTest, VolumesStepWithinTheirRangeAndSetTheSourcesLevels) {
    MyAudioController& audio = *MyAudioController::Instance();
    EXPECT_EQ(page().musicValue->text, "100%");
    EXPECT_FALSE(page().musicUpButton->interactable) << "already at the top";
    for (int i = 0; i < 3; ++i) ASSERT_EQ(tap("musicDownButton"), "");
    EXPECT_EQ(store.getInt(PlayerSettings::kMusicVolumeKey), 70);
    EXPECT_EQ(page().musicValue->text, "70%");
    EXPECT_FLOAT_EQ(page().musicBar_fill->fillAmount, 0.7f);
    EXPECT_FLOAT_EQ(audio.MusicPlayer->level(), 0.7f);
    EXPECT_FLOAT_EQ(audio.SoundPlayer->level(), 1.0f) << "the sound slider is its own";
    // The on/off switches stay what they were: the volume is the level the music is heard at when on.
    EXPECT_EQ(store.getInt("music"), 0);

    for (int i = 0; i < 10; ++i) page().changeSoundVolume(-1);
    EXPECT_EQ(store.getInt(PlayerSettings::kSoundVolumeKey), 0) << "never below 0";
    EXPECT_FALSE(page().soundDownButton->interactable);
    EXPECT_FLOAT_EQ(audio.SoundPlayer->level(), 0.0f);
    ASSERT_EQ(tap("soundUpButton"), "");
    EXPECT_FLOAT_EQ(audio.SoundPlayer->level(), 0.1f);

    // A stored value out of range counts as the default.
    store.setInt(PlayerSettings::kMusicVolumeKey, 250);
    EXPECT_EQ(PlayerSettings::musicVolume(store), 100);
}

TEST_F(MoreSettingsTest, ChoicesAndSwitchesAreKeptInTheSettingsStore) {
    struct Case {
        const char* button;
        const char* key;
        int32_t want;
    } cases[] = {
        {"fps30Button", PlayerSettings::kFrameRateKey, 1},   {"fpsSaverButton", PlayerSettings::kFrameRateKey, 2},
        {"fps60Button", PlayerSettings::kFrameRateKey, 0},   {"scale150Button", PlayerSettings::kUiScaleKey, 150},
        {"scale125Button", PlayerSettings::kUiScaleKey, 125}, {"hintsButton", PlayerSettings::kHintsKey, 0},
        {"hintsButton", PlayerSettings::kHintsKey, 1},        {"menuKeysButton", MenuKeys::kAllKey, 0},
        {"notifyButton", PlayerSettings::kNotificationsKey, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(tap(c.button), "") << c.button;
        EXPECT_EQ(store.getInt(c.key, -1), c.want) << c.button;
    }
    EXPECT_EQ(PlayerSettings::frameSeconds(PlayerSettings::FrameRate::Fps30), 1.0 / 30.0);
    EXPECT_EQ(UiCanvas::instance->findPath("MoreSettingsPanel/notifyButton_text")->getComponent<Label>()->text, "ON");
    // With the menu keys off, comma no longer opens the settings.
    ASSERT_EQ(play("key Escape\nwait 0.6\nkey Escape\nwait 0.6\nkey Comma\nwait 0.6"), "");
    EXPECT_FALSE(UiCanvas::instance->findPath("SetttingUI")->getComponent<OpenUI>()->isShow);
}

TEST_F(MoreSettingsTest, ExportWritesTheStoredRecordAsTheCommandLineDoes) {
    DataManager::instance->saveDataPo->money = 4321;
    ASSERT_EQ(tap("exportButton"), "");
    const std::string said = page().statusText->text;
    ASSERT_EQ(said.rfind("Save exported: ", 0), 0u) << said;
    const std::string path = said.substr(15);
    EXPECT_EQ(fs::path(path).parent_path(), dir);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    SaveDataPo exported;
    ASSERT_TRUE(SaveJson::read(text.str(), exported, nullptr)) << text.str();
    EXPECT_EQ(exported.money, 4321) << "the record as it is now, saved first";
    // Two exports in the same second are two files.
    ASSERT_EQ(tap("exportButton"), "");
    EXPECT_NE(page().statusText->text, said);
}

TEST_F(MoreSettingsTest, ImportReplacesTheStoredRecordKeepsTheOldOneAndEndsTheGame) {
    // Nothing to import yet: the page says where to put it, and nothing happens.
    ASSERT_EQ(tap("importButton"), "");
    EXPECT_NE(page().statusText->text.find(MoreSettingsPanel::kImportFile), std::string::npos);
    EXPECT_FALSE(session.quitAsked());

    SaveDataPo other = *DataManager::instance->saveDataPo;
    other.money = 777777;
    other.deviceUniqueIdentifier = "another-machine";
    std::ofstream(dir / MoreSettingsPanel::kImportFile) << SaveJson::write(other);
    DataManager::instance->saveDataPo->money = 1234;  // this game's latest, not saved yet
    ASSERT_EQ(tap("importButton"), "");
    ASSERT_EQ(play("wait 0.6\ntap MsgBoxUI/tipBox2/tipBox2_okButton\nwait 0.1"), "");
    EXPECT_TRUE(session.quitAsked()) << page().statusText->text;

    SaveDataPo stored;
    std::string json, why;
    ASSERT_TRUE(DataManager::readStored(kDevice, stored, json, why)) << why;
    EXPECT_EQ(stored.money, 777777);
    EXPECT_EQ(stored.deviceUniqueIdentifier, kDevice) << "bound to this device, so the next start plays it";
    ASSERT_TRUE(store.hasKey(SaveCommands::kBeforeImportKey));
    // The game goes on writing nothing over the import, whatever it still gains before it ends.
    DataManager::instance->AddMoney(5);
    std::string message;
    EXPECT_TRUE(DataManager::instance->saveBeforeQuit(message));
    ASSERT_TRUE(DataManager::readStored(kDevice, stored, json, why));
    EXPECT_EQ(stored.money, 777777);
}

TEST_F(MoreSettingsTest, QuitEndsTheRunAndTheScriptWithIt) {
    ASSERT_EQ(play("tap MoreSettingsPanel/quitButton\ntap MoreSettingsPanel/no-such-widget"), "")
        << "the script ends at the quit";
    EXPECT_TRUE(session.quitAsked());
}
}  // namespace

TEST(MoreSettingsScriptTest, ThePageThroughTheRealProgramInBothLanguages) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_more_settings_run";
    const fs::path shots(SB_SCREENSHOT_DIR);
    fs::create_directories(shots);
    struct Lang {
        const char* flag;
        const char* title;
    } langs[] = {{"zh", "更多设置"}, {"en", "More settings"}};
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.flag);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "s.txt") << kCloseWelcome
                                     << "key Comma\nwait 0.6\ntap SetttingUI/moreButton\nwait 0.6\n"
                                        "text MoreSettingsPanel/up_title\n"
                                        "tap MoreSettingsPanel/soundDownButton\ntap MoreSettingsPanel/fps30Button\n"
                                        "audit MoreSettingsPanel\nstate "
                                     << (dir / "state.json").string() << "\nscreenshot "
                                     << (shots / (std::string("more-settings-") + l.flag + ".png")).string()
                                     << "\ntap MoreSettingsPanel/quitButton\n";
        const RunResult r = runCommand(std::string(SB_STARBOAT_EXE) + " --headless --seed 1 --lang " + l.flag +
                                       " --data-dir " + dir.string() + " --device-id more --script " +
                                       (dir / "s.txt").string() + " 2>" + (dir / "err.txt").string());
        std::ifstream err(dir / "err.txt");
        std::stringstream errText;
        errText << err.rdbuf();
        ASSERT_EQ(r.status, 0) << r.out << errText.str();
        EXPECT_EQ(r.out, std::string(l.title) + "\n");
        std::ifstream in(dir / "state.json");
        const nlohmann::json state = nlohmann::json::parse(in);
        EXPECT_TRUE(state["MoreSettingsPanel"]["isShow"].get<bool>());
        EXPECT_EQ(state["MoreSettingsPanel"]["texts"]["MoreSettingsPanel/page/soundValue"], "90%");
    }
    fs::remove_all(dir);
}
