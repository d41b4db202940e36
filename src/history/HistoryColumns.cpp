/*
 * Gives history columns their text names and sorts commands into kinds of income and spending. A
 * column number is placed by range into wallet, income, spending, crew, raids or commands, and its
 * position within the range picks the words. The word tables are indexed by number, so moving an
 * entry renames columns.
 */
#include "history/HistoryColumns.h"

#include <map>

const char* HistoryColumns::currencyId(int c) {
    static const char* ids[] = {"gold", "diamond", "iron"};
    return c >= 0 && c < kCurrencies ? ids[c] : "?";
}

const char* HistoryColumns::sourceId(int s) {
    static const char* ids[] = {"crystal",  "furnace", "bed",    "training",    "library", "institute",
                                "net",      "circle",  "table",  "signin",      "offline", "box",
                                "advert",   "achievement", "debug", "sale",     "other"};
    // Stops the build when the number of names and the number of sources differ; it cannot notice
    // two names in the wrong order.
    static_assert(sizeof(ids) / sizeof(ids[0]) == kSources);
    return s >= 0 && s < kSources ? ids[s] : "?";
}

const char* HistoryColumns::spendId(int k) {
    static const char* ids[] = {"research", "building", "upgrade", "floor", "recruit", "box", "other"};
    static_assert(sizeof(ids) / sizeof(ids[0]) == kSpends);
    return k >= 0 && k < kSpends ? ids[k] : "?";
}

const char* HistoryColumns::activityId(int a) {
    static const char* ids[] = {"working", "walking", "queueing", "sleeping", "fighting", "knocked_out", "idle"};
    static_assert(sizeof(ids) / sizeof(ids[0]) == kActivities);
    return a >= 0 && a < kActivities ? ids[a] : "?";
}

const char* HistoryColumns::raidId(int r) {
    static const char* ids[] = {"arrived", "repelled", "ran_off", "knocked_out"};
    static_assert(sizeof(ids) / sizeof(ids[0]) == kRaids);
    return r >= 0 && r < kRaids ? ids[r] : "?";
}

std::string HistoryColumns::name(int c) {
    // The tests run upwards through the ranges, so each one needs only the upper end of its own.
    if (c < kIncome) return std::string("wallet.") + currencyId(c - kWallet);
    if (c < kSpending) {
        const int i = c - kIncome;
        // Each source has one column per currency. With three currencies, i = 4 gives 4 / 3 = 1
        // and 4 % 3 = 1, so the name is income.furnace.diamond.
        return std::string("income.") + sourceId(i / kCurrencies) + "." + currencyId(i % kCurrencies);
    }
    if (c < kCrew) {
        const int i = c - kSpending;
        return std::string("spend.") + spendId(i / kCurrencies) + "." + currencyId(i % kCurrencies);
    }
    if (c < kRaidCounts) return std::string("crew.") + activityId(c - kCrew);
    if (c < kCommands) return std::string("raids.") + raidId(c - kRaidCounts);
    return "commands";
}

HistoryColumns::Source HistoryColumns::sourceOfCommand(const std::string& command) {
    // buyBox stands here and in the spending table, so the one command has a kind on both sides.
    static const std::map<std::string, Source> table = {
        {"signIn", SignIn},   {"claimOffline", Offline},         {"buyBox", Box},   {"takeAdOffer", Advert},
        {"claimAchievement", Achievement}, {"debugGrant", Debug}, {"sell", Sale}};
    const auto it = table.find(command);
    return it == table.end() ? OtherIncome : it->second;
}

HistoryColumns::Spend HistoryColumns::spendOfCommand(const std::string& command) {
    static const std::map<std::string, Spend> table = {
        {"research", Research}, {"build", Building},   {"startBuild", Building},     {"upgrade", Upgrade},
        {"buyFloor", Floor},    {"recruit", Recruit}, {"refreshRecruits", Recruit}, {"buyBox", BoxSpend}};
    const auto it = table.find(command);
    // A command that is not in the table is counted as other spending, not refused.
    return it == table.end() ? OtherSpend : it->second;
}
