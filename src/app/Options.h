#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Everything the command line can say.
struct Options {
    bool headless = false;
    double seconds = -1;  // < 0: until the window closes (headless: 60)
    std::string dataDir;
    std::string deviceId;
    std::optional<uint64_t> seed;
    std::string now;   // "yyyy-MM-dd HH:mm:ss"
    std::string lang;  // "zh", "en" or empty for the system language
    std::string stateFile;
    std::string traceFile;
    std::string assetsDir;
    std::string scriptFile;    // --script FILE
    bool listWidgets = false;  // --list-widgets
    bool debug = false;        // --debug: the debug tools (F3 panel, frame-rate overlay)
    std::string writeIcon;     // --write-icon FILE: the game's icon as a PNG (or SVG), then exit
    int iconSize = 128;        // --icon-size N: its size in pixels
    double hideAfter = -1;     // --hide-after S: the window minimises itself after S seconds (benches)
    bool helpScript = false;   // --help-script
    bool memoryStore = false;   // --store memory: the record and the history in memory, nothing stored
    std::string recordFile;     // --record FILE: write a replay of the run
    std::string ads = "house";  // --ads: house, instant, skip, fail, never
    int crowdThreads = 0;       // --crowd-threads N: threads stepping the floors' crowds, 0 automatic

    // `save export`, `save import FILE`, `save backups`, `save restore N`
    enum class SaveCommand { None, Export, Import, Backups, Restore } saveCommand = SaveCommand::None;
    std::string importFile;
    bool restamp = false;
    int restoreIndex = 0;  // N of `save restore N`, 1 = the newest backup

    // The longest run --seconds and a script's wait accept: ten years of game time.
    static constexpr double kMaxSeconds = 10.0 * 365 * 24 * 3600;
    // The largest script file read: anything larger is refused.
    static constexpr long long kMaxScriptBytes = 64LL * 1024 * 1024;
    // The largest record `save import` reads: the largest the game itself can store, so every record it
    // writes (and `save export` prints) imports back. The stored form is the JSON enciphered (padded to
    // whole 8-byte blocks, at least one byte of padding) as hexadecimal, two characters a byte, and the
    // store holds a text of at most SqliteKeyValueStore::kMaxTextBytes.
    static constexpr long long kMaxRecordBytes = 1000000000LL / 2 / 8 * 8 - 1;
};
