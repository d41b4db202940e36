#pragma once
#include <cstdint>
#include <string>

// The columns of one history sample, in their stored order. A sample holds, for its stretch of time:
// the wallet at its end (gold, diamonds, iron), income by source and spending by kind (each in the three
// currencies), crew-seconds by activity, raid counts and the number of commands executed.
class HistoryColumns {
  public:
    enum Currency { Gold = 0, Diamond, Iron, kCurrencies };
    // Sources of income: the machine kinds first (MachineType's values), then the rest.
    enum Source {
        kMachineSources = 9,
        SignIn = kMachineSources,
        Offline,
        Box,
        Advert,
        Achievement,
        Debug,
        Sale,
        OtherIncome,
        kSources
    };
    enum Spend { Research = 0, Building, Upgrade, Floor, Recruit, BoxSpend, OtherSpend, kSpends };
    enum Activity { Working = 0, Walking, Queueing, Sleeping, Fighting, KnockedOut, Idle, kActivities };
    enum Raid { Arrived = 0, Repelled, RanOff, CrewKnockedOut, kRaids };

    static constexpr int kCur = kCurrencies;
    static constexpr int kWallet = 0;
    static constexpr int kIncome = kWallet + kCurrencies;
    static constexpr int kSpending = kIncome + int(kSources) * kCur;
    static constexpr int kCrew = kSpending + int(kSpends) * kCur;
    static constexpr int kRaidCounts = kCrew + kActivities;
    static constexpr int kCommands = kRaidCounts + kRaids;
    static constexpr int kCount = kCommands + 1;

    static constexpr int wallet(int currency) { return kWallet + currency; }
    static constexpr int income(int source, int currency) { return kIncome + source * kCur + currency; }
    static constexpr int spending(int kind, int currency) { return kSpending + kind * kCur + currency; }
    static constexpr int crew(int activity) { return kCrew + activity; }
    static constexpr int raid(int r) { return kRaidCounts + r; }

    // Stable identifiers, used in files and as text keys: "gold", "crystal", "research", "working",
    // "arrived".
    static const char* currencyId(int currency);
    static const char* sourceId(int source);
    static const char* spendId(int kind);
    static const char* activityId(int activity);
    static const char* raidId(int raid);
    // The column's name in files: "wallet.gold", "income.crystal.gold", "spend.floor.diamond",
    // "crew.sleeping", "raids.repelled", "commands".
    static std::string name(int column);

    // Where a command's wallet change goes, by the command's name: its income source and its spending
    // kind.
    static Source sourceOfCommand(const std::string& command);
    static Spend spendOfCommand(const std::string& command);
};
