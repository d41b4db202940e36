#pragma once
#include <string>

class Clock;
class Random;
class KeyValueStore;

// What the game reaches of the machine it runs on. The program (or a test) installs the services once;
// game code asks here instead of reading the wall clock, std::rand or files directly.
struct DeviceInfo {
    std::string deviceId;        // the identifier the save record is bound to
    std::string systemLanguage;  // e.g. "zh_CN", "en_US", "" when unknown
    bool systemLanguageIsChinese = false;
    std::string dataDir;  // where the store, the log and screenshots live
};

class Host {
  public:
    struct Services {
        Clock* clock = nullptr;
        Random* random = nullptr;
        KeyValueStore* store = nullptr;
        DeviceInfo device;
    };
    static void install(const Services& s);
    static bool installed();
    static Clock& clock();
    static Random& random();
    static KeyValueStore& store();
    static const DeviceInfo& device();
    static DeviceInfo& mutableDevice();

  private:
    static Services& services();
};
