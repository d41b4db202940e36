// The command layer against the rules alone: a world without any panel or canvas, every command asked
// under the preconditions that decide it, then run through the one executor. A refused command must leave
// the record exactly as it was; a command that runs must say what it changed, and the wallet's change in
// its result must be the wallet's real change. Then the executor itself (listeners, the trace line,
// nesting, replay) and the command table (every command made again from the arguments it names).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <functional>
#include <set>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShipFixture.h"
#include "app/Scenario.h"
#include "commands/BuildCommand.h"
#include "commands/BuyBoxCommand.h"
#include "commands/BuyFloorCommand.h"
#include "commands/ClaimAchievementCommand.h"
#include "commands/ClaimOfflineCommand.h"
#include "commands/CommandExecutor.h"
#include "commands/CommandTable.h"
#include "commands/DebugGrantCommand.h"
#include "commands/MoveCommand.h"
#include "commands/RecruitCommand.h"
#include "commands/RecruitPool.h"
#include "commands/RefreshRecruitsCommand.h"
#include "commands/ResearchCommand.h"
#include "commands/SellCommand.h"
#include "commands/SettingCommand.h"
#include "commands/SignInCommand.h"
#include "commands/StartBuildCommand.h"
#include "commands/StartMoveCommand.h"
#include "commands/TakeAdOfferCommand.h"
#include "commands/UpgradeCommand.h"
#include "commands/UseItemCommand.h"
#include "commands/WorldRefs.h"
#include "core/AchiPo.h"
#include "core/BuildPanelPo.h"
#include "core/DataManager.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "core/SaveJson.h"
#include "crew/Hero.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/ui/UiCanvas.h"
#include "rewards/OfflineClaim.h"

namespace {
// The scenario's clock starts on 2024-05-06.
constexpr const char* kYesterday = "2024-05-05 20:00:00";
// The same calendar day as the scenario's clock, so a sign-in stamped with it counts as already
// made today.
constexpr const char* kToday = "2024-05-06 01:00:00";

// The crafted records of the ship tests.
struct Crafter : ShipFixture {
    using ShipFixture::craft;
};

// A crystal generator and an offering table on floor 1, one crew member, money in every currency, one
// crystal generator in stock, a bag of a book (usable) and a space junk, yesterday's sign-in.
std::shared_ptr<SaveDataPo> richRecord() {
    // The order fixes the indexes the cases use: machine 0 on floor 1 is of kind 0, the one
    // upgraded and moved, and machine 1 is of kind 8, the one sold.
    auto r = Crafter::craft({{0, 1}, {8, 1}}, 1);
    r->isFirst = 1;
    r->boatMaxFloor = 2;
    // The balances are far above the prices in the cases, so a refusal for lack of money comes
    // only where a case lowers one of them first.
    r->money = 1000000;
    r->diamond = 100000;
    r->iron = 100000;
    // Two sign-ins so far and the last one yesterday, so today's is open and will be the third.
    r->sign_times = 2;
    r->sign_lastTime = kYesterday;
    BuildPanelPo stock;
    stock.machineType = 0;
    stock.successCount = 1;
    stock.haveCount = 1;
    // This is the only stock entry, so kind 0 sits at position 0 of the list, and kind 2 has none,
    // which the out-of-stock cases rely on.
    r->buildPanelPoList.push_back(stock);
    BagItemPo book, junk;
    book.itemType = 0;
    junk.itemType = 14;
    // The positions matter: a use command names both a place in the bag and the item type expected
    // there, so the book is (0, 0) and the junk (1, 14).
    r->bagItemPoList = {book, junk};
    // One counted sign-in reaches a single level that has not been claimed yet. A first claim
    // therefore succeeds and a second finds nothing more to take.
    AchiPo signed1;
    signed1.achiType = static_cast<int32_t>(AchiType::SignTimes);
    signed1.dataCount = 1;
    r->AchiPoList.push_back(signed1);
    return r;
}

// Holds one world at a time. start() builds it from a record, and TearDown() takes it down
// together with the global state a test may have touched: listeners, trace and log. The members
// are public because the callbacks in the case table reach them through a CommandTest reference
// from outside the class.
class CommandTest : public ::testing::Test {
  public:
    // Runs after each row of the case table and once more at the end of the test, so it must work
    // when everything is already gone; resetting an empty pointer does nothing. Listeners and
    // trace go first, then the pool and the offline claim, and last the world they were made in.
    void TearDown() override {
        CommandExecutor::clearListeners();
        Trace::close();
        pool.reset();
        offline.reset();
        scenario.reset();
        if (!tracePath.empty()) std::remove(tracePath.c_str());
        Log::setQuiet(false);
    }

    // The rules alone from `record`, with the candidate pool and the offline claim a panel would own.
    void start(std::shared_ptr<SaveDataPo> record, bool trace = false) {
        // Quiet only while a test's world exists; TearDown() turns the log back on.
        Log::setQuiet(true);
        if (trace) {
            // The process id and the test's name keep tests that run at the same time in separate
            // processes from writing to one trace file.
            tracePath = ::testing::TempDir() + "starboat_commands_" + std::to_string(::getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
            ASSERT_TRUE(Trace::open(tracePath));
        }
        Scenario::Setup s;
        s.seed = 3;
        s.record = std::move(record);
        // Leaves out the canvas and the panels, which is why the pool and the offline claim have
        // to be made by hand below.
        s.withInterface = false;
        scenario = std::make_unique<Scenario>(s);
        std::string error;
        ASSERT_TRUE(scenario->build(error)) << error;
        // Lets the world advance a little before a test acts, so no command is run in a world that
        // has only just been built.
        scenario->run(0.02);
        // The commands take neither object as an argument. They find whichever exists, so a test
        // can play "no recruitment" simply by resetting the pool.
        pool = std::make_unique<RecruitPool>();
        offline = std::make_unique<OfflineClaim>();
    }

    // Looks the record up anew at each call. A reference taken from it belongs to the current
    // world and must not be kept across TearDown() or another start().
    SaveDataPo& rec() { return *DataManager::instance->saveDataPo; }
    // The whole record as save text, so comparing two snapshots catches a change in any field that
    // is saved, not just in the ones a test thinks of.
    std::string snapshot() { return SaveJson::write(rec()); }

    // Returns the trace lines of one event name in the order they were written. It may be called
    // while the trace is still open.
    std::vector<nlohmann::json> events(const std::string& name) {
        // A null argument flushes every open C output stream, so lines still waiting in a buffer
        // reach the file before it is read.
        std::fflush(nullptr);
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == name) out.push_back(j);
        }
        return out;
    }

    std::unique_ptr<Scenario> scenario;
    std::unique_ptr<RecruitPool> pool;
    std::unique_ptr<OfflineClaim> offline;
    // Stays empty unless start() was asked for a trace, and so also tells TearDown() whether there
    // is a file to delete.
    std::string tracePath;
};

using Make = std::function<std::unique_ptr<Command>()>;
using Prepare = std::function<void(CommandTest&)>;

// Puts off making the command until the world exists and has been prepared. The arguments are
// copied into the factory, so they are fixed when the table is written; a value that depends on
// the prepared world needs a lambda of its own.
template <class C, class... P>
Make cmd(P... p) {
    return [=] { return std::unique_ptr<Command>(std::make_unique<C>(p...)); };
}

// One row of the table. The loop starts a fresh world, calls prepare, then make, asks the command
// for its reason and runs it. An expected reason of None means the command must succeed, and only
// then is check called.
struct Case {
    const char* what;
    Prepare prepare;
    Make make;
    CommandReason expected;
    // For a command that runs: what it must have changed (beyond the record being written at all).
    std::function<void(CommandTest&, const CommandResult&)> check = nullptr;
};

// Stands in where nothing needs preparing. The loop calls prepare without testing it, and calling
// an empty std::function would throw.
void none(CommandTest&) {}

// Where the current placement preview stands, or the origin when there is none. It has to be asked
// after a start command has run, so the rows that use it build their command in a lambda and not
// through cmd.
glm::vec3 previewPoint() {
    return Placement::preview() ? Placement::preview()->gameObject().position() : glm::vec3(0);
}
}  // namespace

TEST_F(CommandTest, EveryCommandUnderItsPreconditions) {
    // Gives back a prepare step that overwrites one balance. The rows use it to stand just under a
    // price, such as 14999 gold against 15000 or 1999 diamonds against 2000, so a wrong comparison
    // at the limit shows.
    const auto money = [](int32_t v) { return [v](CommandTest& t) { t.rec().money = v; }; };
    const auto diamonds = [](int32_t v) { return [v](CommandTest& t) { t.rec().diamond = v; }; };
    const auto drawCandidates = [](CommandTest& t) { t.pool->refill(1); };
    const auto noPool = [](CommandTest& t) { t.pool.reset(); };
    // Offers 300 gold, 4 diamonds, 2 iron and one book. Claimed doubled, that must give 600, 8 and
    // 4, and two books on top of the two items already in the bag, four in all.
    const auto offer = [](CommandTest& t) {
        OfflineEarnings::Offer o;
        o.money = 300;
        o.diamond = 4;
        o.iron = 2;
        BagItem item;
        item.itemType = ItemType::m1_书籍;
        o.items = {item};
        t.offline->make(o);
    };
    // The rows may stand in any order, since each has its own world. Some capture the helpers
    // above by reference, so those must be declared before the table and live as long as it does.
    const std::vector<Case> cases = {
        {"research a crystal generator", none, cmd<ResearchCommand>(0), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             // The full price is taken whatever the draw brings. The outcome itself is not
             // compared, only that the result reports one and that the attempt was counted.
             EXPECT_EQ(r.gold, -15000);
             EXPECT_TRUE(r.values.contains("draw"));
             EXPECT_EQ(t.rec().buildPanelPoList[0].totalYanjiuCount, 1);
         }},
        {"research the magic circle", none, cmd<ResearchCommand>(7), CommandReason::NotResearchable},
        {"research with 14999 gold of 15000", money(14999), cmd<ResearchCommand>(0), CommandReason::ShortBalance},
        {"research paid in diamonds with too few",
         [](CommandTest& t) {
             t.rec().buildPanelPoList[0].successCount = 9;  // past the gold limit: 1000 diamonds
             // Gold stays at 1000000, so it is not gold that runs short here: the refusal shows
             // that the price has moved to diamonds.
             t.rec().diamond = 999;
         },
         cmd<ResearchCommand>(0), CommandReason::ShortBalance},
        {"start building from stock", none, cmd<StartBuildCommand>(0), CommandReason::None,
         [](CommandTest&, const CommandResult&) { EXPECT_NE(Placement::preview(), nullptr); }},
        {"start building without stock", none, cmd<StartBuildCommand>(2), CommandReason::NoStock},
        {"confirm a build with no placement", none, [] { return std::make_unique<BuildCommand>(0, glm::vec3(0)); },
         CommandReason::NoPlacement},
        {"confirm a build of a kind out of stock",
         [](CommandTest&) { CommandExecutor::run(StartBuildCommand(0)); },
         [] { return std::make_unique<BuildCommand>(2, previewPoint()); }, CommandReason::NoStock},
        {"upgrade", none, cmd<UpgradeCommand>(1, 0), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             // The new level must agree in the result and in the record. The price is checked only
             // for its sign; the loop compares the exact amount with the wallet.
             EXPECT_EQ(r.values["level"], 2);
             EXPECT_EQ(t.rec().buildPoList[0]->level, 2);
             EXPECT_LT(r.gold, 0);
         }},
        {"upgrade with no gold", money(0), cmd<UpgradeCommand>(1, 0), CommandReason::ShortBalance},
        {"upgrade a machine that is not there", none, cmd<UpgradeCommand>(1, 9), CommandReason::NoTarget},
        {"sell", none, cmd<SellCommand>(1, 1), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             // Index 1 is the kind 8 machine from richRecord(), so the result must name that kind,
             // and one of the two machines stays behind.
             EXPECT_EQ(r.gold, 500);
             EXPECT_EQ(r.values["kind"], 8);
             EXPECT_EQ(t.rec().buildPoList.size(), 1u);
         }},
        {"sell on a floor that does not exist", none, cmd<SellCommand>(7, 0), CommandReason::NoTarget},
        {"move with no placement", none, [] { return std::make_unique<MoveCommand>(1, 0, glm::vec3(0)); },
         CommandReason::NoPlacement},
        {"move a machine that is not there", [](CommandTest&) { CommandExecutor::run(StartMoveCommand(1, 0)); },
         [] { return std::make_unique<MoveCommand>(1, 5, previewPoint()); }, CommandReason::NoTarget},
        {"buy floor 2", none, cmd<BuyFloorCommand>(), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             // boatMaxFloor goes from 2 to 3 when floor 2 is bought.
             EXPECT_EQ(t.rec().boatMaxFloor, 3);
             EXPECT_EQ(r.gold, -4000);
         }},
        {"buy floor 4 with 99 of 100 iron",
         [](CommandTest& t) {
             // Gold is still plentiful, so this floor is refused for its iron alone, which is one
             // short.
             t.rec().boatMaxFloor = 4;
             t.rec().iron = 99;
         },
         cmd<BuyFloorCommand>(), CommandReason::ShortBalance},
        {"buy a floor past the sixth", [](CommandTest& t) { t.rec().boatMaxFloor = 6; }, cmd<BuyFloorCommand>(),
         CommandReason::TopFloor},
        {"refresh the candidates", none, cmd<RefreshRecruitsCommand>(), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             EXPECT_EQ(r.gold, -1000);
             // Candidates are numbered from 1 to 3. The number 0 means that none is chosen, as the
             // NoSelection row below shows.
             for (int k = 1; k <= 3; ++k) EXPECT_NE(t.pool->candidate(k), nullptr) << k;
         }},
        {"refresh with 999 gold", money(999), cmd<RefreshRecruitsCommand>(), CommandReason::ShortBalance},
        {"refresh with no recruitment", noPool, cmd<RefreshRecruitsCommand>(), CommandReason::NoTarget},
        {"recruit the second candidate", drawCandidates, cmd<RecruitCommand>(2), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             // The record starts with one crew member at index 0, so the recruit becomes index 1
             // and the list grows to two.
             EXPECT_EQ(t.rec().heroPoList.size(), 2u);
             EXPECT_EQ(r.values["crew"], 1);
             EXPECT_LT(r.gold, 0);
         }},
        {"recruit with none chosen", drawCandidates, cmd<RecruitCommand>(0), CommandReason::NoSelection},
        {"recruit with no candidates drawn", none, cmd<RecruitCommand>(1), CommandReason::NoSelection},
        {"recruit with no gold", [&](CommandTest& t) {
             // Candidates are drawn first, so that a missing candidate cannot be the cause of the
             // refusal and only the empty wallet is left.
             drawCandidates(t);
             t.rec().money = 0;
         },
         cmd<RecruitCommand>(1), CommandReason::ShortBalance},
        {"use a book", none, cmd<UseItemCommand>(0, 0, 0), CommandReason::None,
         [](CommandTest& t, const CommandResult&) { EXPECT_EQ(t.rec().bagItemPoList.size(), 1u); }},
        {"use space junk", none, cmd<UseItemCommand>(1, 14, 0), CommandReason::Unusable},
        {"use an item the bag no longer holds there", none, cmd<UseItemCommand>(1, 0, 0), CommandReason::BagChanged},
        {"use an item past the bag's end", none, cmd<UseItemCommand>(2, 0, 0), CommandReason::BagChanged},
        {"use an item on a crew member who is not there", none, cmd<UseItemCommand>(0, 0, 4),
         CommandReason::NoTarget},
        {"buy an ordinary box", none, cmd<BuyBoxCommand>(BuyBoxCommand::Box::Ordinary), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             EXPECT_EQ(r.gold, -100);
             // How many items a box holds is left to the draw, so the bag is measured against the
             // result: the two items from the start plus those the result lists.
             EXPECT_EQ(t.rec().bagItemPoList.size(), 2 + r.values["items"].size());
         }},
        {"buy an ordinary box with 99 gold", money(99), cmd<BuyBoxCommand>(BuyBoxCommand::Box::Ordinary),
         CommandReason::ShortBalance},
        {"buy an advanced box with 199 diamonds", diamonds(199), cmd<BuyBoxCommand>(BuyBoxCommand::Box::Advanced),
         CommandReason::ShortBalance},
        {"buy ten advanced boxes with 1999 diamonds", diamonds(1999),
         cmd<BuyBoxCommand>(BuyBoxCommand::Box::AdvancedTen), CommandReason::ShortBalance},
        {"ten advanced boxes", none, cmd<BuyBoxCommand>(BuyBoxCommand::Box::AdvancedTen), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             EXPECT_EQ(r.diamond, -2000);
             // A purchase of ten counts as ten boxes, not as one.
             EXPECT_EQ(t.rec().AchiDataPo.shop_buy2_count, 10);
         }},
        {"the free box with no gold", money(0), cmd<BuyBoxCommand>(BuyBoxCommand::Box::Free), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             EXPECT_EQ(r.gold, 0);
             // The free box costs nothing but is counted in the record all the same.
             EXPECT_EQ(t.rec().AchiDataPo.shop_buy1_count, 1);
         }},
        {"sign in, doubled", none, cmd<SignInCommand>(true), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             // todayReward takes the number of sign-ins before this one, 2, while the record says
             // 3 afterwards. Only the date part of the stamp is compared below, because the hour
             // depends on the scenario's clock.
             EXPECT_EQ(r.diamond, 2 * SignInCommand::todayReward(2));
             EXPECT_EQ(t.rec().sign_times, 3);
             EXPECT_EQ(t.rec().sign_lastTime.substr(0, 10), "2024-05-06");
         }},
        {"sign in twice on a day", [](CommandTest& t) { t.rec().sign_lastTime = kToday; }, cmd<SignInCommand>(false),
         CommandReason::AlreadyClaimed},
        {"claim offline earnings with none offered", none, cmd<ClaimOfflineCommand>(false),
         CommandReason::NothingOffered},
        {"claim offline earnings doubled", offer, cmd<ClaimOfflineCommand>(true), CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             EXPECT_EQ(r.gold, 600);
             EXPECT_EQ(r.diamond, 8);
             EXPECT_EQ(r.iron, 4);
             EXPECT_EQ(t.rec().bagItemPoList.size(), 4u);
         }},
        {"claim offline earnings a second time",
         [&](CommandTest& t) {
             // The offer has to exist and be marked as paid; without an offer the answer would be
             // NothingOffered, as in the row further up.
             offer(t);
             t.offline->paid = true;
         },
         cmd<ClaimOfflineCommand>(false), CommandReason::AlreadyClaimed},
        {"claim a reached achievement fivefold", none, cmd<ClaimAchievementCommand>(AchiType::SignTimes, true),
         CommandReason::None,
         [](CommandTest&, const CommandResult& r) {
             // The fivefold claim multiplies the diamonds and not the progress: gainCount rises by
             // a single level.
             EXPECT_EQ(r.diamond, 50);
             EXPECT_EQ(r.values["gainCount"], 1);
         }},
        {"claim an achievement not reached", none, cmd<ClaimAchievementCommand>(AchiType::Kills, false),
         CommandReason::NotReached},
        {"claim the same level twice",
         [](CommandTest&) { CommandExecutor::run(ClaimAchievementCommand(AchiType::SignTimes, false)); },
         cmd<ClaimAchievementCommand>(AchiType::SignTimes, false), CommandReason::NotReached},
        {"an advert's items", none, [] {
             // The same item is given twice, and both must arrive, so equal items are not merged:
             // the bag goes from two to four.
             BagItem item;
             item.itemType = ItemType::m3_包子;
             return std::unique_ptr<Command>(std::make_unique<TakeAdOfferCommand>(TakeAdOfferCommand::items({item, item})));
         },
         CommandReason::None,
         [](CommandTest& t, const CommandResult& r) {
             EXPECT_EQ(r.values["items"].size(), 2u);
             EXPECT_EQ(t.rec().bagItemPoList.size(), 4u);
         }},
        {"the debug iron", none, cmd<DebugGrantCommand>(DebugGrantCommand::Grant::Iron, 100000), CommandReason::None,
         [](CommandTest&, const CommandResult& r) { EXPECT_EQ(r.iron, 100000); }},
        {"ten debug crew members", none, cmd<DebugGrantCommand>(DebugGrantCommand::Grant::Crew, 10),
         CommandReason::None,
         [](CommandTest& t, const CommandResult&) { EXPECT_EQ(t.rec().heroPoList.size(), 11u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(richRecord());
        c.prepare(*this);
        std::unique_ptr<Command> command = c.make();
        // The command is first asked without being run, and its answer must match what the
        // executor reports below. One side is made a std::string so that the texts are compared
        // and not two pointers.
        EXPECT_EQ(CommandCheck::code(command->query().reason), std::string(CommandCheck::code(c.expected)));
        // Taken after prepare, because some rows change the record or run a command there. Only
        // what the command under test does may count.
        const std::string before = snapshot();
        // Copies, not references: the record's own fields change when the command runs.
        const int32_t gold = rec().money, diamond = rec().diamond, iron = rec().iron;
        const CommandResult r = CommandExecutor::run(*command);
        EXPECT_EQ(r.ok, c.expected == CommandReason::None);
        EXPECT_EQ(CommandCheck::code(r.reason), std::string(CommandCheck::code(c.expected)));
        // The wallet's change as the result tells it is the wallet's change.
        EXPECT_EQ(r.gold, rec().money - gold);
        EXPECT_EQ(r.diamond, rec().diamond - diamond);
        EXPECT_EQ(r.iron, rec().iron - iron);
        if (r.ok) {
            if (c.check) c.check(*this, r);
        } else {
            EXPECT_EQ(snapshot(), before) << "a refused command changed the record";
        }
        // Takes this world down before the next row builds its own. Without it, listeners, trace
        // and world objects would carry over from one row to the next.
        TearDown();
    }
}

TEST_F(CommandTest, TheWorldOfTheRulesHasNoInterface) {
    start(richRecord());
    EXPECT_EQ(UiCanvas::instance, nullptr);
    // Placing, building and moving go through without the placement buttons.
    ASSERT_TRUE(CommandExecutor::run(StartBuildCommand(0)).ok);
    // The point is worked out from the preview before the command runs, then shifted six units
    // along x.
    const CommandResult built = CommandExecutor::run(BuildCommand(0, previewPoint() + glm::vec3(6, 0, 0)));
    ASSERT_TRUE(built.ok);
    EXPECT_EQ(Placement::preview(), nullptr);
    EXPECT_EQ(built.values["floor"], 1);
    // Floor 1 already holds machines 0 and 1, so the new one gets index 2, and the single piece in
    // stock is used up.
    EXPECT_EQ(built.values["index"], 2);
    EXPECT_EQ(rec().buildPoList.size(), 3u);
    EXPECT_EQ(rec().buildPanelPoList[0].haveCount, 0);

    ASSERT_TRUE(CommandExecutor::run(StartMoveCommand(1, 0)).ok);
    // Kept across the move on purpose: the same object must be hidden, shown again and still be
    // valid, so a move may not replace the machine with a new one.
    Machine* moved = WorldRefs::machine(1, 0);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->gameObject().activeSelf()) << "the machine hides while its preview is placed";
    // Stored because it is needed again after the move, when there may be no preview left to ask.
    const glm::vec3 to = previewPoint() + glm::vec3(0, 0, 3);
    ASSERT_TRUE(CommandExecutor::run(MoveCommand(1, 0, to)).ok);
    EXPECT_TRUE(moved->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(rec().buildPoList[0]->position.z, to.z);
}

TEST_F(CommandTest, TheExecutorTellsListenersAndTracesEveryRunAfterTheCommandsOwnEvents) {
    start(richRecord(), true);
    std::vector<std::string> heard;
    // Each run is noted as one short text, "buyFloor ok" or "buyFloor ShortBalance". The callback
    // refers to the local list, so it must not outlive this test.
    const auto id = CommandExecutor::addListener([&](const Command& c, const CommandResult& r) {
        heard.push_back(std::string(c.name()) + (r.ok ? " ok" : std::string(" ") + CommandCheck::code(r.reason)));
    });
    // Exactly the price of the next floor. The first purchase brings the gold to 0, and the second
    // is refused for its balance.
    rec().money = 4000;
    ASSERT_TRUE(CommandExecutor::run(BuyFloorCommand()).ok);
    const CommandResult refused = CommandExecutor::run(BuyFloorCommand());
    EXPECT_EQ(refused.reason, CommandReason::ShortBalance);
    CommandExecutor::removeListener(id);
    // Run after the listener is gone: the list stays at two entries while the trace below has
    // three lines, so the trace does not depend on anyone listening.
    CommandExecutor::run(BuyFloorCommand());
    EXPECT_EQ(heard, (std::vector<std::string>{"buyFloor ok", "buyFloor ShortBalance"}));

    const auto lines = events("command");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "buyFloor");
    EXPECT_EQ(lines[0]["args"], nlohmann::json::object());
    // The whole object is compared, so an extra or missing key fails. The wallet's changes are
    // written even when they are 0, with the command's own value beside them.
    EXPECT_EQ(lines[0]["result"], nlohmann::json::parse(R"({"ok":true,"gold":-4000,"diamond":0,"iron":0,
                                                           "boatMaxFloor":3})"));
    EXPECT_GT(lines[0]["frame"].get<long long>(), 0);
    EXPECT_EQ(lines[1]["result"]["ok"], false);
    EXPECT_EQ(lines[1]["result"]["reason"], "ShortBalance");
    // The payment and the save of the purchase come first; the command line closes them.
    std::fflush(nullptr);
    std::ifstream in(tracePath);
    std::vector<std::string> order;
    for (std::string line; std::getline(in, line);) {
        const std::string e = nlohmann::json::parse(line)["event"];
        // Keeps three kinds of event and drops the others, so further events from the purchase
        // cannot disturb the order being checked.
        if (e == "Cost" || e == "saveData" || e == "command") order.push_back(e);
    }
    ASSERT_GE(order.size(), 3u);
    // Only the first three entries belong to the paid purchase; the command lines of the two
    // refused runs follow them.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"Cost", "saveData", "command"}));
}

namespace {
// A command that runs another from inside its execute.
class NestingCommand : public Command {
  public:
    const char* name() const override { return "nesting"; }
    nlohmann::ordered_json args() const override { return nlohmann::ordered_json::object(); }
    // Agrees without conditions, so the executor is certain to reach execute().
    CommandCheck query() const override { return CommandCheck::yes(); }
    // Keeps the answer to the inner run, which the test can read only after the outer one has
    // returned.
    CommandResult inner;

  protected:
    CommandResult execute() override {
        inner = CommandExecutor::run(BuyFloorCommand());
        // Reports success whatever happened inside, so the refusal of the inner command has to be
        // read from inner.
        return CommandResult::done();
    }
};
}  // namespace

TEST_F(CommandTest, ACommandRunInsideAnotherIsRefusedAndChangesNothing) {
    start(richRecord());
    NestingCommand outer;
    EXPECT_TRUE(CommandExecutor::run(outer).ok);
    EXPECT_FALSE(outer.inner.ok);
    // The record could easily pay for the floor, so an unchanged value means that the nesting
    // stopped the purchase and not the price.
    EXPECT_EQ(rec().boatMaxFloor, 2);
    EXPECT_FALSE(CommandExecutor::running());
    // The executor is usable afterwards.
    EXPECT_TRUE(CommandExecutor::run(BuyFloorCommand()).ok);
}

TEST_F(CommandTest, ReplayRunsACommandFromItsNameAndArguments) {
    start(richRecord());
    EXPECT_TRUE(CommandExecutor::replay("buyFloor", nlohmann::ordered_json::object()).ok);
    EXPECT_EQ(rec().boatMaxFloor, 3);
    // The braces form a JSON object with two keys, the same shape as the arguments in a trace
    // line.
    EXPECT_TRUE(CommandExecutor::replay("upgrade", {{"floor", 1}, {"index", 0}}).ok);
    EXPECT_EQ(rec().buildPoList[0]->level, 2);
    // Names and arguments it cannot read are refused, never guessed.
    for (const auto& [name, args] : std::vector<std::pair<std::string, nlohmann::ordered_json>>{
             {"launchRocket", nlohmann::ordered_json::object()},
             {"upgrade", {{"floor", 1}}},
             {"upgrade", {{"floor", "one"}, {"index", 0}}},
             {"buyBox", {{"box", "golden"}}},
             {"claimAchievement", {{"type", 99}, {"fivefold", false}}}}) {
        // The five calls differ in what is wrong: an unknown name, a missing argument, text where
        // a number belongs, an unknown box and an achievement type out of range. All of them come
        // back as NoTarget.
        SCOPED_TRACE(name + " " + args.dump());
        const CommandResult r = CommandExecutor::replay(name, args);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, CommandReason::NoTarget);
    }
    // Level 2 comes from the valid upgrade above, so neither of the malformed ones went through.
    EXPECT_EQ(rec().buildPoList[0]->level, 2);
}

// Every command, made again by the table from the arguments it names, is the same command.
TEST_F(CommandTest, TheTableMakesEveryCommandAgainFromItsArguments) {
    start(richRecord());
    BagItem item;
    item.itemType = ItemType::m5_南瓜派;
    // These commands are built and never run, so their arguments need not fit the record: there is
    // no machine (2, 3) to upgrade and no third candidate to recruit.
    std::vector<std::unique_ptr<Command>> all;
    all.push_back(std::make_unique<ResearchCommand>(3));
    all.push_back(std::make_unique<StartBuildCommand>(4));
    // Fractions such as 1.5 and -2.25 are exact in binary, so they come back from the text
    // unchanged and can be compared for equality.
    all.push_back(std::make_unique<BuildCommand>(4, glm::vec3(1.5f, -2.25f, 3)));
    all.push_back(std::make_unique<StartMoveCommand>(1, 1));
    all.push_back(std::make_unique<MoveCommand>(1, 1, glm::vec3(-7, 0.5f, 2)));
    all.push_back(std::make_unique<UpgradeCommand>(2, 3));
    all.push_back(std::make_unique<SellCommand>(0, 1));
    all.push_back(std::make_unique<BuyFloorCommand>());
    all.push_back(std::make_unique<RefreshRecruitsCommand>());
    all.push_back(std::make_unique<RecruitCommand>(3));
    all.push_back(std::make_unique<UseItemCommand>(5, 2, 1));
    // Each kind of box is included because it is written as a word of its own in the arguments,
    // and every word must be readable again.
    for (auto box : {BuyBoxCommand::Box::Ordinary, BuyBoxCommand::Box::Advanced, BuyBoxCommand::Box::AdvancedTen,
                     BuyBoxCommand::Box::Free})
        all.push_back(std::make_unique<BuyBoxCommand>(box));
    all.push_back(std::make_unique<SignInCommand>(true));
    all.push_back(std::make_unique<ClaimOfflineCommand>(true));
    all.push_back(std::make_unique<ClaimAchievementCommand>(AchiType::WatchADs, true));
    // An offer can hold gold, diamonds or items, and each form must survive being written and read
    // back.
    all.push_back(std::make_unique<TakeAdOfferCommand>(TakeAdOfferCommand::gold(1234)));
    all.push_back(std::make_unique<TakeAdOfferCommand>(TakeAdOfferCommand::diamonds(56)));
    all.push_back(std::make_unique<TakeAdOfferCommand>(TakeAdOfferCommand::items({item, item})));
    for (auto grant : {DebugGrantCommand::Grant::Gold, DebugGrantCommand::Grant::Diamond,
                       DebugGrantCommand::Grant::Iron, DebugGrantCommand::Grant::Crew,
                       DebugGrantCommand::Grant::Raiders})
        all.push_back(std::make_unique<DebugGrantCommand>(grant, 7));
    for (auto setting : {SettingCommand::Setting::Music, SettingCommand::Setting::Sound,
                         SettingCommand::Setting::Language})
        all.push_back(std::make_unique<SettingCommand>(setting, 1));

    // Collects the names seen, for the check in the other direction after the loop: a row added to
    // the table without a command in the list above fails there.
    std::set<std::string> named;
    for (const auto& c : all) {
        SCOPED_TRACE(c->name() + std::string(" ") + c->args().dump());
        named.insert(c->name());
        // Through the text of a trace line, as a replay reads it.
        const auto args = nlohmann::ordered_json::parse(c->args().dump());
        std::unique_ptr<Command> again = CommandTable::make(c->name(), args);
        // Stops the test here when the table cannot make the command, since the next lines use the
        // pointer.
        ASSERT_NE(again, nullptr);
        EXPECT_STREQ(again->name(), c->name());
        // Two commands count as the same when name and arguments agree. In ordered_json the order
        // of the keys is part of the comparison.
        EXPECT_EQ(again->args(), c->args());
    }
    // And the table has no row that no command answers to.
    for (const CommandTable::Row& row : CommandTable::rows()) EXPECT_TRUE(named.count(row.name)) << row.name;
}

// Every reason a command gives has a code of its own and a text in both languages.
TEST_F(CommandTest, EveryReasonHasACodeAndATextInBothLanguages) {
    start(richRecord());
    std::set<std::string> codes;
    // Walks the reasons by number, which needs consecutive values with NothingOffered as the last.
    // A reason declared after it would be passed over unless this bound is moved.
    for (int k = 0; k <= static_cast<int>(CommandReason::NothingOffered); ++k) {
        const auto reason = static_cast<CommandReason>(k);
        const std::string code = CommandCheck::code(reason);
        SCOPED_TRACE(code);
        // insert reports false when the text is already in the set, which is how a code used twice
        // is found.
        EXPECT_TRUE(codes.insert(code).second) << "two reasons share a code";
        const std::string key = CommandCheck::textKey(reason);
        // None is the one reason without a text key, because a command that may run has nothing to
        // explain to the player.
        if (reason == CommandReason::None) {
            EXPECT_EQ(code, "None");
            EXPECT_EQ(key, "");
            continue;
        }
        for (bool chinese : {true, false}) {
            const std::string text = GameTexts::get(key, chinese);
            // Getting the key itself back is taken as a sign that the lookup found no text in that
            // language.
            EXPECT_NE(text, key) << "no text for " << key;
            EXPECT_FALSE(text.empty()) << key;
        }
    }
}
