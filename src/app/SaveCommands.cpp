#include "app/SaveCommands.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/DataManager.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"

int SaveCommands::exportRecord() {
    SaveDataPo record;
    std::string json, why;
    if (!DataManager::readStored(Host::device().deviceId, record, json, why)) {
        std::fprintf(stderr, "starboat: save export: %s\n", why.c_str());
        return 1;
    }
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

int SaveCommands::importRecord(const Options& o) {
    std::ostringstream ss;
    if (o.importFile == "-") {
        ss << std::cin.rdbuf();
    } else {
        std::ifstream in(o.importFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "starboat: save import: cannot read %s\n", o.importFile.c_str());
            return 1;
        }
        ss << in.rdbuf();
    }
    const std::string text = ss.str();

    SaveDataPo record;
    std::string why;
    if (!SaveJson::isValidUtf8(text)) {
        std::fprintf(stderr, "starboat: save import: %s is not UTF-8 text\n", o.importFile.c_str());
        return 1;
    }
    if (!SaveJson::read(text, record, &why)) {
        std::fprintf(stderr, "starboat: save import: %s is not a save record: %s\n", o.importFile.c_str(),
                     why.c_str());
        return 1;
    }
    const std::string& deviceId = Host::device().deviceId;
    if (o.restamp) record.deviceUniqueIdentifier = deviceId;
    // Stored in the exact form the game writes, under this device's key.
    std::string hex;
    if (!SaveCipher::encipher(SaveJson::write(record), deviceId, hex)) {
        std::fprintf(stderr, "starboat: save import: the record could not be enciphered\n");
        return 1;
    }
    KeyValueStore& store = Host::store();
    // The record being replaced is kept, so an import never destroys a player's progress.
    const std::string previous = store.getString(DataManager::kSaveKey);
    if (!previous.empty() && previous != hex) {
        std::string key = kBeforeImportKey;
        for (int n = 1; store.hasKey(key) && store.getString(key) != previous; ++n)
            key = std::string(kBeforeImportKey) + "." + std::to_string(n);
        store.setString(key, previous);
        std::fprintf(stderr, "starboat: save import: the record it replaces is kept under \"%s\"\n",
                     key.c_str());
    }
    store.setString(DataManager::kSaveKey, hex);
    if (record.deviceUniqueIdentifier != deviceId)
        std::fprintf(stderr,
                     "starboat: save import: note: the record is stamped with another device's identifier, "
                     "so the game will start a new game instead (use --restamp to bind it to this device)\n");
    return 0;
}
