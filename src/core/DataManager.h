#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/SaveDataPo.h"
#include "platform/Event.h"

// Owns the one save record of the run, loads and saves it, and is the wallet.
class DataManager {
  public:
    static DataManager* instance;
    static constexpr const char* kSaveKey = "pelvorin";
    // Where an unreadable or foreign save text is kept before a new game overwrites it.
    static constexpr const char* kUnreadableKey = "pelvorin.unreadable";

    const std::string SAVEKEY = kSaveKey;
    std::shared_ptr<SaveDataPo> saveDataPo;

    // Wallet change events, each with the balance before and after.
    Event<int32_t, int32_t> addMoneyAction, costMoneyAction;
    Event<int32_t, int32_t> addDiamondAction, costDiamondAction;
    Event<int32_t, int32_t> addIronAction, costIronAction;

    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    void loadData();
    // Writes the whole record now. Game code marks the record dirty instead; see markDirty.
    void saveData();
    void resetSaveInfo();

    // A change worth keeping: the record is written once, at the end of the frame (flushIfDirty, called
    // by the main loop's frame-end hook) and at quit, however many changes the frame made.
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Writes the record if a change since the last write is waiting; true when it wrote.
    bool flushIfDirty();

    void AddMoney(int32_t amount);
    void AddDiamond(int32_t amount);
    void AddIron(int32_t amount);
    bool CostMoney(int32_t amount);
    bool CostDiamond(int32_t amount);
    bool CostIron(int32_t amount);
    bool Cost(int32_t gold, int32_t diamond, int32_t iron);
    void AddMoneyAndDiamond();

    // Why the last loadData started a new game ("" when the stored record was loaded or none existed).
    const std::string& lastLoadProblem() const { return lastLoadProblem_; }
    // Forgets a pending copy of an unreadable text (the store was erased on purpose).
    void dropPendingUnreadable() { pendingUnreadable_.clear(); }
    // The record's save time as the last loadData found it (0 for a new game): how long the player was
    // away, even after this run has saved.
    int32_t loadedSaveTime() const { return loadedSaveTime_; }
    // When that load happened (seconds since 2020): the end of the time away.
    int32_t loadedAt() const { return loadedAt_; }
    // Number of saves since construction; tests use it to check "saves once".
    int saveCount() const { return saveCount_; }

    // Reads the stored text into a record without touching the game: for `save export` and tools.
    // False with a reason when there is none or it cannot be read.
    static bool readStored(const std::string& deviceId, SaveDataPo& out, std::string& json, std::string& why);

  private:
    void keepUnreadableCopy();
    std::string pendingUnreadable_;
    std::string lastLoadProblem_;
    int saveCount_ = 0;
    int32_t loadedSaveTime_ = 0;
    int32_t loadedAt_ = 0;
    bool dirty_ = false;
    std::string jsonBuffer_;
};
