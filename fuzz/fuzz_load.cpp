// libFuzzer target on the save loader.
//
// The first byte picks what the rest is:
//   even: the stored text itself (normally upper-case hex of the cipher text), put under the save key;
//   odd:  a record's JSON text, read directly and also enciphered with this device's key and stored.
// Either way loading must never crash and always leave a record, and a save followed by a load must give
// back exactly the record that was saved. Any broken expectation aborts so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DataManager.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "FuzzHost.h"

namespace {

constexpr const char* kDevice = "fuzz-device-7d41";

FuzzHost& host() {
    static FuzzHost h(99, kDevice);
    return h;
}

[[noreturn]] void failure(const char* what) {
    std::fprintf(stderr, "fuzz_load: %s\n", what);
    std::abort();
}

void storeEnciphered(std::string_view json) {
    std::string hex;
    if (!SaveCipher::encipher(json, kDevice, hex)) failure("encipher failed");
    host().store.setString(DataManager::kSaveKey, hex);
}

// Loads whatever is stored, then checks that save and load agree from there on.
std::string loadAndRoundTrip(DataManager& dm) {
    dm.loadData();
    if (!dm.saveDataPo) failure("loadData left no record");
    const std::string loaded = SaveJson::write(*dm.saveDataPo);

    dm.saveData();
    const std::string saved = SaveJson::write(*dm.saveDataPo);
    dm.loadData();
    if (!dm.saveDataPo) failure("loadData after saveData left no record");
    if (!dm.lastLoadProblem().empty()) failure("a record just saved did not load");
    if (SaveJson::write(*dm.saveDataPo) != saved) failure("saved and reloaded records differ");
    return loaded;
}

void storedTextCase(std::string_view text) {
    host().store.setString(DataManager::kSaveKey, std::string(text));
    DataManager dm;
    loadAndRoundTrip(dm);
}

void jsonCase(std::string_view json) {
    SaveDataPo read;
    const bool readOk = SaveJson::read(json, read);

    // The text as given, enciphered as a save would be.
    storeEnciphered(json);
    {
        DataManager dm;
        const std::string loaded = loadAndRoundTrip(dm);
        // The loader accepts it exactly when it reads, is UTF-8 and belongs to this device.
        const bool accepted = readOk && SaveJson::isValidUtf8(json) && read.deviceUniqueIdentifier == kDevice;
        if (accepted && loaded != SaveJson::write(read)) failure("loaded record differs from the one read");
    }
    if (!readOk) return;

    // The same record bound to this device, so the loader takes it whatever device the input named.
    read.deviceUniqueIdentifier = kDevice;
    const std::string own = SaveJson::write(read);
    SaveDataPo reread;
    if (!SaveJson::read(own, reread)) failure("a written record does not read back");
    if (SaveJson::write(reread) != own) failure("write and read disagree");
    host().store.deleteAll();
    storeEnciphered(own);
    DataManager dm;
    const std::string loaded = loadAndRoundTrip(dm);
    if (SaveJson::isValidUtf8(own) && loaded != own) failure("own-device record did not load as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    host().store.deleteAll();
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0)
        storedTextCase(rest);
    else
        jsonCase(rest);
    return 0;
}
