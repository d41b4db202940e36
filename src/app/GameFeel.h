#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "commands/CommandExecutor.h"
#include "crew/FloatingTextSink.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"

class DataManager;
class GameObject;

// How the game answers the player: it listens to what happened and shows it, changing nothing.
//   - every command that ran: its result toast (CommandNews), its cue, and the gains it brought flying to
//     the resource bar;
//   - a supply box bought: the box shakes and opens over its reward list (BoxOpening);
//   - a screenshot saved (KeyCommands::screenshotSaved): a toast naming the file;
//   - the record failing to save and being saved again: a toast each;
//   - a machine's pay-out: its floating text larger and in the currency's colour, and the gain flying
//     from above the worker to its counter (the wallet's events outside a command);
//   - a crew member levelling up: a flash with "Lv N" over them and the level-up cue;
//   - a raid: the alarm and the banner when raiders board (with the crew knocked out), the banner gone
//     and a toast with the outcome when the raid ends.
// It sits between the rules and the floating texts (a FloatingTextSink passing every text on to the one
// it replaced) to know where a pay-out's text stands.
class GameFeel : public ComponentBase<GameFeel>, public SingleInstance<GameFeel>, public FloatingTextSink {
  public:
    GameFeel() = default;
    // A copy starts afresh: it listens and watches on its own.
    GameFeel(const GameFeel& other)
        : ComponentBase<GameFeel>(other), SingleInstance<GameFeel>(other), FloatingTextSink() {}
    GameFeel& operator=(const GameFeel&) = delete;
    ~GameFeel() override;

    void awake() override;
    void lateUpdate() override;
    void show(const FloatingText& text) override;

    // The raid as the banner last showed it.
    int32_t knockedOut() const { return knockedOut_; }

  private:
    void onCommand(const Command& command, const CommandResult& result);
    void onGain(int currency, int32_t before, int32_t after);
    void watchSaving();
    void watchRaid();
    void watchLevels();
    void listenToWallet();

    CommandExecutor::ListenerId listener_ = 0;
    bool listening_ = false;
    FloatingTextSink* inner_ = nullptr;
    bool installed_ = false;
    // The last floating text shown and its frame: a pay-out's text comes just before its gain.
    struct Pending {
        Hero* hero = nullptr;
        GameObject* text = nullptr;
        long long frame = -1;
        bool styled = false;
    } pending_;
    const DataManager* wallet_ = nullptr;
    double lastGainCue_ = -1;
    bool savingSeen_ = false, wasUnsaved_ = false;
    bool raidSeen_ = false, raid_ = false;
    int32_t beaten_ = 0;
    int32_t knockedOut_ = 0;
    std::set<std::string> down_;  // the crew members knocked out in this raid
    // Each crew member's level as last seen, by place in the crew list.
    struct Seen {
        std::string name;
        int32_t level = 0;
    };
    std::vector<Seen> levels_;
};
