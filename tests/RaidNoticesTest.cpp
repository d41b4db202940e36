// Raid notices for a player away from the window: boarding and the outcome, only while away and with the
// setting on, nothing for a raid already under way when watching began; and the raid state read from a
// running game.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "Welcome.h"
#include "app/GameSession.h"
#include "app/RaidNotices.h"
#include "crew/RandomEventAI.h"

namespace {
class RaidNoticesTest : public GameFixture {};

TEST_F(RaidNoticesTest, BoardingAndOutcomeOnlyWhileAwayAndSwitchedOn) {
    MyI18N::Instance().change(LanguageType::English);
    std::vector<std::string> sent;
    RaidNotices notices([&](const RaidNotices::Notice& n) { sent.push_back(n.title + " / " + n.body); });
    int asked = 0;
    bool on = true;
    const auto setting = [&] {
        ++asked;
        return on;
    };
    using S = RaidNotices::State;
    struct Step {
        S state;
        bool away;
        const char* want;  // "" for no notice
    } steps[] = {
        {{true, 2, 0}, true, ""},  // under way when watching began: not news
        {{false, 0, 1}, true, "Raid repelled / The crew drove every raider off."},
        {{false, 0, 1}, true, ""},  // nothing new
        {{true, 3, 1}, true, "Raiders are boarding! / 3 raiders boarded floor 0."},
        {{false, 0, 1}, true, "The raiders withdrew / The raiders left after two minutes aboard."},
        {{true, 1, 1}, false, ""},  // the player is looking
        {{false, 0, 2}, false, ""},
    };
    int i = 0;
    for (const Step& s : steps) {
        sent.clear();
        const auto n = notices.observe(s.state, s.away, setting);
        EXPECT_EQ(sent.empty() ? std::string() : sent[0], s.want) << "step " << i;
        EXPECT_EQ(n.has_value(), *s.want != '\0') << "step " << i;
        ++i;
    }
    EXPECT_EQ(asked, 3) << "the setting is read only when there is news for a player away";
    on = false;
    sent.clear();
    notices.observe({true, 1, 2}, true, setting);
    EXPECT_TRUE(sent.empty()) << "switched off";
}

TEST_F(RaidNoticesTest, TheStateIsTheRaidOfTheRunningGame) {
    GameSession session;
    std::string error;
    ASSERT_TRUE(session.build(clock, error)) << error;
    clock.advance(0.02);
    session.step(0.02);
    skipWelcome();
    EXPECT_FALSE(RaidNotices::current().raid);
    // The raid roll succeeds one time in four: roll until raiders board.
    for (int i = 0; i < 200 && !RandomEventAI::instance->isFilght; ++i) RandomEventAI::instance->enemyEventUpdate();
    ASSERT_TRUE(RandomEventAI::instance->isFilght);
    const RaidNotices::State s = RaidNotices::current();
    EXPECT_TRUE(s.raid);
    EXPECT_GT(s.raiders, 0);
    EXPECT_EQ(s.beaten, 0);
}
}  // namespace
