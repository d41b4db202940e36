/*
 * Moves the stored save record between the key-value store, JSON text and the backup folder.
 * Export reads this device's record through DataManager and prints it or writes it to a file;
 * import goes the other way, from text through UTF-8 and JSON checks to a record enciphered under
 * this device's identifier. Import and restore both end in replaceStored, where the outgoing
 * record is copied to another key before the main one is overwritten. The checks that can refuse a
 * file or a backup number come before that call, so refused input leaves the store alone.
 */
#include "app/SaveCommands.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/InputFile.h"
#include "platform/AtomicFile.h"
#include "app/Runtime.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/SaveBackups.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

// The import takes every record the store can hold, and no more.
static_assert(2 * (Options::kMaxRecordBytes / 8 + 1) * 8 == SqliteKeyValueStore::kMaxTextBytes);

// Works in a fixed order: a damaged store is set aside, the current record is copied, then the new
// one is written. Each step that fails returns before the main key is written. With a null runtime
// the damage step is skipped.
bool SaveCommands::replaceStored(const std::string& hex, const char* command, Runtime* runtime) {
    if (runtime && runtime->storeDamaged()) {
        std::string keptAs, why;
        if (!runtime->replaceDamagedStore(keptAs, why)) {
            std::fprintf(stderr, "starboat: %s: the store is damaged (%s) and %s; nothing changed\n", command,
                         runtime->damage().c_str(), why.c_str());
            return false;
        }
        std::fprintf(stderr, "starboat: %s: the damaged store (%s) is kept as %s; a new store is built\n",
                     command, runtime->damage().c_str(), keptAs.c_str());
    }
    // Fetched after the branch above, because a damaged store has been exchanged for a new one by
    // then.
    KeyValueStore& store = Host::store();
    // The record being replaced is kept, so an import never destroys a player's progress.
    const std::string previous = store.getString(DataManager::kSaveKey);
    // No copy is needed when there is no text to keep or when the same record is being stored
    // again.
    if (!previous.empty() && previous != hex) {
        std::string key = kBeforeImportKey;
        // Stops at the first key that is free or that already holds this very record. With other
        // records under the plain name and ".1", the copy goes to ".2"; if ".1" holds the same
        // text, the search ends there and no second copy is made.
        for (int n = 1; store.hasKey(key) && store.getString(key) != previous; ++n)
            key = std::string(kBeforeImportKey) + "." + std::to_string(n);
        // A key that exists at this point already holds the same text, so a write is needed just
        // for a free one.
        if (!store.hasKey(key) && !store.setString(key, previous)) {
            std::fprintf(stderr,
                         "starboat: %s: the record it would replace cannot be kept (%s); nothing changed\n",
                         command, KeyValueStore::describe(store.lastWriteFailure()));
            return false;
        }
        std::fprintf(stderr, "starboat: %s: the record it replaces is kept under \"%s\"\n", command,
                     key.c_str());
    }
    if (!store.setString(DataManager::kSaveKey, hex)) {
        std::fprintf(stderr, "starboat: %s: the record cannot be stored (%s)\n", command,
                     KeyValueStore::describe(store.lastWriteFailure()));
        return false;
    }
    return true;
}

// Numbers count from 1 in the order SaveBackups::list returns. restoreBackup asks for the same
// list again, so a number stays good as long as no backup is added or removed between the two
// commands.
int SaveCommands::listBackups() {
    const auto entries =
        SaveBackups::list(Host::device().dataDir, Host::device().deviceId, DataUtils::getNowSecond());
    if (entries.empty()) {
        std::printf("no backups yet in %s/%s (one is made at the first save of every hour of play)\n",
                    Host::device().dataDir.c_str(), SaveBackups::kFolder);
        return 0;
    }
    int n = 0;
    for (const auto& e : entries) {
        ++n;
        // Unreadable entries take a number too, so that the numbers shown match the positions
        // restoreBackup looks up.
        if (e.readable)
            std::printf("%d  %s  gold %d  diamonds %d  iron %d  crew %zu  (%s%s)\n", n, e.time.c_str(),
                        e.money, e.diamond, e.iron, e.crew, e.kinds.c_str(),
                        e.ahead ? "; dated ahead of the clock" : "");
        else
            std::printf("%d  unreadable: %s  (%s, %s)\n", n, e.problem.c_str(), e.kinds.c_str(),
                        e.path.c_str());
    }
    return 0;
}

int SaveCommands::restoreBackup(const Options& o, Runtime& runtime) {
    const auto entries =
        SaveBackups::list(Host::device().dataDir, Host::device().deviceId, DataUtils::getNowSecond());
    // Zero and negative numbers are refused before the cast to an unsigned type. With 3 backups, 1
    // to 3 pass and 4 is refused; with none, no number passes.
    if (o.restoreIndex < 1 || static_cast<std::size_t>(o.restoreIndex) > entries.size()) {
        std::fprintf(stderr,
                     "starboat: save restore: there is no backup %d (starboat save backups lists %zu)\n",
                     o.restoreIndex, entries.size());
        return 1;
    }
    const auto& e = entries[static_cast<std::size_t>(o.restoreIndex - 1)];
    if (!e.readable) {
        std::fprintf(stderr, "starboat: save restore: backup %d %s\n", o.restoreIndex, e.problem.c_str());
        return 1;
    }
    // The backup's text goes into the store as it stands, with no enciphering step, unlike an
    // import. On failure replaceStored has printed its own line.
    if (!replaceStored(e.text, "save restore", &runtime)) return 1;
    std::fprintf(stderr, "starboat: save restore: the record of %s is the stored record again\n",
                 e.time.c_str());
    return 0;
}

// The decoded record is dropped; callers want the JSON text that readStored fills in beside it.
bool SaveCommands::recordJson(std::string& json, std::string& why) {
    SaveDataPo record;
    return DataManager::readStored(Host::device().deviceId, record, json, why);
}

int SaveCommands::exportRecord() {
    std::string json, why;
    if (!recordJson(json, why)) {
        std::fprintf(stderr, "starboat: save export: %s\n", why.c_str());
        return 1;
    }
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

bool SaveCommands::exportTo(const std::string& path, std::string& why) {
    std::string json;
    if (!recordJson(json, why)) return false;
    return AtomicFile::write(path, json + "\n", why);
}

int SaveCommands::importRecord(const Options& o, Runtime& runtime) {
    std::string text, why;
    // Both sources have the same size limit, and their reasons land in the same string; just the
    // wording of the error differs.
    if (o.importFile == "-") {
        if (!InputFile::readStream(std::cin, Options::kMaxRecordBytes, text, why)) {
            std::fprintf(stderr, "starboat: save import: standard input %s\n", why.c_str());
            return 1;
        }
    } else if (!InputFile::read(o.importFile, Options::kMaxRecordBytes, text, why)) {
        std::fprintf(stderr, "starboat: save import: %s\n", why.c_str());
        return 1;
    }

    if (!importText(text, o.importFile, o.restamp, why, &runtime)) {
        // An empty reason: the store's own line is out already.
        if (!why.empty()) std::fprintf(stderr, "starboat: save import: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

bool SaveCommands::importText(const std::string& text, const std::string& source, bool restamp, std::string& why,
                              Runtime* runtime) {
    SaveDataPo record;
    if (!SaveJson::isValidUtf8(text)) {
        why = source + " is not UTF-8 text";
        return false;
    }
    std::string problem;
    if (!SaveJson::read(text, record, &problem)) {
        why = source + " is not a save record: " + problem;
        return false;
    }
    const std::string& deviceId = Host::device().deviceId;
    // Changes the identifier inside the record and nothing else. The cipher below uses this
    // device's identifier either way, so a record that is not restamped is stored under this
    // device's key but still carries the foreign stamp.
    if (restamp) record.deviceUniqueIdentifier = deviceId;
    // Stored in the exact form the game writes, under this device's key.
    std::string hex;
    if (!SaveCipher::encipher(SaveJson::write(record), deviceId, hex)) {
        why = "the record could not be enciphered";
        return false;
    }
    if (!replaceStored(hex, "save import", runtime)) {
        why.clear();
        return false;
    }
    // This is a note, not a failure: the record is stored by now and the call returns true. After
    // a restamp the two identifiers are equal and nothing is printed.
    if (record.deviceUniqueIdentifier != deviceId)
        std::fprintf(stderr,
                     "starboat: save import: note: the record is stamped with another device's identifier, "
                     "so the game will start a new game instead (use --restamp to bind it to this device)\n");
    return true;
}
