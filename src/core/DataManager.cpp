/*
 * Keeps the game record in memory, loads it from the key-value store, writes it back, and changes
 * its gold, diamonds and iron. A stored text passes through deciphering, a UTF-8 check and JSON
 * parsing; if that fails, saving is either blocked through damagedRecord_ or the old text waits in
 * pendingUnreadable_ while a new game starts. Wallet methods change the record at once but only
 * mark it dirty, and frameEnd does the storing. A failed write sets unsaved_, which drives the
 * timed retry and the last attempt in saveBeforeQuit. The wallet methods use saveDataPo without a
 * null check; loadData sets it on every path.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "core/DataUtils.h"
#include "core/LanguageType.h"
#include "core/MyI18N.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DataDirectory.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace {
// Balances stop at the 32-bit limits rather than wrap around.
int32_t saturate(int64_t v) {
    // The callers add in 64 bits first, so an overflow is still visible here: 2147483600 + 100
    // arrives as 2147483700 and leaves as 2147483647.
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Both balances are taken around the clamped change, so at a limit their difference can be smaller
// than the amount. For a payment the amount is positive while the balance falls.
void traceWallet(const char* event, int32_t amount, int32_t before, int32_t after) {
    if (Trace::on()) Trace::emit(event, {{"amount", amount}, {"before", before}, {"after", after}});
}
}  // namespace

// The data directory is read once, at construction; without an installed host the backups get an
// empty path.
DataManager::DataManager() : backups_(Host::installed() ? Host::device().dataDir : std::string()) {}

DataManager::~DataManager() {}

// False leaves the reason in `why`, worded so that loadData can log it as it stands. Whether the
// record belongs to this device is not judged here: loadData compares the identifier afterwards.
bool DataManager::readStored(const std::string& deviceId, SaveDataPo& out, std::string& json,
                             std::string& why) {
    auto& store = Host::store();
    const std::string key = kSaveKey;
    if (!store.hasKey(key)) {
        why = "no stored record";
        return false;
    }
    const std::string text = store.getString(key);
    if (text.empty()) {
        why = "the stored record is empty";
        return false;
    }
    std::string reason;
    if (!SaveCipher::decipher(text, deviceId, json, &reason)) {
        why = "the stored record " + reason;
        return false;
    }
    if (!SaveJson::isValidUtf8(json)) {
        why = "the stored record is not UTF-8 text";
        return false;
    }
    // Parsing starts from default values, so nothing the caller's record held before mixes with
    // what is read.
    out = SaveDataPo();
    if (!SaveJson::read(json, out, &reason)) {
        why = "the stored record is not a readable record: " + reason;
        return false;
    }
    return true;
}

// Ends in one of three states: the stored record in use, a new game that may be saved, or a new
// game in memory only. The last comes with damagedRecord_ set, which makes saveData refuse, and is
// chosen when the store could not read its data or when a readable backup exists.
void DataManager::loadData() {
    lastLoadProblem_.clear();
    damagedRecord_.clear();
    pendingUnreadable_.clear();
    // Zero stands for nothing loaded, so reportUnsavedRecords then mentions any leftover record
    // with a save time above zero.
    loadedSaveTime_ = 0;
    loadedAt_ = DataUtils::getNowSecond();
    auto& store = Host::store();
    const std::string& deviceId = Host::device().deviceId;
    // Cleared before the reads below, so that readDamaged() answers for them and not for an
    // earlier read.
    store.clearReadDamage();
    // An empty text counts as no record: it starts a new game with no problem noted and no copy to
    // keep.
    const bool stored = store.hasKey(SAVEKEY) && !store.getString(SAVEKEY).empty();
    if (store.readDamaged()) {
        // The store could not read its own record: not a missing record, so never a new game.
        damagedRecord_ = lastLoadProblem_ = "its record cannot be read: a damaged page";
        Log::error("loadData: " + damagedRecord_);
        // The game still needs a record to run on, even though this one will not be written.
        resetSaveInfo();
        return;
    }
    if (stored) {
        auto record = std::make_shared<SaveDataPo>();
        std::string json, why;
        if (readStored(deviceId, *record, json, why)) {
            if (record->deviceUniqueIdentifier == deviceId) {
                saveDataPo = std::move(record);
                // Must be set before reportUnsavedRecords, which measures the leftover files
                // against it.
                loadedSaveTime_ = saveDataPo->save_lastTime;
                reportOverLimits();
                reportUnsavedRecords();
                return;
            }
            // Another device's record: a new game, as for a first start, but keep the old text.
            lastLoadProblem_ = "the stored record belongs to another device";
            Log::notice("loadData: " + lastLoadProblem_ + "; starting a new game (old text kept under " +
                        kUnreadableKey + " at the first save)");
        } else if (hasReadableBackup()) {
            // A backup can bring the game back: a new game over the record would hide that.
            damagedRecord_ = lastLoadProblem_ = why;
            Log::error("loadData: " + why + "; a backup can bring the record back");
            resetSaveInfo();
            return;
        } else {
            lastLoadProblem_ = why;
            Log::error("loadData: " + why + "; starting a new game (old text kept under " + kUnreadableKey +
                       " at the first save)");
        }
        // Held in memory only: the store keeps the old record under its own key until the first
        // save, which copies this text aside before replacing it.
        pendingUnreadable_ = store.getString(SAVEKEY);
    }
    resetSaveInfo();
    reportUnsavedRecords();
}

// The fields are padded with zeros, so names sort by time: 04:05:06 gives -040506. The number is
// added from n = 2 on, as in -040506-2.json.
std::string DataManager::unsavedName(const DateTime& at, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s-%04d%02d%02d-%02d%02d%02d", kUnsavedPrefix, at.year, at.month, at.day,
                  at.hour, at.minute, at.second);
    return std::string(buf) + (n > 1 ? "-" + std::to_string(n) : "") + ".json";
}

// Errors go to `ec` instead of being thrown, so a directory that is absent or cannot be read gives
// an empty list.
std::vector<std::string> DataManager::unsavedRecords(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test comes before the suffix test because size() - 5 would wrap around for a
        // shorter name.
        if (name.rfind(kUnsavedPrefix, 0) == 0 && name.size() > 5 &&
            name.compare(name.size() - 5, 5, ".json") == 0 && it->is_regular_file(ec))
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Only logs: the files stay where they are, and one that cannot be opened or parsed is passed
// over.
void DataManager::reportUnsavedRecords() const {
    if (!Host::installed() || Host::device().dataDir.empty()) return;
    for (const std::string& path : unsavedRecords(Host::device().dataDir)) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        std::string text;
        char buf[65536];
        // Reading stops once 64 MiB (67108864 bytes) are held, so an oversized file cannot take up
        // unlimited memory.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() < (64u << 20);)
            text.append(buf, n);
        std::fclose(f);
        SaveDataPo rec;
        // Only a record that holds more than the one loaded is worth a word: after its import, or once
        // play has gone past it, it says nothing new.
        if (!SaveJson::read(text, rec) || rec.save_lastTime <= loadedSaveTime_) continue;
        // The save time is in seconds and is widened before the step to milliseconds: 200000000 s
        // becomes 200000000000 ms, far past 32 bits.
        Log::notice("loadData: an unsaved record of an earlier run (" +
                    DataUtils::date2020().plusMillis(int64_t{rec.save_lastTime} * 1000).format() + ", gold " +
                    std::to_string(rec.money) + ", crew " + std::to_string(rec.heroPoList.size()) +
                    ") is in " + path + "; starboat save import " + path + " puts it back");
    }
}

// Nothing is trimmed here, and a list exactly at its limit passes without a message.
void DataManager::reportOverLimits() const {
    const auto& r = *saveDataPo;
    const struct {
        const char* what;
        std::size_t count, limit;
    } lists[] = {
        {"crew", r.heroPoList.size(), kMaxCrew},
        {"machine", r.buildPoList.size(), kMaxMachines},
        {"item", r.bagItemPoList.size(), kMaxItems},
        {"achievement", r.AchiPoList.size(), kMaxAchievements},
    };
    for (const auto& l : lists)
        if (l.count > l.limit)
            Log::error("loadData: the record holds " + std::to_string(l.count) + " " + l.what +
                       " entries; the first " + std::to_string(l.limit) +
                       " are used, the rest stay in the record untouched");
}

// When the key is taken by another text, the suffixes .1, .2 and so on are tried. A key that
// already holds this same text counts as kept, so loading the same unreadable record in a later
// run adds no second copy.
bool DataManager::keepUnreadableCopy() {
    auto& store = Host::store();
    std::string key = kUnreadableKey;
    // Never overwrite an earlier copy that holds something else.
    for (int n = 1; store.hasKey(key) && store.getString(key) != pendingUnreadable_; ++n)
        key = std::string(kUnreadableKey) + "." + std::to_string(n);
    if (!store.hasKey(key) && !store.setString(key, pendingUnreadable_)) return false;
    // Cleared only once the text is in the store; after a failed copy it stays, and the next save
    // tries again.
    pendingUnreadable_.clear();
    return true;
}

void DataManager::noteSaveFailure(KeyValueStore::WriteFailure failure, const std::string& text) {
    // Not dirty any more: the next change (a save point) or the timed retry tries again, rather than
    // every frame hammering a full disk.
    dirty_ = false;
    // Compared before the fields below are overwritten: a repeated failure of the same kind is
    // logged once, not at every retry.
    if (!unsaved_ || failure != failure_)
        Log::error("saveData: the record was not stored (" + text +
                   "); it is kept in memory and saved again at the next save point");
    unsaved_ = true;
    failure_ = failure;
    failureText_ = text;
    if (Trace::on()) Trace::emit("saveData", {{"ok", false}, {"reason", text}});
}

// Also false without a host or a data directory, and loadData then goes on to a new game.
bool DataManager::hasReadableBackup() const {
    if (!Host::installed() || Host::device().dataDir.empty()) return false;
    for (const auto& e : SaveBackups::list(Host::device().dataDir, Host::device().deviceId, 0))
        if (e.readable) return true;
    return false;
}

// A write failure goes through noteSaveFailure before false is returned; a refusal over a damaged
// record does not, so it starts no retries.
bool DataManager::saveData() {
    // Nothing is ever written over a damaged record.
    if (!damagedRecord_.empty()) return false;
    // Nothing is written once the record is handed over. Clearing both flags keeps frameEnd from
    // trying again and lets saveBeforeQuit return at once.
    if (handedOver_) {
        dirty_ = unsaved_ = false;
        return true;
    }
    auto& rec = *saveDataPo;
    // Counts attempts, not successes. The time below is likewise taken before the write, so a
    // failed attempt restarts the wait for the retry.
    ++saveCount_;
    lastTry_ = Host::clock().realtimeSinceStartup();
    // One reading of the date for the record's stamp and for its backups.
    const DateTime now = Host::clock().localNow();
    // Both stamps must be in the record before it is turned into JSON; the identifier is what
    // loadData checks, and it is also handed to the cipher.
    rec.save_lastTime = DataUtils::date2Second(now);
    rec.deviceUniqueIdentifier = Host::device().deviceId;
    SaveJson::writeTo(rec, jsonBuffer_, jsonCache_);
    auto& store = Host::store();
    // Deferring is ruled out when backups are kept, since they need the finished text now, and
    // when an old text is pending, since only the other branch copies it aside.
    const bool later = store.textsMadeOnRead() && !backups_.keeps() && pendingUnreadable_.empty();
    if (later) {
        // A store only this process reads (a run in memory) enciphers the record when it is read: the
        // text it gives is the one stored here, made once per read rather than once per save.
        auto json = std::make_shared<const std::string>(jsonBuffer_);
        // The function may run long after this call, when jsonBuffer_ already holds a newer save,
        // so it owns copies of the text and the identifier.
        std::string device = rec.deviceUniqueIdentifier;
        if (!store.setStringMadeLater(SAVEKEY, [json, device] {
                std::string hex;
                SaveCipher::encipher(*json, device, hex);  // padded DES-CBC never fails
                return hex;
            })) {
            noteSaveFailure(store.lastWriteFailure(), KeyValueStore::describe(store.lastWriteFailure()));
            return false;
        }
    } else {
        if (!SaveCipher::encipher(jsonBuffer_, rec.deviceUniqueIdentifier, hexBuffer_)) {
            noteSaveFailure(KeyValueStore::WriteFailure::Other, "the record could not be enciphered");
            return false;
        }
        // The unreadable old text is copied first: it is never overwritten before it is kept.
        if ((!pendingUnreadable_.empty() && !keepUnreadableCopy()) || !store.setString(SAVEKEY, hexBuffer_)) {
            // The test stops at the first write that fails, so the reason belongs to that one, and
            // a failed copy leaves the stored record as it was.
            noteSaveFailure(store.lastWriteFailure(), KeyValueStore::describe(store.lastWriteFailure()));
            return false;
        }
    }
    // Tested before the flag is cleared, so only a save that follows a failed one is announced.
    if (unsaved_) Log::notice("saveData: the record is stored again");
    dirty_ = false;
    unsaved_ = false;
    failure_ = KeyValueStore::WriteFailure::None;
    failureText_.clear();
    if (Trace::on()) Trace::emit("saveData", {{"ok", true}, {"bytes", jsonBuffer_.size()}});
    // Backed up only after the store has accepted the same text. In the deferred case hexBuffer_
    // does not hold this save.
    if (!later) backups_.keep(hexBuffer_, now);
    return true;
}

// noteSaveFailure clears dirty_, so unsaved_ is what brings a failed save back here, kRetrySeconds
// or more after the last attempt.
void DataManager::retrySaveIfDue() {
    if (unsaved_ && saveDataPo && Host::clock().realtimeSinceStartup() - lastTry_ >= kRetrySeconds)
        saveData();
}

// True when the record was stored or nothing needed storing. False even when the record reached a
// file of its own, because the store still lacks it; `message` then says where it went.
bool DataManager::saveBeforeQuit(std::string& message) {
    if (!damagedRecord_.empty()) return true;  // nothing is written over a damaged record, nor beside it
    if ((!unsaved_ && !dirty_) || !saveDataPo) return true;
    // Remembered now because a successful saveData clears the flag.
    const bool wasUnsaved = unsaved_;
    if (saveData()) {
        if (wasUnsaved) Log::notice("saveData: the record was stored on leaving");
        return true;
    }
    message = "the last save failed (" + failureText_ + ")";
    const std::string& dir = Host::device().dataDir;
    if (dir.empty()) {
        message += "; the progress since the last good save is lost";
        Log::error("saveData: " + message);
        return false;
    }
    // A data directory deleted under the game is made again: the record is never lost for want of it.
    std::string why;
    DataDirectory::ensure(dir, nullptr);
    const DateTime at = Host::clock().localNow();
    // Plain JSON, not enciphered: reportUnsavedRecords parses such files directly at a later
    // start.
    const std::string text = SaveJson::write(*saveDataPo) + "\n";
    std::string path;
    bool written = false;
    // A name of its own: an earlier run's unsaved record is never overwritten.
    for (int n = 1; n <= 1000 && !written; ++n) {
        path = dir + "/" + unsavedName(at, n);
        written = AtomicFile::writeNew(path, text, why);
        std::error_code ec;
        // If no file of that name exists, the name was not the obstacle and another number would
        // fail too. A name already taken moves on to the next n.
        if (!written && !std::filesystem::exists(path, ec)) break;
    }
    if (written) {
        lastUnsavedPath_ = path;
        message +=
            "; the record was written to " + path + " (starboat save import " + path + " puts it back)";
    } else {
        message += "; writing it to " + path + " failed too: " + why;
    }
    Log::error("saveData: " + message);
    return false;
}

// True means a save was attempted, not that it succeeded; frameEnd relies on this to avoid a
// second attempt in the same frame.
bool DataManager::flushIfDirty() {
    if (!dirty_ || !saveDataPo) return false;
    saveData();
    return true;
}

// However many changes a frame made, they are stored together here; a frame without changes gives
// the retry its turn.
void DataManager::frameEnd() {
    if (!flushIfDirty()) retrySaveIfDue();
}

// Changes memory only and does not mark the record dirty, so the store keeps what it had until
// something else leads to a save.
void DataManager::resetSaveInfo() {
    const auto& names = DataUtils::nameKeyList();
    const int32_t idx = Host::random().range(0, static_cast<int32_t>(names.size()));
    const std::string& word = names[static_cast<std::size_t>(idx)];

    auto rec = std::make_shared<SaveDataPo>();
    // at() throws for an unknown word, so each entry of nameKeyList needs its translation in
    // nameMap.
    rec->playerName =
        MyI18N::Instance().curLanguage == LanguageType::Chinese ? DataUtils::nameMap().at(word) : word;
    rec->playerId = Host::device().deviceId;
    rec->money = 1000;
    rec->boatMaxFloor = 2;

    // The positions are world coordinates, not relative to the floor, so moving a starting machine
    // to another floor index needs a new position as well.
    auto crystal = std::make_shared<BuildPo>();
    crystal->machineType = 0;
    crystal->floor = 1;
    crystal->level = 1;
    crystal->position = {-103.30056f, -152.4f, 13.630946f};
    auto bed = std::make_shared<BuildPo>();
    bed->machineType = 2;
    bed->floor = 1;
    bed->level = 1;
    bed->position = {-89.88232f, -152.4f, 11.787356f};
    rec->buildPoList = {crystal, bed};

    auto hero = std::make_shared<HeroPo>();
    hero->materialDefIdx = 2;
    hero->exp = 100;
    hero->curBa = 107;
    hero->curBb = 102;
    rec->heroPoList = {hero};

    // Swapped in only when complete. References into the previous record may be invalid from here
    // on.
    saveDataPo = std::move(rec);
}

// ---------------------------------------------------------------- wallet

void DataManager::AddMoney(int32_t amount) {
    // Listeners get the old and new balance, not the amount, and run after the record has changed:
    // 2147483000 plus 1000 reports 2147483000 and 2147483647.
    const int32_t old = saveDataPo->money;
    saveDataPo->money = saturate(static_cast<int64_t>(old) + amount);
    traceWallet("AddMoney", amount, old, saveDataPo->money);
    if (addMoneyAction.hasListeners()) addMoneyAction.invoke(old, saveDataPo->money);
    markDirty();
}

void DataManager::AddDiamond(int32_t amount) {
    const int32_t old = saveDataPo->diamond;
    saveDataPo->diamond = saturate(static_cast<int64_t>(old) + amount);
    traceWallet("AddDiamond", amount, old, saveDataPo->diamond);
    if (addDiamondAction.hasListeners()) addDiamondAction.invoke(old, saveDataPo->diamond);
    markDirty();
}

void DataManager::AddIron(int32_t amount) {
    const int32_t old = saveDataPo->iron;
    saveDataPo->iron = saturate(static_cast<int64_t>(old) + amount);
    traceWallet("AddIron", amount, old, saveDataPo->iron);
    if (addIronAction.hasListeners()) addIronAction.invoke(old, saveDataPo->iron);
    markDirty();
}

namespace {
// Changes the record's field in place through the reference. An exact balance is enough (500 of
// 500 leaves 0), and a refusal changes nothing and raises no event. Marking the record dirty is
// left to the caller, so Cost can do it once for three payments.
bool payOne(int32_t& balance, int32_t amount, const Event<int32_t, int32_t>& event, const char* name) {
    if (balance < amount) return false;
    const int32_t old = balance;
    balance = saturate(static_cast<int64_t>(old) - amount);
    traceWallet(name, amount, old, balance);
    if (event.hasListeners()) event.invoke(old, balance);
    return true;
}
}  // namespace

bool DataManager::CostMoney(int32_t amount) {
    if (!payOne(saveDataPo->money, amount, costMoneyAction, "CostMoney")) return false;
    // Reached only after a payment, so a refused one causes no save.
    markDirty();
    return true;
}

bool DataManager::CostDiamond(int32_t amount) {
    if (!payOne(saveDataPo->diamond, amount, costDiamondAction, "CostDiamond")) return false;
    markDirty();
    return true;
}

bool DataManager::CostIron(int32_t amount) {
    if (!payOne(saveDataPo->iron, amount, costIronAction, "CostIron")) return false;
    markDirty();
    return true;
}

// All or nothing: every balance is checked before the first is touched. With 800 gold and 10 iron,
// a price of 500 gold and 20 iron fails at the iron check and the gold stays 800. An amount of
// zero or less is neither checked nor paid.
bool DataManager::Cost(int32_t gold, int32_t diamond, int32_t iron) {
    auto& r = *saveDataPo;
    if (gold > 0 && r.money < gold) return false;
    if (diamond > 0 && r.diamond < diamond) return false;
    if (iron > 0 && r.iron < iron) return false;
    if (Trace::on()) Trace::emit("Cost", {{"gold", gold}, {"diamond", diamond}, {"iron", iron}});
    // The results can be ignored because the checks above have passed. Each event fires before the
    // next currency is taken, so a gold listener still sees the old diamond and iron balances.
    if (gold > 0) payOne(r.money, gold, costMoneyAction, "CostMoney");
    if (diamond > 0) payOne(r.diamond, diamond, costDiamondAction, "CostDiamond");
    if (iron > 0) payOne(r.iron, iron, costIronAction, "CostIron");
    markDirty();
    return true;
}

// Both balances are changed before the single startingGiftAction fires, so its listeners see the
// whole gift: 1000 gold and 0 diamonds become 3000 and 300. addMoneyAction and addDiamondAction
// stay silent, although the trace uses the same event names as AddMoney and AddDiamond.
void DataManager::AddMoneyAndDiamond() {
    auto& r = *saveDataPo;
    const int32_t oldMoney = r.money, oldDiamond = r.diamond;
    r.money = saturate(static_cast<int64_t>(r.money) + 2000);
    r.diamond = saturate(static_cast<int64_t>(r.diamond) + 300);
    traceWallet("AddMoney", 2000, oldMoney, r.money);
    traceWallet("AddDiamond", 300, oldDiamond, r.diamond);
    if (startingGiftAction.hasListeners()) startingGiftAction.invoke();
    markDirty();
}
