#include "app/Runtime.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "app/OutputGuard.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/SaveBackups.h"
#include "platform/Assets.h"
#include "platform/DataDirectory.h"
#include "platform/DeviceIdentity.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/MemoryTableStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/SqliteTableStore.h"
#include "platform/SystemLanguage.h"
#include "platform/Trace.h"

namespace fs = std::filesystem;

namespace {
// An argument as a shell reads it back.
std::string shellWord(const std::string& s) {
    // Words made only of these characters need no quoting. Others go in single quotes, with each
    // inner quote written as '\'' so that it's becomes 'it'\''s'; an empty word becomes ''.
    if (!s.empty() &&
        s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+:,=@") ==
            std::string::npos)
        return s;
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool present(const std::string& path) {
    // The link itself is looked at, not its target, so a dangling link counts as present and its
    // name is not taken for free.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}
}  // namespace

bool Runtime::openStore(std::string& why, bool& damaged) {
    auto store = SqliteKeyValueStore::open(storePath_, &why, SqliteKeyValueStore::Mode::ReadWrite, &damaged);
    if (!store) return false;
    // A save into a store whose directory another game has taken since is no save.
    store->setGuard([this](std::string& reason) { return lock_.stillHeld(reason); });
    store_ = std::move(store);
    // The history's tables live in the same file through a connection of their own; trouble there
    // never stands in the game's way.
    std::string tablesWhy;
    tables_ = SqliteTableStore::open(storePath_, tablesWhy);
    if (!tables_) {
        Log::notice("history: " + tablesWhy + "; the history is kept in memory for this run");
        tables_ = std::make_unique<MemoryTableStore>();
    }
    return true;
}

bool Runtime::start(const Options& o, bool simulatedClock, std::string& error) {
    const std::string dir = DataDirectory::resolve(o.dataDir);
    dataDir_ = dir;
    dataDirOption_ = o.dataDir;
    deviceIdOption_ = o.deviceId;
    storePath_ = dir + "/" + kStoreFile;
    std::string why;
    // Reading the record (export, the list of backups) changes nothing and may run beside a game, or in
    // a read-only directory; everything else holds the directory for itself.
    const bool readOnly =
        o.saveCommand == Options::SaveCommand::Export || o.saveCommand == Options::SaveCommand::Backups;
    // SQLite cannot hold a longer name; said in the player's terms before anything is made.
    if (const std::size_t bytes = SqliteKeyValueStore::fullPathBytes(storePath_);
        bytes > SqliteKeyValueStore::kMaxPathBytes) {
        const std::size_t longest = SqliteKeyValueStore::kMaxPathBytes - 1 - std::string(kStoreFile).size();
        error = "cannot use the data directory " + dir + ": its path is too long (" +
                std::to_string(bytes - 1 - std::string(kStoreFile).size()) +
                " bytes; the store needs one of at most " + std::to_string(longest) + ")";
        return false;
    }
    std::error_code ec;
    if (o.memoryStore && o.saveCommand == Options::SaveCommand::None) {
        // Nothing lasts beyond the run: the record and the history are kept in memory, and the data
        // directory is neither made nor held.
        store_ = std::make_unique<MemoryKeyValueStore>();
        tables_ = std::make_unique<MemoryTableStore>();
    } else if (readOnly) {
        // The list of backups reads only the backups: a damaged store never stands in its way.
        if (o.saveCommand == Options::SaveCommand::Backups || !fs::exists(storePath_, ec)) {
            store_ = std::make_unique<MemoryKeyValueStore>();  // nothing stored: the command says so
        } else {
            auto store = SqliteKeyValueStore::open(storePath_, &why, SqliteKeyValueStore::Mode::ReadOnly);
            if (!store) {
                error = "cannot read the store in " + dir + ": " + why;
                return false;
            }
            store_ = std::move(store);
        }
    } else {
        if (!DataDirectory::ensure(dir, &why)) {
            error = why;
            return false;
        }
        switch (lock_.acquire(dir, why)) {
            case DirectoryLock::Result::Held:
                break;
            case DirectoryLock::Result::Busy:
                error = std::string(kBusyMessage) + " (" + dir + ")";
                busy_ = true;
                return false;
            case DirectoryLock::Result::Failed:
                error = "cannot use the data directory " + dir + ": " + why;
                return false;
        }
        Log::openFile(dir + "/" + kLogFile);
        bool damaged = false;
        if (!openStore(why, damaged)) {
            if (!damaged) {
                error = "cannot open the store in " + dir + ": " + why;
                return false;
            }
            // Said in the store's own words, without the line's head.
            const std::string head = "cannot open the preferences store " + storePath_ + ": ";
            damaged_ = true;
            damage_ = why.rfind(head, 0) == 0 ? why.substr(head.size()) : why;
            // Holds nothing until a restore builds the store.
            store_ = std::make_unique<MemoryKeyValueStore>();
        }
    }
    if (!o.assetsDir.empty()) Assets::setDir(o.assetsDir);
    if (o.saveCommand == Options::SaveCommand::None) Log::notice("world data from " + Assets::dir());

    if (simulatedClock) {
        auto sim = std::make_unique<SimulatedClock>();
        simulated_ = sim.get();
        clock_ = std::move(sim);
    } else {
        clock_ = std::make_unique<WallClock>();
    }
    if (!o.now.empty()) clock_->setStartDateTime(*DateTime::parse(o.now));

    seed_ = o.seed ? *o.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    random_ = std::make_unique<Random>(seed_);
    if (!o.seed && o.saveCommand == Options::SaveCommand::None)
        Log::notice("random seed " + std::to_string(seed_) + " (pass --seed to replay this run)");

    DeviceInfo device;
    device.deviceId = DeviceIdentity::resolve(o.deviceId, dir);
    device.systemLanguage = o.lang.empty() ? SystemLanguage::detect() : o.lang;
    device.systemLanguageIsChinese = SystemLanguage::isChinese(device.systemLanguage);
    device.dataDir = dir;

    services_.clock = clock_.get();
    services_.random = random_.get();
    services_.store = store_.get();
    services_.tables = tables_.get();
    services_.device = device;
    Host::install(services_);

    // A damaged store is never a new game: the game stops and names the way back.
    if (o.saveCommand == Options::SaveCommand::None && damaged_) {
        error = damagedMessage(damage_);
        return false;
    }

    HouseAdService::Mode adMode = HouseAdService::Mode::House;
    HouseAdService::parseMode(o.ads, adMode);
    ads_ = std::make_unique<HouseAdService>(adMode);
    AdService::install(ads_.get());

    if (!o.traceFile.empty() && !OutputGuard::allows(o.traceFile, dir, why)) {
        error = why;
        return false;
    }
    if (!o.traceFile.empty() && !Trace::open(o.traceFile, &error)) return false;
    return true;
}

// Finds the first readable entry in the list of backups and builds the command that restores it.
// The directory and device options are repeated as they were given, so that the command reaches
// the same record.
std::string Runtime::damagedMessage(const std::string& reason) const {
    std::string msg = "the save store " + storePath_ + " is damaged (" + reason + ")";
    const auto entries = SaveBackups::list(dataDir_, Host::device().deviceId, DataUtils::getNowSecond());
    std::size_t n = 0;
    while (n < entries.size() && !entries[n].readable) ++n;
    if (n == entries.size())
        return msg + "; there is no readable backup: move " + storePath_ +
               " (with its -wal and -shm files) aside to start a new game";
    // Entries count from 0 but the command from 1: if the first backup is unreadable and the
    // second is not, n is 1 and the command says restore 2.
    std::string command = "starboat save restore " + std::to_string(n + 1);
    if (!dataDirOption_.empty()) command += " --data-dir " + shellWord(dataDirOption_);
    if (!deviceIdOption_.empty()) command += " --device-id " + shellWord(deviceIdOption_);
    const auto& e = entries[n];
    return msg + "; \"" + command + "\" brings back the newest readable backup, saved " + e.time + " (gold " +
           std::to_string(e.money) + ", crew " + std::to_string(e.crew) +
           "), and keeps the damaged store aside";
}

bool Runtime::replaceDamagedStore(std::string& keptAs, std::string& why) {
    const DateTime now = clock_->localNow();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string base = storePath_ + kDamagedMark + stamp;
    for (int n = 2; present(base) || present(base + "-wal"); ++n)
        base = storePath_ + kDamagedMark + stamp + "-" + std::to_string(n);
    // The store and its journal files move together, so the copy can still be opened as it was.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = storePath_ + suffix;
        if (!present(from)) continue;
        std::error_code ec;
        fs::rename(from, base + suffix, ec);
        if (ec) {
            why = "cannot move the damaged store " + from + " aside: " + ec.message();
            return false;
        }
    }
    keptAs = base;
    auto previous = std::move(store_);
    bool damaged = false;
    if (!openStore(why, damaged)) {
        store_ = std::move(previous);
        return false;
    }
    services_.store = store_.get();
    services_.tables = tables_.get();
    Host::install(services_);
    damaged_ = false;
    return true;
}

Runtime::~Runtime() {
    Trace::close();
    if (AdService::current() == ads_.get()) AdService::install(nullptr);
    Host::install(Host::Services{});
    // The store closes before the directory is let go.
    tables_.reset();
    store_.reset();
    lock_.release();
}
