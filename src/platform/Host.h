#pragma once
#include <memory>
#include <string>

class Clock;
class Random;
class KeyValueStore;
class TableStore;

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
        // Tables beside the store (the ship's history); null: tables in memory for the process.
        TableStore* tables = nullptr;
    };
    static void install(const Services& s);
    static bool installed();
    static Clock& clock();
    static Random& random();
    static KeyValueStore& store();
    static TableStore& tables();
    static const DeviceInfo& device();
    static DeviceInfo& mutableDevice();

    // The process-wide objects that need no device and are made on first use: the font cache
    // (`Font`), the picture store (`Pictures`), the tween list (`TweenManager`) and the texts
    // (`MyI18N`). Each class reaches its own through its named accessor, which forwards here; a class
    // with a private constructor names Host a friend. `resetShared<T>()` drops one so that the next use
    // makes it afresh (tests that change the store or the language start that way).
    template <class T>
    static T& shared() {
        auto& slot = sharedSlot<T>();
        if (!slot) slot.reset(new T());
        return *slot;
    }
    template <class T>
    static void resetShared() {
        sharedSlot<T>().reset();
    }

  private:
    template <class T>
    static std::unique_ptr<T>& sharedSlot() {
        static std::unique_ptr<T> slot;
        return slot;
    }

    static Services& services();
};
