// Recruitment, the crew roster and the bag on a whole game world: candidate prices by the crew's size,
// candidates kept out of the world and the save, row and cell reuse with the selection rules, taps on crew
// members and raiders, status names, and items used on the selected member.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "Welcome.h"
#include "app/WorldAssembly.h"
#include "core/Boat.h"
#include "core/GameController.h"
#include "core/SaveDataPo.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "crew/RandomEventAI.h"
#include "crew_ui/CrewStatText.h"
#include "crew_ui/RecruitTerms.h"
#include "crew_ui/panels/BagItemUI.h"
#include "crew_ui/panels/BagPanel.h"
#include "crew_ui/panels/HeroItem.h"
#include "crew_ui/panels/HeroPanel.h"
#include "crew_ui/panels/HeroZhaomPanel.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace {
// Plays the crew panels inside a fully built game world, calling the handlers that buttons and
// taps would call. Tests usually open a panel, let it settle, act, and then compare the labels
// with the crew list and the save record. The panels are shared instances, and the save is reached
// through DataManager, so a change made directly to the record is what a panel sees when it next
// opens. Time passes only through frame(), which keeps each step under the test's control.
class CrewPanelsTest : public GameFixture {
  protected:
    // The order matters: the fixture first, then the world, then one frame before the welcome is
    // skipped. English is chosen last because most expected texts are English.
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(world.build(clock, error)) << error;
        frame(1);
        skipWelcome();
        MyI18N::Instance().change(LanguageType::English);
    }
    // The clock moves before the world and by the same 0.02 seconds, so both agree on the time
    // within a frame.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advance(0.02);
            world.frame(0.02);
        }
    }
    void settle() { frame(30); }  // past every fade
    // Closes only the window on top. With a tip over a panel it takes two calls to close both, and
    // with nothing open it just lets time pass.
    void closeTop() {
        if (OpenUI* top = world.controller().currOpenWin) top->Hide_alpha();
        settle();
    }
    // Returned by reference, so tests can also edit the live list.
    std::vector<Hero*>& crew() { return world.controller().boat->HeroList; }
    SaveDataPo& save() { return *DataManager::instance->saveDataPo; }
    // The text alone would not prove that the tip is on screen, so the box must also exist and be
    // active.
    bool tipShown(const std::string& text) {
        MsgBoxUI* box = MsgBoxUI::instance;
        return box && box->gameObject().activeSelf() && box->tipBox1_contentText->text == text;
    }

    WorldAssembly world;
};
}  // namespace

TEST_F(CrewPanelsTest, CandidatesFollowThePriceTableForEveryCrewSize) {
    // Most price rows are tested at their first and last crew size, where an off-by-one would
    // show: 3 members still give 50 to 500 with factor 2, while 4 give 100 to 1000 with factor 4.
    struct Case {
        int32_t n, low, high, factor;
    } cases[] = {{0, 50, 500, 2},        {3, 50, 500, 2},         {4, 100, 1000, 4},     {7, 100, 1000, 4},
                 {8, 500, 4000, 8},      {11, 500, 4000, 8},      {12, 500, 8000, 16},   {14, 500, 8000, 16},
                 {15, 500, 10000, 25},   {17, 500, 10000, 25},    {18, 1000, 15000, 50}, {19, 1000, 15000, 50},
                 {20, 2000, 20000, 100}, {24, 2000, 20000, 100},  {25, 3000, 20000, 500}, {34, 3000, 20000, 500},
                 {35, 4000, 25000, 2000}, {49, 4000, 25000, 2000}, {50, 5000, 50000, 10000}, {90, 5000, 50000, 10000}};
    HeroZhaomPanel& p = *HeroZhaomPanel::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const RecruitTerms::Row row = RecruitTerms::forCount(c.n);
        EXPECT_EQ(row.low, c.low);
        EXPECT_EQ(row.high, c.high);
        EXPECT_EQ(row.factor, c.factor);
        // Experience is drawn at random, so each size is tried five times. The lower bound is
        // included and the upper one is not.
        for (int k = 0; k < 5; ++k) {
            Hero* h = p.spawnOne(c.n);
            ASSERT_NE(h, nullptr);
            EXPECT_GE(h->heroPo->exp, c.low);
            EXPECT_LT(h->heroPo->exp, c.high);
            // The price is experience times the factor: with 4 members, 100 experience costs 400.
            EXPECT_EQ(h->zhaomuMoney, h->heroPo->exp * c.factor);
            if (c.n >= 50) {
                // The lowest price in the last row is 5000 * 10000 = 50000000.
                EXPECT_GE(h->zhaomuMoney, 50000000);
            }
            // Each candidate is removed at once, otherwise the 20 cases would leave 100 of them in
            // the world.
            h->gameObject().world()->destroy(h->gameObject());
        }
    }
}

TEST_F(CrewPanelsTest, CandidatesStayOutOfTheWorldAndTheSaveAndSurviveReopening) {
    HeroZhaomPanel& p = *HeroZhaomPanel::instance;
    // Taken before the panel opens, to show later that three candidates added nothing to the crew
    // or to the save.
    const std::size_t crewBefore = crew().size(), recordsBefore = save().heroPoList.size();
    p.open();
    settle();
    frame(100);  // a while of fixed steps: candidates never move nor act
    ASSERT_TRUE(p.hero1 && p.hero2 && p.hero3);
    for (Hero* h : {p.hero1, p.hero2, p.hero3}) {
        EXPECT_TRUE(h->isModel);
        // An exact comparison: after more than two seconds of frames even a small step would show.
        EXPECT_EQ(h->gameObject().position(), world.controller().hideTransform->position());
        // One record uses the first row, so prices run from 50 * 2 = 100 to 499 * 2 = 998.
        EXPECT_GE(h->zhaomuMoney, 100);  // a new game has one crew record
        EXPECT_LE(h->zhaomuMoney, 998);
    }
    EXPECT_EQ(crew().size(), crewBefore);
    EXPECT_EQ(save().heroPoList.size(), recordsBefore);
    // Nothing selected: the prompt, empty stats and a buy button that does not react.
    EXPECT_EQ(p.descLabel->text, "Please select a crew member to view its properties");
    EXPECT_EQ(p.attrLeftLabel->text, "");
    EXPECT_FALSE(p.buyButton->interactable);

    // The address is kept because reopening must show the same candidate object, still selected,
    // and not a new one with similar values.
    Hero* second = p.hero2;
    p.selectCard(2);
    closeTop();
    p.open();
    settle();
    EXPECT_EQ(p.hero2, second);
    EXPECT_EQ(p.heroSelect, second);
    EXPECT_EQ(p.buyDesc->text, "Cost " + std::to_string(second->zhaomuMoney) + "Gold");
}

TEST_F(CrewPanelsTest, BuyingTheFourthMemberMovesTheNextCandidatesToTheNextRow) {
    // Three records are the most that the first price row covers, so the purchase below crosses
    // into the second row.
    RandomEventAI& ai = *RandomEventAI::instance;
    while (save().heroPoList.size() < 3) ai.spawnHero(0);
    save().money = 1000000;
    HeroZhaomPanel& p = *HeroZhaomPanel::instance;
    p.open();
    settle();
    p.selectCard(1);
    Hero* bought = p.hero1;
    // Price and experience are copied now because the candidate is not read again after the
    // purchase. Later its address is only compared.
    const int32_t price = bought->zhaomuMoney, exp = bought->heroPo->exp;
    const auto record = bought->heroPo;
    p.onBuyButton();
    frame();
    EXPECT_EQ(save().money, 1000000 - price);
    ASSERT_EQ(save().heroPoList.size(), 4u);
    // The record itself moves into the save and to the new crew member. Equal contents in a copy
    // would not be enough, as later changes would miss the save.
    EXPECT_EQ(save().heroPoList.back(), record);
    ASSERT_EQ(crew().size(), 4u);
    EXPECT_EQ(crew().back()->heroPo, record);
    EXPECT_EQ(crew().back()->heroPo->exp, exp);
    EXPECT_FALSE(crew().back()->isModel);
    EXPECT_EQ(p.heroSelect, nullptr);
    for (Hero* h : {p.hero1, p.hero2, p.hero3}) {
        ASSERT_NE(h, nullptr);
        EXPECT_NE(h, bought);
        // With four records the second row applies to all three cards, so none may be left over
        // from the cheaper row.
        EXPECT_GE(h->heroPo->exp, 100);
        EXPECT_LT(h->heroPo->exp, 1000);
        EXPECT_EQ(h->zhaomuMoney, 4 * h->heroPo->exp);
    }
}

TEST_F(CrewPanelsTest, ShortGoldForRefreshOrPriceChangesNothing) {
    HeroZhaomPanel& p = *HeroZhaomPanel::instance;
    p.open();
    settle();
    p.selectCard(3);
    Hero *a = p.hero1, *b = p.hero2, *c = p.hero3;
    // Below both costs at once: 999 is too little for a refresh at 1000, and the price minus one
    // is too little to buy. A price of 640 leaves 639.
    save().money = std::min(999, c->zhaomuMoney - 1);
    const int32_t money = save().money;
    p.onRefreshButton();
    EXPECT_TRUE(tipShown("Insufficient balance")) << MsgBoxUI::instance->tipBox1_contentText->text;
    // The first tip is closed so that the next check can only pass if buying shows it again.
    closeTop();
    p.onBuyButton();
    EXPECT_TRUE(tipShown("Insufficient balance"));
    closeTop();
    EXPECT_EQ(save().money, money);
    EXPECT_EQ(p.hero1, a);
    EXPECT_EQ(p.hero2, b);
    EXPECT_EQ(p.hero3, c);
    EXPECT_EQ(p.heroSelect, c);
    EXPECT_EQ(save().heroPoList.size(), 1u);

    // Enough for one refresh: 1500 - 1000 leaves 500.
    save().money = 1500;
    // Read before the refresh, which clears the selection but must leave this text alone.
    const std::string price = p.buyDesc->text;
    p.onRefreshButton();
    EXPECT_EQ(save().money, 500);
    EXPECT_EQ(p.heroSelect, nullptr);
    EXPECT_TRUE(p.hero1 != a && p.hero2 != b && p.hero3 != c);
    // No candidate chosen now: the prompt, no stats, no buying; the other texts stay as they were.
    EXPECT_EQ(p.descLabel->text, "Please select a crew member to view its properties");
    EXPECT_EQ(p.attrLeftLabel->text, "");
    EXPECT_EQ(p.attrRightLabel->text, "");
    EXPECT_FALSE(p.buyButton->interactable);
    EXPECT_EQ(p.buyDesc->text, price);
    EXPECT_EQ(p.refreshDesc->text, "Cost 1000Gold");
    EXPECT_EQ(p.up_title->text, "recruit crew");
}

TEST_F(CrewPanelsTest, RosterShrinksFromFiveRowsToThreeAndFallsBackToTheFirst) {
    RandomEventAI& ai = *RandomEventAI::instance;
    while (crew().size() < 5) ai.spawnHero(100 * static_cast<int32_t>(crew().size()));
    HeroPanel& roster = *HeroPanel::instance;
    roster.openOnly();
    settle();
    ASSERT_EQ(roster.heroItemList.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(roster.heroItemList[i]->gameObject().name(), "HeroItem" + std::to_string(i));
    // The fifth row is chosen because it will not exist in a roster of three, which forces the
    // fallback.
    roster.SelectItem(roster.heroItemList[4]);
    EXPECT_EQ(roster.nameText->text, MyI18N::Lang("hero_name_" + std::to_string(crew()[4]->idx)));
    closeTop();

    // Kept to show that reopening binds the existing row to another member instead of making a new
    // one.
    HeroItem* first = roster.heroItemList[0];
    // Only the list entries are removed. What matters here is that the panel reads this list when
    // it opens.
    crew().erase(crew().begin(), crew().begin() + 2);  // the roster now sees three members
    roster.openOnly();
    settle();
    ASSERT_EQ(roster.heroItemList.size(), 3u);
    EXPECT_EQ(roster.heroItemList[0], first);  // reused, bound to the new first member
    for (int i = 0; i < 3; ++i) EXPECT_EQ(roster.heroItemList[i]->hero.get(), crew()[i]);
    EXPECT_EQ(roster.selectHeroItem, first);
    EXPECT_EQ(first->bgImage->color, roster.selectColor);
    EXPECT_EQ(roster.heroItemList[1]->bgImage->color, roster.noSelectColor);
}

TEST_F(CrewPanelsTest, TappingACrewMemberOrARaiderOpensTheRoster) {
    RandomEventAI& ai = *RandomEventAI::instance;
    // Of 450 experience, 300 went into reaching level 3 and 150 is left towards the next level,
    // hence 150/300 below.
    ai.spawnHero(450);
    HeroPanel& roster = *HeroPanel::instance;
    Hero* second = crew()[1];
    second->onPointerClick();
    settle();
    EXPECT_TRUE(world.controller().isOpenWin);
    ASSERT_EQ(roster.selectHeroItem, roster.heroItemList[1]);
    EXPECT_EQ(roster.heroItemList[1]->bgImage->color, roster.selectColor);
    EXPECT_EQ(roster.heroItemList[0]->bgImage->color, roster.noSelectColor);
    EXPECT_EQ(roster.lvText->text, "Lv 3");
    EXPECT_EQ(roster.expText->text, "EXP 150/300");

    // While a panel is open a tap does nothing.
    crew()[0]->onPointerClick();
    // The tap on the first member was ignored, so the second row is still the selected one.
    EXPECT_EQ(roster.selectHeroItem, roster.heroItemList[1]);
    closeTop();

    Hero* raider = ai.spawnEnemy(0);
    ASSERT_NE(raider, nullptr);
    raider->onPointerClick();
    settle();
    EXPECT_TRUE(roster.openUI->isShow);
    // A raider has no row of its own, so nothing is highlighted, and the name shown is still that
    // of the member viewed before.
    for (HeroItem* row : roster.heroItemList) EXPECT_EQ(row->bgImage->color, roster.noSelectColor);
    EXPECT_EQ(roster.nameText->text, MyI18N::Lang("hero_name_" + std::to_string(second->idx)));
}

TEST_F(CrewPanelsTest, StatusNamesInBothLanguages) {
    // Die and a value outside the enumeration both fall back to the idle name, so an unexpected
    // status still gives readable text.
    struct Case {
        HeroStatus status;
        const char *zh, *en;
    } cases[] = {{HeroStatus::Idle, "空闲中", "Idling"},  {HeroStatus::Move, "移动中", "Moving"},
                 {HeroStatus::Work, "工作中", "Working"}, {HeroStatus::Fight, "战斗中", "Fighting"},
                 {HeroStatus::Sleep, "睡觉中", "Sleeping"}, {HeroStatus::Die, "空闲中", "Idling"},
                 {static_cast<HeroStatus>(42), "空闲中", "Idling"}};
    HeroPanel& roster = *HeroPanel::instance;
    roster.openOnly();
    for (const Case& c : cases) {
        MyI18N::Instance().change(LanguageType::Chinese);
        EXPECT_EQ(HeroPanel::getHeroStatusName(c.status), c.zh);
        crew()[0]->heroStatus = c.status;
        // Redrawn by hand and without a frame, so the member's own behaviour cannot replace the
        // status that was just set.
        roster.renderAuto();
        EXPECT_EQ(roster.image_statueText->text, c.zh);
        MyI18N::Instance().change(LanguageType::English);
        EXPECT_EQ(HeroPanel::getHeroStatusName(c.status), c.en);
    }
}

TEST_F(CrewPanelsTest, TheEvolveButtonAlwaysSaysTheLevelIsTooLow) {
    HeroPanel& roster = *HeroPanel::instance;
    for (int32_t exp : {0, 12525000}) {
        crew()[0]->heroPo->exp = exp;
        // Writing experience to the record does not change the level in play, so it is worked out
        // again here before the panel shows it.
        HeroDataUtils::setLevel(*crew()[0], exp);
        roster.openOnly();
        settle();
        roster.onZhuanButton();
        EXPECT_TRUE(tipShown("Level too low to evolution！"));
        // The first call closes the tip and the second the roster beneath it, so the next pass
        // starts with no window open.
        closeTop();
        closeTop();
    }
    MyI18N::Instance().change(LanguageType::Chinese);
    roster.onZhuanButton();
    EXPECT_TRUE(tipShown("等级太低，无法转职！"));
}

TEST_F(CrewPanelsTest, ItemsUsedFromTheRosterChangeTheMemberAtOnce) {
    // Cells follow the order of this list, and equal items are not stacked.
    save().bagItemPoList = {{3}, {11}, {14}, {11}};
    Hero& h = *crew()[0];
    const int32_t level = h.level, left = h.expLevelLeft, exp = h.heroPo->exp;
    HeroPanel& roster = *HeroPanel::instance;
    BagPanel& bag = *BagPanel::instance;
    roster.openOnly();
    settle();
    // Opens the bag on top of the roster with the selected member as the target, which is why its
    // use button is visible.
    roster.onUseButton();
    settle();
    EXPECT_TRUE(bag.upButton->visible);
    ASSERT_EQ(bag.bagItemUIList.size(), 4u);
    // Two red pills are two cells.
    EXPECT_EQ(bag.bagItemUIList[1]->bagItemPo.itemType, 11);
    EXPECT_EQ(bag.bagItemUIList[3]->bagItemPo.itemType, 11);
    EXPECT_EQ(bag.selectBagItemUI, bag.bagItemUIList[0]);
    EXPECT_EQ(bag.nameText->text, MyI18N::Lang("item_name_3"));
    EXPECT_EQ(bag.descLabel->text, MyI18N::Lang("item_desc_3"));

    // Tofu pudding: ten experience into the record, the level shown stays until the next start.
    bag.onUpButton();
    EXPECT_EQ(h.heroPo->exp, exp + 10);
    EXPECT_EQ(h.level, level);
    EXPECT_EQ(h.expLevelLeft, left);
    // A use rebuilds the cells and drops the selection, so places have to be counted again: types
    // 11, 14 and 11 are left.
    ASSERT_EQ(save().bagItemPoList.size(), 3u);
    EXPECT_EQ(bag.bagItemUIList.size(), 3u);
    EXPECT_EQ(bag.selectBagItemUI, nullptr);
    EXPECT_EQ(bag.nameText->text, "");
    EXPECT_EQ(bag.descLabel->text, "");
    bag.onUpButton();  // nothing selected: nothing happens
    EXPECT_EQ(save().bagItemPoList.size(), 3u);

    // Red pill: the roster's stat text changes at once.
    const std::string before = roster.attrLeftLabel->text;
    bag.selectItem(bag.bagItemUIList[0]);
    bag.onUpButton();
    EXPECT_EQ(h.heroPo->pa, 5);
    EXPECT_EQ(h.heroPo->pb, 5);
    EXPECT_EQ(h.heroPo->pd, 5);
    // 10 from the pudding and 10000 from the pill, both counted from the value at the start.
    EXPECT_EQ(h.heroPo->exp, exp + 10010);
    EXPECT_NE(roster.attrLeftLabel->text, before);
    EXPECT_EQ(roster.attrLeftLabel->text, CrewStatText::left(h, false));
    EXPECT_EQ(roster.attrRightLabel->text, CrewStatText::right(h, false));

    // Space junk: the tip, nothing consumed.
    bag.selectItem(bag.bagItemUIList[0]);
    bag.onUpButton();
    EXPECT_TRUE(tipShown("Space junk is unusable and can only be broken down in research institutes"));
    EXPECT_EQ(save().bagItemPoList.size(), 2u);
    closeTop();

    // The last usable item, then the junk goes by other means: an empty bag.
    bag.selectItem(bag.bagItemUIList[1]);
    bag.onUpButton();
    // Emptied directly in the record because the junk cannot be used up. The bag shows this once
    // it is opened again.
    save().bagItemPoList.clear();
    closeTop();
    bag.openOnly();
    settle();
    EXPECT_FALSE(bag.upButton->visible);
    EXPECT_TRUE(bag.bagItemUIList.empty());
    EXPECT_EQ(bag.selectBagItemUI, nullptr);
    EXPECT_EQ(bag.nameText->text, "");
}

// A use is written with the frame it happened in: a quit right after it keeps the item's effect and
// does not bring the item back.
TEST_F(CrewPanelsTest, AnItemUseIsStoredAtTheEndOfItsFrame) {
    save().bagItemPoList = {{3}, {11}};
    Hero& h = *crew()[0];
    const int32_t exp = h.heroPo->exp;
    HeroPanel::instance->openOnly();
    settle();
    HeroPanel::instance->onUseButton();
    settle();
    // Saving first clears the pending state, so the dirty flag below can only come from the item
    // use.
    DataManager::instance->saveData();
    BagPanel::instance->onUpButton();
    EXPECT_TRUE(DataManager::instance->isDirty());
    // The use only marks the record as changed. The write follows within this frame.
    frame();
    // Read back from storage and not from memory, as a new start of the game would do.
    SaveDataPo back;
    std::string json, why;
    ASSERT_TRUE(DataManager::readStored(kDevice, back, json, why)) << why;
    ASSERT_EQ(back.bagItemPoList.size(), 1u);
    EXPECT_EQ(back.bagItemPoList[0].itemType, 11);
    ASSERT_FALSE(back.heroPoList.empty());
    EXPECT_EQ(back.heroPoList[0]->exp, exp + 10);
}

TEST_F(CrewPanelsTest, ALookOnlyBagUsesNothingAndAChangedBagIsNotMisread) {
    save().bagItemPoList = {{0}, {1}};
    BagPanel& bag = *BagPanel::instance;
    bag.openOnly();
    settle();
    // The handler is called directly although no member was given, so it must refuse by itself and
    // not rely on a hidden button.
    bag.onUpButton();
    EXPECT_EQ(save().bagItemPoList.size(), 2u);
    closeTop();

    // The first record leaves the bag while it is open for use: the cell no longer matches its place.
    bag.openForUse(crew()[0]);
    settle();
    // The selected cell still shows type 0, but the first place in the record now holds type 1.
    // Using by place alone would consume the wrong item.
    save().bagItemPoList.erase(save().bagItemPoList.begin());
    const int32_t pc = crew()[0]->heroPo->pc;
    bag.onUpButton();
    EXPECT_EQ(crew()[0]->heroPo->pc, pc);
    EXPECT_EQ(save().bagItemPoList.size(), 1u);
    // The refused use also brings the cells back in line with the record: one item, one cell.
    EXPECT_EQ(bag.bagItemUIList.size(), 1u);
}
