#include "app/Runtime.h"

#include <filesystem>
#include <random>

#include "platform/Assets.h"
#include "platform/DataDirectory.h"
#include "platform/DeviceIdentity.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/SystemLanguage.h"
#include "platform/Trace.h"

bool Runtime::start(const Options& o, bool simulatedClock, std::string& error) {
    const std::string dir = DataDirectory::resolve(o.dataDir);
    dataDir_ = dir;
    std::string why;
    // Reading the record (export, the list of backups) changes nothing and may run beside a game, or in
    // a read-only directory; everything else holds the directory for itself.
    const bool readOnly =
        o.saveCommand == Options::SaveCommand::Export || o.saveCommand == Options::SaveCommand::Backups;
    const std::string storePath = dir + "/" + kStoreFile;
    // SQLite cannot hold a longer name; said in the player's terms before anything is made.
    if (const std::size_t bytes = SqliteKeyValueStore::fullPathBytes(storePath);
        bytes > SqliteKeyValueStore::kMaxPathBytes) {
        const std::size_t longest = SqliteKeyValueStore::kMaxPathBytes - 1 - std::string(kStoreFile).size();
        error = "cannot use the data directory " + dir + ": its path is too long (" +
                std::to_string(bytes - 1 - std::string(kStoreFile).size()) +
                " bytes; the store needs one of at most " + std::to_string(longest) + ")";
        return false;
    }
    std::error_code ec;
    if (readOnly) {
        if (!std::filesystem::exists(storePath, ec)) {
            store_ = std::make_unique<MemoryKeyValueStore>();  // nothing stored: the command says so
        } else {
            auto store = SqliteKeyValueStore::open(storePath, &why, SqliteKeyValueStore::Mode::ReadOnly);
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
        Log::openFile(dir + "/starboat.log");
        auto store = SqliteKeyValueStore::open(storePath, &why);
        if (!store) {
            error = "cannot open the store in " + dir + ": " + why;
            return false;
        }
        store_ = std::move(store);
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

    Host::Services services;
    services.clock = clock_.get();
    services.random = random_.get();
    services.store = store_.get();
    services.device = device;
    Host::install(services);

    HouseAdService::Mode adMode = HouseAdService::Mode::House;
    HouseAdService::parseMode(o.ads, adMode);
    ads_ = std::make_unique<HouseAdService>(adMode);
    AdService::install(ads_.get());

    if (!o.traceFile.empty() && !Trace::open(o.traceFile, &error)) return false;
    return true;
}

Runtime::~Runtime() {
    Trace::close();
    if (AdService::current() == ads_.get()) AdService::install(nullptr);
    Host::install(Host::Services{});
    // The store closes before the directory is let go.
    store_.reset();
    lock_.release();
}
