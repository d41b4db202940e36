// Save and load of the record, measured against DES-CBC by OpenSSL alone on the same JSON bytes. Every
// save writes a record that differs from the last one in one field (the gold, as a pay-out changes it in
// play), so the store really writes each time. The large record's save, load and cipher each run five
// times; the ratios are of the medians, with the spread of the save's (and the load's) runs over the
// median cipher run.
// Then it plays the 100-crew ship (100 machines and 10 space nets) for a few simulated minutes and counts
// its writes of the record. The last two output lines give how many times the cipher's cost a whole save
// and a whole load take, and the writes per simulated second (`saves_per_sim_second c100=X`; at most one
// write per 0.02 s frame means at most 50).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "core/DataManager.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

constexpr const char* kDevice = "bench-device-5c1e9a";

// Host services shared by every benchmark: a simulated clock and a real SQLite store in a temp dir.
struct BenchHost {
    SimulatedClock clock;
    Random random{20240506};
    std::filesystem::path dir;
    std::unique_ptr<SqliteKeyValueStore> store;

    BenchHost() {
        char pattern[] = "/tmp/starboat-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        dir = pattern;
        std::string error;
        store = SqliteKeyValueStore::open((dir / "prefs.db").string(), &error);
        if (!store) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        clock.setStartDateTime(*DateTime::parse("2024-05-06 07:08:09"));
        Host::Services s;
        s.clock = &clock;
        s.random = &random;
        s.store = store.get();
        s.device.deviceId = kDevice;
        s.device.systemLanguage = "en_US.UTF-8";
        s.device.dataDir = dir.string();
        Host::install(s);
    }
    ~BenchHost() {
        Host::install(Host::Services{});
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A long-played ship: 300 machines over 30 floors, 200 crew members, 20 000 items, research on every
// machine type and progress on a dozen achievements.
std::shared_ptr<SaveDataPo> makeLargeRecord() {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> x(-400.f, 400.f), y(-160.f, 900.f), z(-40.f, 40.f);
    std::uniform_int_distribution<int32_t> small(0, 99), big(0, 250000);

    auto rec = std::make_shared<SaveDataPo>();
    rec->playerName = "Captain Orrin";
    rec->playerId = kDevice;
    rec->isFirst = 1;
    rec->sign_lastTime = "2024-05-05 22:14:03";
    rec->sign_times = 143;
    rec->deviceUniqueIdentifier = kDevice;
    rec->money = 18734522;
    rec->diamond = 48211;
    rec->iron = 912004;
    rec->boatMaxFloor = 30;
    for (int i = 0; i < 300; ++i) {
        auto b = std::make_shared<BuildPo>();
        b->machineType = i % 9;
        b->floor = i / 10 + 1;
        b->position = {x(gen), y(gen), z(gen)};
        b->level = 1 + small(gen) % 12;
        rec->buildPoList.push_back(b);
    }
    for (int t = 0; t < 9; ++t) {
        BuildPanelPo p;
        p.machineType = t;
        p.totalYanjiuCount = 40 + small(gen) * 3;
        p.totalFailCount = small(gen);
        p.failCount = small(gen) % 5;
        p.successCount = p.totalYanjiuCount - p.totalFailCount;
        p.haveCount = small(gen) % 4;
        rec->buildPanelPoList.push_back(p);
    }
    for (int i = 0; i < 200; ++i) {
        auto h = std::make_shared<HeroPo>();
        h->prefabIdx = i % 12;
        h->defIdx = i % 30;
        h->materialDefIdx = i % 4;
        h->exp = big(gen);
        h->curBa = 80 + small(gen);
        h->curBb = 60 + small(gen);
        h->ba = small(gen) % 20;
        h->bb = small(gen) % 20;
        h->bc = small(gen) % 20;
        h->bd = small(gen) % 20;
        h->pa = small(gen) % 10;
        h->pb = small(gen) % 10;
        h->pc = small(gen) % 10;
        h->pd = small(gen) % 10;
        rec->heroPoList.push_back(h);
    }
    rec->bagItemPoList.reserve(20000);
    for (int i = 0; i < 20000; ++i) rec->bagItemPoList.push_back({small(gen) % 24});
    rec->AchiDataPo = {3120, 877, 1450, 1302};
    for (int t = 0; t < 12; ++t) rec->AchiPoList.push_back({t, small(gen) % 6, big(gen)});
    return rec;
}

// What the game saves: the record stamped as saveData stamps it.
std::string jsonOf(const std::shared_ptr<SaveDataPo>& rec) {
    DataManager dm;
    dm.saveDataPo = rec;
    dm.saveData();
    return SaveJson::write(*rec);
}

std::shared_ptr<SaveDataPo> newGameRecord() {
    DataManager dm;
    dm.resetSaveInfo();
    return dm.saveDataPo;
}

void saveBench(benchmark::State& state, const std::shared_ptr<SaveDataPo>& rec) {
    DataManager dm;
    dm.saveDataPo = rec;
    for (auto _ : state) {
        ++rec->money;  // one field changed since the last save, as in play
        dm.saveData();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(SaveJson::write(*rec).size()));
}

void BM_SaveNewGame(benchmark::State& state) {
    saveBench(state, newGameRecord());
}
void BM_SaveLarge(benchmark::State& state) {
    saveBench(state, makeLargeRecord());
}

void BM_LoadLarge(benchmark::State& state) {
    {
        DataManager writer;
        writer.saveDataPo = makeLargeRecord();
        writer.saveData();
    }
    DataManager dm;
    for (auto _ : state) {
        dm.loadData();
        benchmark::DoNotOptimize(dm.saveDataPo.get());
    }
    if (!dm.lastLoadProblem().empty() || dm.saveDataPo->bagItemPoList.size() != 20000)
        state.SkipWithError("the large record did not load back");
}

// The floor under a save: DES-CBC with PKCS#7 padding over the same bytes, by OpenSSL's EVP and nothing else.
void cipherBench(benchmark::State& state, const std::string& json) {
    const unsigned char key[8] = {'b', 'e', 'n', 'c', 'h', '-', 'd', 'e'};
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!cipher || !ctx) {
        state.SkipWithError("OpenSSL has no DES-CBC (legacy provider missing?)");
        EVP_CIPHER_CTX_free(ctx);
        EVP_CIPHER_free(cipher);
        return;
    }
    std::vector<unsigned char> out(json.size() + 8);
    const auto* in = reinterpret_cast<const unsigned char*>(json.data());
    for (auto _ : state) {
        int n = 0, tail = 0;
        if (EVP_EncryptInit_ex2(ctx, cipher, key, key, nullptr) != 1 ||
            EVP_EncryptUpdate(ctx, out.data(), &n, in, static_cast<int>(json.size())) != 1 ||
            EVP_EncryptFinal_ex(ctx, out.data() + n, &tail) != 1) {
            state.SkipWithError("EVP DES-CBC failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
}

// The parts of a save of the large record, each alone: its JSON text (one field changed each time, as in
// the save) and its encipherment to the stored text (DES by the game's own cipher, then hexadecimal).
void BM_SaveJsonLarge(benchmark::State& state) {
    auto rec = makeLargeRecord();
    std::string out;
    for (auto _ : state) {
        ++rec->money;
        SaveJson::writeTo(*rec, out);
        benchmark::DoNotOptimize(out.data());
    }
}
void BM_EncipherLarge(benchmark::State& state) {
    const std::string json = jsonOf(makeLargeRecord());
    std::string hex;
    for (auto _ : state) {
        SaveCipher::encipher(json, kDevice, hex);
        benchmark::DoNotOptimize(hex.data());
    }
}

// The store's write of the large record's stored text. Saves of two records one field apart alternate:
// the cipher's chaining makes every block after the change differ, as in play, so the store writes the
// text anew each time.
void BM_StoreLarge(benchmark::State& state) {
    auto rec = makeLargeRecord();
    std::string texts[2];
    for (std::string& hex : texts) {
        ++rec->money;
        SaveCipher::encipher(SaveJson::write(*rec), kDevice, hex);
    }
    KeyValueStore& store = Host::store();
    std::size_t i = 0;
    for (auto _ : state) store.setString(DataManager::kSaveKey, texts[i++ % 2]);
}

void BM_CipherAnchorNewGame(benchmark::State& state) {
    cipherBench(state, jsonOf(newGameRecord()));
}
void BM_CipherAnchorLarge(benchmark::State& state) {
    cipherBench(state, jsonOf(makeLargeRecord()));
}

BENCHMARK(BM_SaveNewGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SaveJsonLarge)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_EncipherLarge)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_StoreLarge)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CipherAnchorNewGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CipherAnchorLarge)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The console output as usual, plus each benchmark's real time per iteration in seconds.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // Colour only on a terminal, so the last line stays plain text in a pipe or a log.
    RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    // Each benchmark's real time per iteration in seconds, one entry per repetition.
    std::map<std::string, std::vector<double>> secondsPerIteration;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            secondsPerIteration[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                                      static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Writes of the record per simulated second over `seconds` after a warm-up minute.
double savesPerSimSecond(int crew, double seconds) {
    Scenario::Setup setup;
    setup.seed = 42;
    setup.record = Scenario::crewAndMachines(crew, crew, crew / 10);
    Scenario s(setup);
    std::string error;
    if (!s.build(error)) {
        std::fprintf(stderr, "bench_save: %s\n", error.c_str());
        return -1;
    }
    s.run(60);
    const int before = DataManager::instance->saveCount();
    s.run(seconds);
    return (DataManager::instance->saveCount() - before) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // DES lives in OpenSSL's legacy provider; default stays loaded beside it.
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* deflt = OSSL_PROVIDER_load(nullptr, "default");
    if (!legacy || !deflt) {
        std::fprintf(stderr, "bench_save: cannot load the OpenSSL legacy and default providers\n");
        return 1;
    }
    Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    {
        BenchHost bench;
        (void)bench;
        RecordingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        const auto& t = reporter.secondsPerIteration;
        struct Runs {
            double median = 0, lo = 0, hi = 0;
        };
        const auto at = [&](const char* name) {
            const auto it = t.find(name);
            if (it == t.end() || it->second.empty()) return Runs{};
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            const std::size_t n = v.size();
            return Runs{n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
        };
        const Runs save = at("BM_SaveLarge"), load = at("BM_LoadLarge"), anchor = at("BM_CipherAnchorLarge");
        std::cout.flush();
        if (save.median > 0 && load.median > 0 && anchor.median > 0) {
            const double a = anchor.median;
            std::printf("cipher_large_ms median=%.3f [%.3f..%.3f]\n", a * 1e3, anchor.lo * 1e3, anchor.hi * 1e3);
            std::printf("save_vs_cipher_ratio=%.2f [%.2f..%.2f] load_vs_cipher_ratio=%.2f [%.2f..%.2f]\n",
                        save.median / a, save.lo / a, save.hi / a, load.median / a, load.lo / a, load.hi / a);
            const Runs json = at("BM_SaveJsonLarge"), encipher = at("BM_EncipherLarge");
            // The parts of a save, each measured alone, in cipher passes: the JSON, the game's own
            // encipherment (its DES and the hexadecimal) and the store's write of a text that differs
            // throughout from the last (its wall time, the disk's waits included).
            const Runs stored = at("BM_StoreLarge");
            if (json.median > 0 && encipher.median > 0 && stored.median > 0)
                std::printf("save_parts_vs_cipher json=%.2f encipher=%.2f store=%.2f (each alone)\n", json.median / a,
                            encipher.median / a, stored.median / a);
            const double r = save.median / a;
            std::printf("target save_vs_cipher_ratio <= 1.4: %s (%.2f)\n", r <= 1.4 ? "met" : "MISSED", r);
        } else {
            // A filtered run leaves out one of the three.
            std::printf("save_vs_cipher_ratio=nan load_vs_cipher_ratio=nan\n");
        }
    }
    std::printf("saves_per_sim_second c100=%.2f\n", savesPerSimSecond(100, 300));
    OSSL_PROVIDER_unload(deflt);
    OSSL_PROVIDER_unload(legacy);
    return 0;
}
