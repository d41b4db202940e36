/*
 * Follows a save record from a new game to the store and back. The fixture's load() stands for a
 * program start: it reads the text under kSaveKey and, when there is none it can use, makes a new
 * game without writing anything. A write happens later, through saveData() or through a change
 * followed by flushIfDirty(). The fixture's store keeps its content between calls of load(), so a
 * second call plays the restart. Expected JSON is therefore taken from the old record before the
 * next load().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "GameFixture.h"
#include "core/DataUtils.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/SqliteKeyValueStore.h"

namespace {
class DataManagerTest : public GameFixture {};

// Gives the text as it lies in the store, enciphered and in hex, so tests can look at its form or
// compare it without going through load().
std::string stored(const KeyValueStore& s) {
    return s.getString(DataManager::kSaveKey);
}
}  // namespace

TEST_F(DataManagerTest, FirstStartMakesTheNewGameAndStoresNothing) {
    auto& d = load();
    const SaveDataPo& r = *d.saveDataPo;
    EXPECT_EQ(r.money, 1000);
    EXPECT_EQ(r.diamond, 0);
    EXPECT_EQ(r.iron, 0);
    EXPECT_EQ(r.boatMaxFloor, 2);
    EXPECT_EQ(r.isVip, 1);
    EXPECT_EQ(r.isFirst, 0);
    EXPECT_EQ(r.playerId, kDevice);
    ASSERT_EQ(r.buildPoList.size(), 2u);
    EXPECT_EQ(r.buildPoList[0]->machineType, 0);
    // Exact float comparison works here because the coordinates are constants and no arithmetic
    // has touched them.
    EXPECT_EQ(r.buildPoList[0]->position, glm::vec3(-103.30056f, -152.4f, 13.630946f));
    EXPECT_EQ(r.buildPoList[1]->machineType, 2);
    EXPECT_EQ(r.buildPoList[1]->position, glm::vec3(-89.88232f, -152.4f, 11.787356f));
    for (const auto& b : r.buildPoList) {
        EXPECT_EQ(b->floor, 1);
        EXPECT_EQ(b->level, 1);
    }
    ASSERT_EQ(r.heroPoList.size(), 1u);
    const HeroPo& h = *r.heroPoList[0];
    EXPECT_EQ(h.prefabIdx, 0);
    EXPECT_EQ(h.defIdx, 0);
    EXPECT_EQ(h.materialDefIdx, 2);
    EXPECT_EQ(h.exp, 100);
    EXPECT_EQ(h.curBa, 107);
    EXPECT_EQ(h.curBb, 102);
    EXPECT_TRUE(r.AchiPoList.empty());
    // Starting alone must leave the store empty; the record first reaches it at a save point.
    EXPECT_FALSE(store.hasKey(DataManager::kSaveKey));
    EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(DataManagerTest, PlayerNameFollowsTheLanguageAtNewGameTime) {
    const auto& words = DataUtils::nameKeyList();
    ASSERT_EQ(words.size(), 27u);
    installHost(kDevice, false);
    const std::string en = load().saveDataPo->playerName;
    EXPECT_NE(std::find(words.begin(), words.end(), en), words.end()) << en;
    // Nothing was saved after the first load(), so the second one makes a new game too and picks a
    // name again, this time under the other language setting.
    installHost(kDevice, true);
    const std::string zh = load().saveDataPo->playerName;
    bool found = false;
    // The Chinese names are the values of the map and the English words are its keys, so this
    // search has to walk the values.
    for (const auto& [w, phrase] : DataUtils::nameMap()) found |= phrase == zh;
    EXPECT_TRUE(found) << zh;
}

TEST_F(DataManagerTest, SaveStampsAndTheNextStartLoadsTheSameRecord) {
    auto& d = load();
    d.saveDataPo->money = 4321;
    d.saveDataPo->bagItemPoList.push_back({3});
    // The fixture's clock starts at 07:08:09; ten seconds later the save must be stamped 07:08:19.
    clock.advance(10);
    d.saveData();
    // Taken after saveData(), which writes the device and time stamps into the record itself. JSON
    // from before the save would lack them and could not match the reloaded record.
    const std::string firstJson = SaveJson::write(*d.saveDataPo);
    EXPECT_EQ(d.saveDataPo->deviceUniqueIdentifier, kDevice);
    EXPECT_EQ(d.saveDataPo->save_lastTime, DataUtils::date2Second(*DateTime::parse("2024-05-06 07:08:19")));
    const std::string text = stored(store);
    ASSERT_FALSE(text.empty());
    // DES works in blocks of 8 bytes and each byte takes two hex digits, so a whole number of
    // blocks is a multiple of 16 characters.
    EXPECT_EQ(text.size() % 16, 0u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    auto& again = load();
    EXPECT_EQ(SaveJson::write(*again.saveDataPo), firstJson);
    EXPECT_EQ(again.lastLoadProblem(), "");
}

// Each round loads what the round before saved and adds to it, so the lists keep growing: round 24
// adds 72 entries to each, and by then 900 have been added to each in total. The fixed seed makes
// a failing round repeatable.
TEST_F(DataManagerTest, RandomRecordsRoundTripThroughJsonCipherStoreAndLoad) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_real_distribution<float> pos(-500, 500);
    for (int round = 0; round < 25; ++round) {
        auto& d = load();
        SaveDataPo& r = *d.saveDataPo;
        // The quote and the backslash need escaping in JSON, and the star character takes several
        // bytes in UTF-8.
        r.playerName = std::string("name") + std::to_string(any(gen)) + " 星\"\\";
        // The day stays a single digit, which the fixed "0" before it needs: round 8 gives 09 and
        // round 9 starts again at 01.
        r.sign_lastTime = "2024-05-0" + std::to_string(1 + round % 9) + " 10:00:00";
        r.money = any(gen);
        r.diamond = any(gen);
        r.iron = any(gen);
        r.AchiDataPo.defense_total_count = any(gen);
        for (int i = 0, n = round * 3; i < n; ++i) {
            auto b = std::make_shared<BuildPo>();
            b->machineType = i % 9;
            b->floor = i % 6;
            b->position = {pos(gen), pos(gen), pos(gen)};
            b->level = any(gen);
            r.buildPoList.push_back(b);
            auto h = std::make_shared<HeroPo>();
            h->exp = any(gen);
            h->pd = any(gen);
            r.heroPoList.push_back(h);
            r.bagItemPoList.push_back({i % 17});
            r.buildPanelPoList.push_back({i % 9, any(gen), any(gen), any(gen), any(gen), any(gen)});
        }
        d.saveData();
        const std::string json = SaveJson::write(r);
        EXPECT_EQ(SaveJson::write(*load().saveDataPo), json) << "round " << round;
    }
}

TEST_F(DataManagerTest, AnotherDevicesRecordStartsANewGameAndIsKeptAtTheFirstSave) {
    auto& d = load();
    d.saveDataPo->money = 99999;
    d.saveData();
    const std::string foreignText = stored(store);
    // The same key (first 8 characters) but another identifier: readable, stamped for another device.
    installHost(std::string(kDevice) + "-other", false);
    auto& fresh = load();
    // The foreign record held 99999, so 1000 shows that none of it was taken over.
    EXPECT_EQ(fresh.saveDataPo->money, 1000);
    EXPECT_EQ(Log::errorCount(), 0);  // silent: a notice only
    EXPECT_FALSE(store.hasKey(DataManager::kUnreadableKey));
    EXPECT_EQ(stored(store), foreignText);  // untouched until the first save point

    // The first save moves the old text aside before it writes the new record over kSaveKey. In
    // the other order the foreign record would be lost.
    fresh.saveData();
    EXPECT_EQ(store.getString(DataManager::kUnreadableKey), foreignText);
    EXPECT_NE(stored(store), foreignText);
    // A restart now loads the new game.
    EXPECT_EQ(load().lastLoadProblem(), "");
}

TEST_F(DataManagerTest, UnusableStoredTextsStartANewGameWithOneErrorAndAreKept) {
    // Enciphers with the device's own key, so these texts decipher correctly and fail only
    // afterwards, at the encoding, the JSON or the fields.
    auto encipher = [](const std::string& json) {
        std::string hex;
        EXPECT_TRUE(SaveCipher::encipher(json, kDevice, hex));
        return hex;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text breaks one thing. "ABC" has half a byte left over, the "ZZ" text has a fitting
    // length but wrong digits, and "0011223344" is 5 bytes where a block needs 8. The last one
    // carries the device identifier, so it is turned down for the type of money and not as another
    // device's record.
    const Case cases[] = {
        {"odd length", "ABC"},
        {"not hex", "ZZ00000000000000"},
        {"not whole blocks", "0011223344"},
        {"bad padding", std::string(32, '0')},
        {"not UTF-8", encipher("{\"playerName\":\"\xff\"}")},
        {"not JSON", encipher("hello")},
        {"wrong shape", encipher("[1,2,3]")},
        {"wrong type", encipher(R"({"money":"lots","deviceUniqueIdentifier":"device-0123456789"})")},
    };
    for (const auto& c : cases) {
        // Also clears the copy kept by the case before. If it stayed, this case's text would go
        // under a numbered key instead of kUnreadableKey.
        store.deleteAll();
        store.setString(DataManager::kSaveKey, c.text);
        Log::resetErrorCount();
        auto& d = load();
        EXPECT_EQ(d.saveDataPo->money, 1000) << c.what;
        EXPECT_EQ(Log::errorCount(), 1) << c.what;
        EXPECT_FALSE(d.lastLoadProblem().empty()) << c.what;
        // Loading only reports the problem; the text is moved aside at the first write.
        EXPECT_FALSE(store.hasKey(DataManager::kUnreadableKey)) << c.what;
        // AddMoney() marks the record as changed and flushIfDirty() writes it, so this reaches the
        // store without a direct saveData(). The new game's 1000 becomes 1001.
        d.AddMoney(1);
        d.flushIfDirty();  // the end of the frame
        EXPECT_EQ(store.getString(DataManager::kUnreadableKey), c.text) << c.what;
        EXPECT_EQ(load().saveDataPo->money, 1001) << c.what;
    }
}

TEST_F(DataManagerTest, AnEarlierKeptCopyIsNeverOverwritten) {
    store.setString(DataManager::kUnreadableKey, "first");
    store.setString(DataManager::kSaveKey, "second!");
    // "second!" is not hex, so load() starts a new game and the save must keep the text. The plain
    // key is taken, so the copy goes under the same name with ".1" added.
    load().saveData();
    EXPECT_EQ(store.getString(DataManager::kUnreadableKey), "first");
    EXPECT_EQ(store.getString(std::string(DataManager::kUnreadableKey) + ".1"), "second!");
}

TEST_F(DataManagerTest, ShortDeviceIdentifiersStillGiveAWorkingKey) {
    struct Case {
        const char* id;
        const char* key;
    };
    const Case cases[] = {
        {"abc", "abcabcab"},          {"a", "aaaaaaaa"},      {"", "00000000"}, {"12345678", "12345678"},
        {"123456789abc", "12345678"}, {"星船ab", "??ab??ab"},
    };
    for (const auto& c : cases) {
        const auto k = SaveCipher::keyFor(c.id);
        EXPECT_EQ(std::string(k.begin(), k.end()), c.key) << c.id;
    }
    installHost("abc", false);
    auto& d = load();
    d.AddMoney(5);
    d.flushIfDirty();
    EXPECT_EQ(load().saveDataPo->money, 1005);
}

// The stored text is plain DES-CBC under the device key: the openssl command line reads it back.
TEST_F(DataManagerTest, OpensslCommandLineDeciphersTheStoredText) {
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
    auto& d = load();
    d.saveData();
    const std::string hex = stored(store);
    const std::string dir = ::testing::TempDir();
    const std::string in = dir + "/sb_cipher.hex", out = dir + "/sb_plain.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the shell command reads it.
    std::ofstream(in) << hex;
    // Key and vector: the identifier's first 8 characters, "device-0", in hex.
    const std::string cmd = "xxd -r -p " + in +
                            " | openssl enc -d -des-cbc -provider legacy -provider default "
                            "-K 6465766963652d30 -iv 6465766963652d30 > " +
                            out + " 2>/dev/null";
    if (std::system("xxd -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xxd";
    // A pipeline's status is that of its last command, here openssl, which fails when the padding
    // does not come out right.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(out, std::ios::binary);
    const std::string plain((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(plain, SaveJson::write(*d.saveDataPo));
}

// The same trip through the on-disk store, reopened in between as a restart would.
TEST_F(DataManagerTest, LargeRecordRoundTripsThroughTheSqliteFile) {
    const std::string path = ::testing::TempDir() + "/sb_dm_roundtrip.sqlite3";
    // A file left by an earlier run would be loaded as the current save.
    std::remove(path.c_str());
    std::string json;
    {
        auto sqlite = SqliteKeyValueStore::open(path);
        ASSERT_NE(sqlite, nullptr);
        // The services hold a plain pointer to the store, while sqlite owns it. The device is
        // passed on unchanged, so the key stays the same after reopening.
        Host::Services s{&clock, &random, sqlite.get(), Host::device()};
        Host::install(s);
        auto& d = load();
        std::mt19937 gen(3);
        std::uniform_real_distribution<float> pos(-200, 200);
        for (int i = 0; i < 300; ++i) {
            auto b = std::make_shared<BuildPo>();
            b->machineType = i % 9;
            b->position = {pos(gen), pos(gen), pos(gen)};
            b->level = i;
            d.saveDataPo->buildPoList.push_back(b);
        }
        for (int i = 0; i < 20000; ++i) d.saveDataPo->bagItemPoList.push_back({i % 17});
        d.saveData();
        json = SaveJson::write(*d.saveDataPo);
        // The manager has to go before the block ends and closes the store that the host still
        // points to.
        dm.reset();
    }
    auto sqlite = SqliteKeyValueStore::open(path);
    ASSERT_NE(sqlite, nullptr);
    Host::Services s{&clock, &random, sqlite.get(), Host::device()};
    Host::install(s);
    EXPECT_EQ(SaveJson::write(*load().saveDataPo), json);
    dm.reset();
    std::remove(path.c_str());
}
