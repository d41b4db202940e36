#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "history/HistoryRecorder.h"
#include "platform/SingleInstance.h"

class Boat;
class Command;
class DataManager;
class Hero;
class RandomEventAI;
struct CommandResult;

// Records the running game into its history (HistoryRecorder), window or headless: the wallet's gains
// outside commands by the machine kind paying (PaySource), every command's wallet change by the
// command's source or spending kind (an offline collection is one entry, at its collection), each game
// second the crew's activities and the raids' turns. Its tables come from Host::tables().
class ShipHistory : public SingleInstance<ShipHistory> {
  public:
    ShipHistory();
    ~ShipHistory();
    ShipHistory(const ShipHistory&) = delete;
    ShipHistory& operator=(const ShipHistory&) = delete;

    // Starts listening once the record is loaded.
    void attach(DataManager& data, Boat& boat, RandomEventAI& arrivals);
    // Once a frame: a new game second counts the crew and the raids; a new minute closes the open one.
    void frame();
    // The run ends: the open minute is written as it stands.
    void flush();

    HistoryRecorder& recorder() { return recorder_; }
    const HistoryRecorder& recorder() const { return recorder_; }
    // Game seconds since 2020 of the last counted second.
    int64_t now() const { return nowKey_; }

  private:
    void onCommand(const Command& command, const CommandResult& result);
    void onGain(int currency, int32_t before, int32_t after);
    void onCost(int currency, int32_t before, int32_t after);
    void second(int64_t seconds);
    void noteWallet();

    HistoryRecorder recorder_;
    DataManager* data_ = nullptr;
    Boat* boat_ = nullptr;
    RandomEventAI* arrivals_ = nullptr;
    int listener_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    double startClock_ = 0;
    int64_t startKey_ = 0;
    int64_t lastSecond_ = 0;
    int64_t nowKey_ = 0;
    bool raiding_ = false;
    int32_t repelled_ = 0, total_ = 0;
    std::vector<const Hero*> knockedOut_;
};
