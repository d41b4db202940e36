#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveBackups.h"
#include "core/SaveDataPo.h"
#include "core/SaveJson.h"
#include "platform/Event.h"
#include "platform/KeyValueStore.h"
#include "platform/SingleInstance.h"

// Owns the one save record of the run, loads and saves it, and is the wallet.
//
// A save that fails (a full disk, a store locked by another program, a store that rejects the write)
// never stops play and never loses the record: it stays in memory, marked unsaved, and is written again
// at the next save point and on its own every kRetrySeconds until a save succeeds. Leaving with an unsaved
// record tries once more and, failing that, writes the record as JSON beside the store, under a name of
// its own that carries the date (unsavedName), so a later failing run never overwrites an earlier one's.
class DataManager : public SingleInstance<DataManager> {
  public:
    static constexpr const char* kSaveKey = "pelvorin";
    // Where an unreadable or foreign save text is kept before a new game overwrites it.
    static constexpr const char* kUnreadableKey = "pelvorin.unreadable";

    // A record still unsaved after this long since the last try is tried again without a save point.
    static constexpr double kRetrySeconds = 3;
    // The last resort when leaving with an unsaved record: the record as JSON, in the data directory,
    // named kUnsavedPrefix-yyyyMMdd-HHmmss.json (-2, -3, ... when a run of the same second left one).
    static constexpr const char* kUnsavedPrefix = "pelvorin-unsaved";
    static std::string unsavedName(const DateTime& at, int n);
    // The unsaved records in `dataDir`, oldest name first (the undated name of older versions included).
    static std::vector<std::string> unsavedRecords(const std::string& dataDir);

    // How many entries of each list of a stored record are brought to life, well above anything play
    // reaches. Entries past a limit stay in the record untouched (and are saved again as they are); the
    // load logs one line per list that has them.
    static constexpr std::size_t kMaxCrew = 200;
    static constexpr std::size_t kMaxMachines = 2000;
    static constexpr std::size_t kMaxItems = 10000;
    static constexpr std::size_t kMaxAchievements = 1000;

    const std::string SAVEKEY = kSaveKey;
    std::shared_ptr<SaveDataPo> saveDataPo;

    // Wallet change events, each with the balance before and after.
    Event<int32_t, int32_t> addMoneyAction, costMoneyAction;
    Event<int32_t, int32_t> addDiamondAction, costDiamondAction;
    Event<int32_t, int32_t> addIronAction, costIronAction;
    // Raised by AddMoneyAndDiamond, which raises none of the events above (the achievement counting
    // listens to it as to the add events).
    Event<> startingGiftAction;

    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    void loadData();
    // True when the record reached the store.
    bool saveData();
    void resetSaveInfo();

    // Whether the last save failed, so the stored record lags behind the one in memory.
    bool unsaved() const { return unsaved_; }
    // Why the last save failed (None while saved), and the same in a few English words.
    KeyValueStore::WriteFailure saveFailure() const { return failure_; }
    const std::string& saveFailureText() const { return failureText_; }
    // Once a frame: saves again when the record is unsaved and kRetrySeconds have passed since the last try.
    void retrySaveIfDue();

    // A change worth keeping: the record is written once, at the end of the frame (flushIfDirty, called
    // by the main loop's frame-end hook) and at quit, however many changes the frame made.
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Writes the record if a change since the last write is waiting; true when it wrote (or tried).
    bool flushIfDirty();
    // The main loop's frame end: the frame's changes are written, or a due retry of an unsaved record.
    void frameEnd();
    // Before the program ends: the last changes are written, with a last try when unsaved. True when the
    // record is stored; otherwise the record is written to a new unsaved record file when possible
    // (lastUnsavedPath()) and `message` says what happened.
    bool saveBeforeQuit(std::string& message);
    // The stored record was replaced from outside while the game runs (an import from the settings page):
    // the record in memory is no longer the player's, so from now on nothing writes it over the new one.
    void handOver() { handedOver_ = true; }
    bool handedOver() const { return handedOver_; }
    // Where saveBeforeQuit wrote the record ("" when it did not).
    const std::string& lastUnsavedPath() const { return lastUnsavedPath_; }

    void AddMoney(int32_t amount);
    void AddDiamond(int32_t amount);
    void AddIron(int32_t amount);
    bool CostMoney(int32_t amount);
    bool CostDiamond(int32_t amount);
    bool CostIron(int32_t amount);
    bool Cost(int32_t gold, int32_t diamond, int32_t iron);
    void AddMoneyAndDiamond();

    // Why the stored record is damaged beyond a new game ("" when it is not): it cannot be read while a
    // readable backup exists, or the store failed to read it at all. The game must not go on (the
    // program stops and names the restore), and no save is written over it.
    const std::string& damagedRecord() const { return damagedRecord_; }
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
    bool keepUnreadableCopy();
    bool hasReadableBackup() const;
    // Says, once at load, which unsaved records of earlier runs hold more than the loaded record.
    void reportUnsavedRecords() const;
    void reportOverLimits() const;
    void noteSaveFailure(KeyValueStore::WriteFailure failure, const std::string& text);
    std::string pendingUnreadable_;
    std::string lastLoadProblem_;
    std::string damagedRecord_;
    int saveCount_ = 0;
    bool dirty_ = false;
    int32_t loadedSaveTime_ = 0;
    int32_t loadedAt_ = 0;
    // The last save's texts, kept so the next save reuses their room; the JSON of the long lists that
    // did not change since is copied from the cache.
    std::string jsonBuffer_;
    std::string hexBuffer_;
    SaveJson::Cache jsonCache_;
    bool unsaved_ = false;
    bool handedOver_ = false;
    KeyValueStore::WriteFailure failure_ = KeyValueStore::WriteFailure::None;
    std::string failureText_;
    std::string lastUnsavedPath_;
    double lastTry_ = 0;
    SaveBackups backups_;
};
