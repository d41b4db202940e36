#include "app/BalanceRun.h"

#include <cmath>
#include <iostream>
#include <sstream>

#include "app/BalanceStrategy.h"
#include "app/GameSession.h"
#include "app/MilestoneWatch.h"
#include "app/ScriptDriver.h"
#include "app/WorldAssembly.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/MyI18N.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "crew/NullFloatingTextSink.h"
#include "history/ShipHistory.h"
#include "platform/Host.h"
#include "platform/Input.h"

#ifndef SB_VERSION
#define SB_VERSION "0"
#endif

namespace {
constexpr double kFrame = 0.02;

double rounded(double seconds) {
    return std::round(seconds * 100) / 100;
}
}  // namespace

BalanceRun::BalanceRun(Setup setup) : setup_(std::move(setup)), random_(setup_.seed) {}

BalanceRun::~BalanceRun() {
    session_.reset();
    assembly_.reset();
    strategy_.reset();
    watch_.reset();
    MyI18N::resetForTests();
    Host::install(Host::Services{});
}

bool BalanceRun::build(std::string& error) {
    if (auto t = DateTime::parse(setup_.now)) clock_.setStartDateTime(*t);
    Host::Services s;
    s.clock = &clock_;
    s.random = &random_;
    s.store = &store_;
    s.tables = &tables_;
    s.device.deviceId = setup_.deviceId;
    s.device.systemLanguage = "en_US.UTF-8";
    Host::install(s);
    MyI18N::resetForTests();
    if (setup_.record) {
        setup_.record->deviceUniqueIdentifier = setup_.deviceId;
        std::string hex;
        if (!SaveCipher::encipher(SaveJson::write(*setup_.record), setup_.deviceId, hex)) {
            error = "cannot encipher the starting record";
            return false;
        }
        store_.setString(DataManager::kSaveKey, hex);
    }
    watch_ = std::make_unique<MilestoneWatch>();
    if (setup_.strategy == "script") {
        // A script taps panels: the world carries its interface.
        session_ = std::make_unique<GameSession>();
        return session_->build(clock_, error);
    }
    strategy_ = BalanceStrategy::make(setup_.strategy);
    if (!strategy_) {
        error = "no strategy \"" + setup_.strategy + "\" (idle, greedy or --script FILE)";
        return false;
    }
    assembly_ = std::make_unique<WorldAssembly>();
    assembly_->withInterface = false;
    // One thread steps the crowds: a balance run's ship has a few walkers a floor, too few to gain from
    // sharing them (a greedy week takes as long either way), and the seeds of a sweep run as processes
    // side by side, which the workers' waiting would only crowd.
    assembly_->crowdThreads = 1;
    return assembly_->build(clock_, error);
}

void BalanceRun::step() {
    clock_.advance(kFrame);
    if (session_) {
        session_->step(kFrame);
    } else {
        assembly_->frame(kFrame);
        Input::endFrame();
    }
    ++frames_;
    const double t = clock_.realtimeSinceStartup() - start_;
    if (frames_ == 1) {
        start_ = clock_.realtimeSinceStartup();
        // A report run needs no durability: the record stays in memory and is never enciphered and
        // written (nothing in play reads the stored copy back, so the game is the same).
        DataManager::instance->handOver();
        startKey_ = DataUtils::getNowSecond();
        watch_->start(*DataManager::instance, 0);
        if (strategy_) strategy_->start();
        nextMinute_ = 60;
        nextCheck_ = 1;
        return;
    }
    // Commands run between frames (a script's taps) and in them: both are timed by the frame just played.
    watch_->at(rounded(t));
    if (t + 1e-9 >= nextCheck_) {
        nextCheck_ += 1;
        watch_->check(rounded(t));
    }
    if (t + 1e-9 >= nextMinute_) {
        nextMinute_ += 60;
        // Affordability is judged before the strategy buys.
        if (BalanceStrategy* st = strategy_.get(); st || session_) {
            const bool any = st ? st->anythingAffordable() : BalanceStrategy::make("idle")->anythingAffordable();
            dryMinutes_ = any ? 0 : dryMinutes_ + 1;
            longestDry_ = std::max(longestDry_, dryMinutes_);
        }
        if (strategy_) strategy_->minute();
    }
}

bool BalanceRun::run(std::string& error) {
    if (!build(error)) return false;
    NullFloatingTextSink noTexts;
    FloatingTextSink* previous = FloatingTextSink::install(&noTexts);
    const int64_t total = static_cast<int64_t>(setup_.days * 86400 / kFrame + 1e-9);
    bool ok = true;
    if (session_) {
        step();
        ScriptDriver driver(*session_, [this](double) { step(); }, std::cerr);
        std::istringstream in(setup_.scriptText);
        if (driver.run(in, setup_.scriptName) != 0) {
            error = driver.lastError();
            ok = false;
        }
    }
    while (ok && frames_ < total) step();
    FloatingTextSink::install(previous);
    if (!ok) return false;
    finish();
    return true;
}

void BalanceRun::finish() {
    ShipHistory& h = *ShipHistory::instance;
    h.flush();
    const HistoryRecorder& r = h.recorder();
    const bool long_ = setup_.days > 90;
    stretch_ = long_ ? HistoryRecorder::kDay : HistoryRecorder::kHour;
    history_.clear();
    for (const HistorySample& s : r.samples(long_ ? HistoryRecorder::Days : HistoryRecorder::Hours)) {
        if (s.start + stretch_ <= startKey_) continue;  // before this run (a record's own history is none)
        HistorySample x = s;
        x.start = s.start - startKey_;
        history_.push_back(x);
    }
    // Income per hour by day of the run.
    nlohmann::ordered_json byDay = nlohmann::ordered_json::array();
    const int days = static_cast<int>(std::ceil(setup_.days - 1e-9));
    for (int d = 0; d < days; ++d) {
        int64_t sum[3] = {0, 0, 0};
        int64_t hours = 0;
        for (const HistorySample& s : r.samples(HistoryRecorder::Hours)) {
            const int64_t at = s.start - startKey_;
            if (at < int64_t(d) * 86400 || at >= int64_t(d + 1) * 86400) continue;
            ++hours;
            for (int c = 0; c < 3; ++c) sum[c] += s.incomeOf(c);
        }
        const double n = static_cast<double>(std::max<int64_t>(hours, 1));
        byDay.push_back({{"day", d + 1},
                         {"gold", rounded(double(sum[0]) / n)},
                         {"diamond", rounded(double(sum[1]) / n)},
                         {"iron", rounded(double(sum[2]) / n)}});
    }
    // The series the report plots: the wallet at the end of each stretch and the income in it.
    nlohmann::ordered_json series = {{"stretch_s", stretch_}};
    const char* cur[3] = {"gold", "diamond", "iron"};
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (const HistorySample& s : history_) times.push_back(s.start + stretch_);
    series["t_s"] = times;
    for (int c = 0; c < 3; ++c) {
        nlohmann::ordered_json wallet = nlohmann::ordered_json::array(), income = nlohmann::ordered_json::array();
        for (const HistorySample& s : history_) {
            wallet.push_back(s[HistoryColumns::wallet(c)]);
            income.push_back(s.incomeOf(c));
        }
        series[std::string("wallet_") + cur[c]] = wallet;
        series[std::string("income_") + cur[c]] = income;
    }
    const SaveDataPo& rec = *DataManager::instance->saveDataPo;
    nlohmann::ordered_json body;
    body["milestones"] = watch_->toJson();
    body["longest_unaffordable_s"] = longestDry_ * 60;
    body["income_per_hour_by_day"] = byDay;
    body["final_wallet"] = {{"gold", rec.money}, {"diamond", rec.diamond}, {"iron", rec.iron}};
    body["final"] = {{"crew", rec.heroPoList.size()},
                     {"machines", rec.buildPoList.size()},
                     {"floors", rec.boatMaxFloor}};
    body["series"] = series;
    const std::string name = setup_.strategy == "script" ? "script" : setup_.strategy;
    summary_ = {{"version", SB_VERSION}, {"strategy", name}, {"seed", setup_.seed}, {"days", setup_.days},
                {"from", setup_.from.empty() ? "new game" : setup_.from}};
    summary_[name] = body;
}
