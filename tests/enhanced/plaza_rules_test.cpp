// The plaza's rules on the facility fixture's town: the stall bands and the lean toward wanted
// goods, the keeper's talk and the rare gift, the purser's bid, the missionary's hand-out (relief,
// the price cut with its zero-price case, the books), the travelling missionary, and the passers-
// by: who they are, rock-paper-scissors, the volunteers' rivals and the best-of-three brawl.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../town/facility_fixture.h"
#include "game/events/event.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/plaza/plaza_passers_by.h"
#include "town/plaza/plaza_rules.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/town/culture_element.h"
#include "world/town/trading_item.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The cargo screen of the hand-out: the chosen loads are taken from the flagship, as the real
// screen takes them from the ships.
class PlazaHandOutScreens final : public ManagementScreens {
public:
    // Stands in for the cargo screen: each slot in `slots` is copied into the result first and
    // only then overwritten with an empty load, so the caller gets the goods while the first ship
    // no longer holds them. An empty `slots` returns an empty list, which is how the tests play a
    // visitor who picks nothing.
    std::vector<SShipLoad> ChooseCargoToHandOut() override {
        std::vector<SShipLoad> taken;
        CShip& ship = GetShipTable().GetShip(0);
        for (const int slot : slots) {
            taken.push_back(ship.GetLoad(slot));
            ship.SetLoadEntry(slot, SShipLoad{});
        }
        return taken;
    }
    // Opens nothing: it notes the sailor count it was given and reports 0 to the caller.
    int RunCrewView(int newSailors, std::uint32_t) override {
        crewViews.push_back(newSailors);
        return 0;
    }
    // Load slots of ship 0 that the next call hands out; a test sets them before HandOutGoods, and
    // they stay set until changed.
    std::vector<int> slots;
    std::vector<int> crewViews;
};

// Records the rounds of a brawl.
class PlazaRoundStage final : public CPlazaStage {
public:
    using CPlazaStage::CPlazaStage;
    // Replaces the stage's own playing of a round with a log, so a brawl can be judged by the
    // number of entries and of true ones.
    void PlayRound(bool hits) override { rounds.push_back(hits); }
    std::vector<bool> rounds;
};

// Adds the scripted cargo screen and a plaza stage over the fixture's scene. Derived fixtures
// prepare cargo and posts in their constructors, which run after this one, so the screens are
// already bound by then.
class PlazaRulesTest : public test::FacilityTest {
protected:
    static constexpr int kPurserPost = 3;
    static constexpr int kMissionary = 7;

    PlazaRulesTest() : stage(&scene) {
        // The former screens are kept so that the destructor can bind them again. Its body runs
        // before the members are destroyed, so the global binding does not outlive `handOut`.
        previous_ = BindManagementScreens(&handOut);
        Town().SetDegree(0, 0);
    }
    ~PlazaRulesTest() override { BindManagementScreens(previous_); }

    static int Category(int good) { return GetTradingItemTable().GetTradingItem(good).category; }
    // The first good of the category from the good on.
    static int GoodOf(int category, int from = 0) {
        // Searches upward from `from`, that good included. Passing a good's number plus one
        // therefore finds another good of its category, and the none value comes back when no
        // later one exists.
        for (int g = from; g < edition::kTradeGoodCount; ++g)
            if (Category(g) == category) return g;
        return edition::kTradeGoodNone;
    }
    // Seats the person in the first slot whose cabin kind in kLayout serves the post. A layout
    // without such a cabin ends in FAIL, which records the failure and leaves this helper only;
    // the calling constructor goes on.
    static void SeatOnPost(int post, int person) {
        Officer(person).GainExperience(100000, 100000, false);
        const int kind = ShipPostToCabinKind(post);
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            if (kLayout[static_cast<std::size_t>(slot)] == kind) {
                Seat(slot, person);
                return;
            }
        FAIL() << "no cabin for post " << post;
    }
    // Writes straight into ship 0, replacing whatever the slot held. Good and grade must fit in a
    // byte, since the casts would cut larger values silently.
    static void Load(int slot, int good, int grade) {
        GetShipTable().GetShip(0).SetLoadEntry(
            slot, SShipLoad{static_cast<std::uint8_t>(good), static_cast<std::uint8_t>(grade), 10});
    }
    // Gives the count GetCargo returns for the fleet, whatever the goods are; the buffer has room
    // for 25 loads and its contents are dropped.
    static int CargoEntries() {
        std::array<SShipLoad, 25> out{};
        return Fleet().GetCargo(out);
    }

    PlazaHandOutScreens handOut;
    CPlazaStage stage;

private:
    ManagementScreens* previous_ = nullptr;
};

// The development values stand in pairs on both sides of each step: 1999 still gives one stall and
// 2000 gives two, and likewise at 3000, 5000 and 7000.
TEST_F(PlazaRulesTest, StallsOpenWithTheDevelopmentAndShowTheirBandsWithoutWantedGoods) {
    for (const auto& [d, n] : {std::pair{0, 1},
                               {1999, 1},
                               {2000, 2},
                               {2999, 2},
                               {3000, 3},
                               {4999, 3},
                               {5000, 4},
                               {6999, 4},
                               {7000, 5},
                               {9999, 5}})
        EXPECT_EQ(PlazaStallCount(d), n) << d;
    // Indexed by stall, both ends included. The order is not ascending: the third stall covers 49
    // to 74 and the fourth 38 to 57, so goods 49 to 57 may stand on either.
    const std::array<std::pair<int, int>, kPlazaStallCount> bands = {
        {{0, 20}, {21, 37}, {49, 74}, {38, 57}, {75, 99}}};
    for (const int d : {0, 1234, 5555, 9999})
        for (int k = 0; k < kPlazaStallCount; ++k) {
            const int good = ShopGood(k, d);
            EXPECT_GE(good, bands[static_cast<std::size_t>(k)].first) << k << " " << d;
            EXPECT_LE(good, bands[static_cast<std::size_t>(k)].second) << k << " " << d;
        }
    // Comes last because the fleet has no current town from here on; the same call that gave a
    // good above must now give the none value.
    Fleet().SetTownByte(edition::kTownNone);
    EXPECT_EQ(ShopGood(0, 0), edition::kTradeGoodNone);
}

TEST_F(PlazaRulesTest, StallsLeanTowardWantedGoodsAndTheirNeighbours) {
    const int g0 = 30;
    const int g1 = 60;
    // A strong second wanted good takes every stall; with the first alone, it does.
    Town().SetWantedEntry(0, g0, 100);
    Town().SetWantedEntry(1, g1, 100);
    for (int k = 0; k < kPlazaStallCount; ++k)
        EXPECT_EQ(ShopGood(k, 2500), g1) << k;
    // Clearing the second entry leaves good 30 at level 100 as the only strong one, so the stalls
    // that all showed 60 must now all show 30.
    Town().SetWantedEntry(1, edition::kTradeGoodNone, 0);
    for (int k = 0; k < kPlazaStallCount; ++k)
        EXPECT_EQ(ShopGood(k, 2500), g0) << k;
    // A weak wanted good shows itself, a neighbour of its category or the stall's own band.
    Town().SetWantedEntry(0, g0, 0);
    // At level 0 the wanted good no longer decides the stall alone, so the result varies with the
    // second argument. Two hundred values are tried and each result is checked against the allowed
    // goods instead of one fixed answer.
    for (int d = 0; d < 200; ++d) {
        const int good = ShopGood(1, d);
        EXPECT_TRUE(good == g0 || (Category(good) == Category(g0) && std::abs(good - g0) <= 5) ||
                    (good >= 21 && good <= 37))
            << d << " " << good;
    }
}

TEST_F(PlazaRulesTest, TheKeeperTalksAboutAWantedGoodByHowMuchItIsWanted) {
    const int good = 12;
    struct Case {
        int level;
        std::set<int> lines;
    };
    // The levels sit on both sides of the two steps: 135 still draws the strongest pair of lines
    // and 134 the middle one, 75 the middle pair and 74 the weakest.
    for (const Case& c : {Case{200, {808, 728}}, Case{135, {808, 728}}, Case{134, {810, 809}},
                          Case{75, {810, 809}}, Case{74, {727, 729}}, Case{25, {727, 729}}}) {
        Town().SetWantedEntry(0, good, c.level);
        // Either line of a pair may come up, so the talk is repeated and each result is checked
        // for membership. Answer starts every round afresh; without that the count of one line
        // would fail on the second talk.
        for (int n = 0; n < 8; ++n) {
            Answer({});
            ShopTalk(good);
            ASSERT_EQ(Lines().size(), 1u);
            EXPECT_TRUE(c.lines.count(Lines()[0]) == 1) << c.level << " " << Lines()[0];
        }
    }
    // Not wanted itself, but of a wanted good's category.
    Town().SetWantedEntry(0, GoodOf(Category(good), good + 1), 200);
    // Entry 0 now names a different good, found by searching from 13 upward, so good 12 can only
    // match through its shared category.
    Answer({});
    ShopTalk(good);
    EXPECT_TRUE(Heard(806) || Heard(807));
}

TEST_F(PlazaRulesTest, TheRareGiftMovesOneTownItemToTheStoreElseTheKeeperTalks) {
    const int good = 12;  // no wanted good shares its category
    const int item = 40;
    // Without an item in the town the keeper chats: his two lines, the condition or the culture.
    std::array<int, edition::kItemCount> held{};
    // The town's items are listed first and moved afterwards, so changing owners cannot disturb
    // the listing. With all of them given to the World owner, the town has nothing left to give.
    const int n = ListItemsByOwner(held, SItemOwner::Town, kTown);
    for (int i = 0; i < n; ++i)
        GetItemTable()
            .GetItem(held[static_cast<std::size_t>(i)])
            .MoveToOwner(SItemOwner(SItemOwner::World, 0));
    Answer({});
    // Fixes the next draw out of 10000 at 0, the same draw that brings the gift further down. Here
    // it yields only talk, which shows that the draw alone is not enough without an item in the
    // town.
    NextDraw(10000, 0);
    ShopTalk(good);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(std::set<int>({730, 731, ConditionTalkId(Town()), CultureTalkId(Town())})
                    .count(Lines()[0]) == 1);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::TalkAt).empty());

    ASSERT_TRUE(GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Town, kTown)));
    Answer({});
    NextDraw(10000, 0);
    ShopTalk(good);
    EXPECT_EQ(GetItemTable().GetItem(item).GetOwner(), SItemOwner(SItemOwner::Store, 0));
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::TalkAt).size(), 1u);
    EXPECT_TRUE(Heard(366));
    // The next customer gets nothing more: the town holds no item now.
    Answer({});
    NextDraw(10000, 0);
    ShopTalk(good);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::TalkAt).empty());
}

TEST_F(PlazaRulesTest, KeeperLinesForConditionAndCulture) {
    for (const auto& [condition, id] : {std::pair{0, 758},
                                        {1, 759},
                                        {2, 760},
                                        {3, 761},
                                        {4, 762},
                                        {7, 763},
                                        {kConditionNormal, 732}}) {
        ASSERT_TRUE(Town().SetCondition(condition, 0));
        EXPECT_EQ(ConditionTalkId(Town()), id) << condition;
    }
    EXPECT_EQ(CultureTalkId(Town()), 764);
    SetTown(0, {{0, 10, 10}});
    EXPECT_EQ(CultureTalkId(Town()), 785);
}

// Starts from a state in which a bid is possible: a seated purser, two grade-1 loads and one
// grade-2 load of the monopoly good, and a price level of 110. Tests spoil one condition at a time
// from here.
class PlazaSupportTest : public PlazaRulesTest {
protected:
    static constexpr int kMonopoly = 70;
    PlazaSupportTest() {
        GetTradingItemTable().SetMonopolyGood(kMonopoly);
        SeatPurser(true);
        Load(0, kMonopoly, 1);
        Load(1, kMonopoly, 1);
        Load(2, kMonopoly, 2);
        Town().SetPriceLevel(Category(kMonopoly), 110);
    }
};

// Each refusal is followed by a repair of what caused it, so the next one has a single cause. The
// price level is refused at 99 and accepted at 110.
TEST_F(PlazaSupportTest, TheBidNeedsAnExperiencedPurserTheGoodAndRoomForTheShare) {
    EXPECT_TRUE(CanSeekSupport());
    Town().SetPriceLevel(Category(kMonopoly), 99);
    EXPECT_FALSE(CanSeekSupport());
    Town().SetPriceLevel(Category(kMonopoly), 110);
    GetShipTable().GetShip(0).SetLoadEntry(0, SShipLoad{});
    GetShipTable().GetShip(0).SetLoadEntry(1, SShipLoad{});
    // Grade 2 is no offer.
    EXPECT_FALSE(CanSeekSupport());
    // The grade-1 load is back before the town changes, and the level is set to 110 again after
    // SetTown, so the last refusal comes from neither the cargo nor the price.
    Load(0, kMonopoly, 1);
    SetTown(100, {{0, 10, 10}});
    Town().SetPriceLevel(Category(kMonopoly), 110);
    EXPECT_FALSE(CanSeekSupport());
}

// Accepting costs one grade-1 load and two points of price level whether or not the bid succeeds;
// only the share depends on the draw. Declining costs neither, yet the 48 ticks still pass.
TEST_F(PlazaSupportTest, ABidTakesOneGradeOneLoadLowersThePriceAndLetsADayPass) {
    const int category = Category(kMonopoly);
    struct Case {
        bool yes;
        int draw;  // of Random(1000); -1 when not asked
        int shareChange, loadsTaken, message;
    };
    // The purser's chance here is far above 0 and below 999.
    for (const Case& c :
         {Case{true, 0, 1, 1, 143}, Case{true, 999, 0, 1, 144}, Case{false, -1, 0, 0, -1}}) {
        // An accepted bid empties a slot and lowers the level to 108, so cargo and price are
        // rebuilt for each case. The share is not reset, which is why it is read anew before each
        // bid.
        Load(0, kMonopoly, 1);
        Load(1, kMonopoly, 1);
        Load(2, kMonopoly, 2);
        Town().SetPriceLevel(category, 110);
        const int share = Town().GetShare(kHeroForce);
        const std::uint32_t ticks = GetWorld().GetTickCount();
        Answer({c.yes ? 1 : 0});
        // Draw 0 wins and 999 loses against any chance between them. The declined case sets no
        // draw because none is expected.
        if (c.draw >= 0) NextDraw(1000, c.draw);
        EXPECT_EQ(SeekSupport(stage), 0);
        EXPECT_EQ(Town().GetShare(kHeroForce), share + c.shareChange) << c.draw;
        EXPECT_EQ(Fleet().CountCargo(kMonopoly), 3 - c.loadsTaken) << c.draw;
        // The grade-2 load never goes.
        EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(2).grade, 2);
        EXPECT_EQ(Town().GetPriceLevel(category), c.yes ? 108 : 110);
        EXPECT_EQ(GetWorld().GetTickCount(), ticks + 48u);
        if (c.message >= 0) {
            EXPECT_TRUE(Heard(c.message)) << c.message;
        }
    }
}

// Among loads of the good in other grades, the bid gives the first grade-1 load, booty or
// bought alike, as the palace's gift does.
TEST_F(PlazaSupportTest, TheBidGivesTheFirstGradeOneLoadAmongOtherGrades) {
    CShip& ship = GetShipTable().GetShip(0);
    const SShipLoad kept3{kMonopoly, 3, 10};
    const SShipLoad booty{kMonopoly, 1, 0};
    const SShipLoad bought{kMonopoly, 1, 10};
    // The grade-3 load stays in slot 0 while the two grade-1 loads swap places behind it. Slot 1
    // must be emptied both times, so position decides among grade-1 loads and the third field, 0
    // or 10, does not.
    for (const auto& [loads, left] :
         {std::pair{std::array{kept3, booty, bought}, std::array{kept3, SShipLoad{}, bought}},
          {std::array{kept3, bought, booty}, std::array{kept3, SShipLoad{}, booty}}}) {
        for (int slot = 0; slot < 3; ++slot)
            ship.SetLoadEntry(slot, loads[static_cast<std::size_t>(slot)]);
        Town().SetPriceLevel(Category(kMonopoly), 110);
        ASSERT_TRUE(CanSeekSupport());
        Answer({1});
        // A losing draw is enough, as the load is given either way.
        NextDraw(1000, 999);
        SeekSupport(stage);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(ship.GetLoad(slot), left[static_cast<std::size_t>(slot)]) << slot;
    }
}

// Seats person 7 on the missionary's post, so that in the tests below a refusal to hand out comes
// from the cargo and not from an empty post.
class PlazaHandOutTest : public PlazaRulesTest {
protected:
    PlazaHandOutTest() { SeatOnPost(kPostMissionary, kMissionary); }
};

TEST_F(PlazaHandOutTest, AHandOutTakesExactlyTheChosenLoadsAndMovesNoMoneyOrItems) {
    // The missionary is seated but the hold is empty, so there is nothing to offer; three loads
    // make the same question true.
    EXPECT_FALSE(CanHandOutGoods());
    for (int slot = 0; slot < 3; ++slot)
        Load(slot, 10 + slot, 1);
    EXPECT_TRUE(CanHandOutGoods());
    const std::int64_t money = Money();
    std::array<int, edition::kItemCount> itemsBefore{};
    const int storeBefore = ListItemsByOwner(itemsBefore, SItemOwner::Store, kTown);
    // Slots 0 and 2 go, and slot 1 with good 11 must remain in its place. Checking the good as
    // well as the count catches a hand-out that takes the wrong load.
    handOut.slots = {0, 2};
    Answer({1});
    HandOutGoods(stage);
    EXPECT_EQ(CargoEntries(), 1);
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(1).good, 11);
    EXPECT_EQ(Money(), money);
    std::array<int, edition::kItemCount> itemsAfter{};
    EXPECT_EQ(ListItemsByOwner(itemsAfter, SItemOwner::Store, kTown), storeBefore);
    EXPECT_TRUE(Heard(750));

    // Declined, or nothing chosen: nothing goes.
    handOut.slots = {1};
    // A slot is chosen here, so only the answer 0 keeps the load aboard. The next case turns this
    // round: the answer is yes but the choice is empty.
    Answer({0});
    EXPECT_EQ(HandOutGoods(stage), 0);
    EXPECT_EQ(CargoEntries(), 1);
    handOut.slots = {};
    Answer({1});
    EXPECT_EQ(HandOutGoods(stage), 0);
    EXPECT_FALSE(Heard(750));
}

TEST_F(PlazaHandOutTest, APlagueEndsWhenOneHandOutHoldsEnoughMedicine) {
    const int medicine = GoodOf(14);
    ASSERT_NE(medicine, edition::kTradeGoodNone);
    Town().SetDegree(0, 1000);  // need 1000 / 500 + 5 = 7
    // The degree of 1000 asks for 7 medicine loads, so 6 fall just short and 7 just suffice.
    for (const auto& [entries, cured] : {std::pair{6, false}, {7, true}}) {
        ASSERT_TRUE(Town().SetCondition(kConditionPlague, 0));
        std::vector<SShipLoad> loads(static_cast<std::size_t>(entries),
                                     SShipLoad{static_cast<std::uint8_t>(medicine), 1, 10});
        // One load of category 0 goes in front. With 6 medicine loads the list then has 7 entries,
        // and the plague must still stay: only medicine counts toward the need, not the length of
        // the list.
        loads.insert(loads.begin(), SShipLoad{static_cast<std::uint8_t>(GoodOf(0)), 1, 10});
        Answer({});
        ReliefByHandOut(stage, loads);
        EXPECT_EQ(Town().GetCondition() == kConditionNormal, cured) << entries;
        EXPECT_EQ(Heard(811), cured);
    }
}

TEST_F(PlazaHandOutTest, ThePriceCutStaysWithinOneAndTwentyFiveEvenForZeroPrices) {
    struct Case {
        std::int64_t sumP, sumPN;
        int n, cut;
    };
    // Zero sums give the upper limit of 25, and a tiny second sum against 100000 is lifted to the
    // lower limit of 1. The last case reaches 50000000000, which does not fit in 32 bits, hence
    // the 64-bit sums.
    for (const Case& c :
         {Case{0, 0, 3, 25}, Case{3, 3, 3, 6}, Case{1000, 1000, 1, 2}, Case{1000, 20000, 20, 25},
          Case{100000, 1, 1, 1}, Case{2000000000, 2000000000LL * 25, 25, 25}})
        EXPECT_EQ(HandOutPriceCut(c.sumP, c.sumPN, c.n), c.cut) << c.sumP << " " << c.n;

    // A good the culture does not trade keeps its price of 0; a cheap one rises toward its
    // standard price; the category's level falls.
    CCulture& culture = GetCultureTable().GetCulture(0);
    const int untraded = 40;
    // Both goods must share a category, because the price level checked at the end belongs to the
    // category and not to a single good.
    const int cheap = GoodOf(Category(untraded), untraded + 1);
    ASSERT_NE(cheap, edition::kTradeGoodNone);
    culture.SetPrice(untraded, 0);
    const int standard = GetTradingItemTable().GetTradingItem(cheap).standardPrice;
    culture.SetPrice(cheap, standard / 2);
    Town().SetPriceLevel(Category(untraded), 100);
    const std::vector<SShipLoad> loads = {{static_cast<std::uint8_t>(untraded), 1, 10},
                                          {static_cast<std::uint8_t>(cheap), 1, 10}};
    LowerPricesByHandOut(loads);
    EXPECT_EQ(culture.GetPrice(untraded), 0);
    // The gain is a fiftieth of the gap to the standard price, in whole numbers. With a standard
    // of 250 the price starts at 125 and becomes 125 + 125 / 50 = 127.
    EXPECT_EQ(culture.GetPrice(cheap), standard / 2 + (standard - standard / 2) / 50);
    EXPECT_LT(Town().GetPriceLevel(Category(untraded)), 100);
    // A cut between 1 and 25 from a level of 100 leaves 75 to 99, which these two bounds allow
    // together.
    EXPECT_GE(Town().GetPriceLevel(Category(untraded)), 75);
}

// Runs four actions in one visit and compares totals taken before the first with those after the
// last, so a load, an item or money moved twice or lost between actions shows up.
TEST_F(PlazaHandOutTest, MoneyCargoAndItemsBalanceOverAVisitsActions) {
    constexpr int kMonopoly = 70;
    constexpr int kItem = 40;
    GetTradingItemTable().SetMonopolyGood(kMonopoly);
    SeatPurser(true);
    // Each slot has its part: the bid takes the grade-1 monopoly load in slot 0, the hand-out
    // takes slot 1, and the grade-3 load in slot 2 must survive both.
    Load(0, kMonopoly, 1);
    Load(1, 11, 1);
    Load(2, 12, 3);
    Town().SetPriceLevel(Category(kMonopoly), 110);
    ASSERT_TRUE(GetItemTable().GetItem(kItem).MoveToOwner(SItemOwner(SItemOwner::Town, kTown)));
    const auto count = [](int kind) {
        std::array<int, edition::kItemCount> items{};
        return ListItemsByOwner(items, kind, kTown);
    };
    const int store = count(SItemOwner::Store);
    const int held = count(SItemOwner::Town);
    const int cargo = CargoEntries();
    const std::int64_t money = Money();

    // The stall's gift, the purser's bid, one load handed out and a brawl.
    Answer({});
    NextDraw(10000, 0);
    ShopTalk(12);
    Answer({1});
    NextDraw(1000, 0);
    SeekSupport(stage);
    handOut.slots = {1};
    Answer({1});
    HandOutGoods(stage);
    Answer({});
    // A fixed seed makes the brawl repeatable. Won or lost, its returned change must be the whole
    // difference in money, as the other three actions move none.
    SetRandomState(7);
    const std::int64_t brawl = Brawl(stage);

    EXPECT_EQ(count(SItemOwner::Store), store + 1);
    EXPECT_EQ(count(SItemOwner::Town), held - 1);
    EXPECT_EQ(CargoEntries(), cargo - 2);
    EXPECT_EQ(Fleet().CountCargo(kMonopoly), 0);
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(2).good, 12);
    EXPECT_EQ(Money(), money + brawl);
}

TEST_F(PlazaRulesTest, TheMissionaryIsHereOnlyWithHisGoodWantedAndOffersToTravelFromLevelTen) {
    CAdman& adman = GetTownTable().GetAdman();
    adman.SetTown(kTown);
    adman.SetGood(33);
    // The missionary's town already matches, so only the missing demand for good 33 keeps him
    // away.
    EXPECT_FALSE(MissionaryIsHere());
    Town().SetWantedEntry(1, 33, 9);
    EXPECT_TRUE(MissionaryIsHere());
    Answer({});
    MissionaryScene(stage);
    EXPECT_FALSE(Heard(815));
    Town().SetWantedEntry(1, 33, 10);
    Answer({1});
    MissionaryScene(stage);
    EXPECT_TRUE(Heard(816));
    EXPECT_NE(GetPersonTable().GetPlayerPerson().GetPlayerFlags() & kMissionaryAboardFlag, 0u);
    // Town and good 33 still match as before, so it is his going aboard, marked by the player's
    // flag, that makes him absent.
    EXPECT_FALSE(MissionaryIsHere());
}

// ---- passers-by ----

TEST_F(PlazaRulesTest, PasserByPersonsAndSpeakerClasses) {
    EXPECT_EQ(PasserByPerson(49), GetCultureSailor(Town().GetCultureIndex()));
    EXPECT_EQ(PasserByPerson(12), kMissionaryPerson);
    std::set<int> fifty;
    // Figure 50 can stand for either of two persons, so it is asked sixty times to let both
    // appear. Comparing whole sets also rules out a third.
    for (int n = 0; n < 60; ++n)
        fifty.insert(PasserByPerson(50));
    EXPECT_EQ(fifty, (std::set<int>{TownKeeperEntry(13), kJankenPartner}));
    Fleet().SetTownByte(edition::kTownNone);
    EXPECT_EQ(PasserByPerson(48), kMissionaryPerson);
    EXPECT_EQ(PasserBySpeakerClass(170), 2);
}

TEST_F(PlazaRulesTest, RockPaperScissorsAndGreetingsGoToTheirPersons) {
    struct Case {
        int hand, his, line;
    };
    // 0 rock, 1 scissors, 2 paper; the cancel key (-1) plays paper.
    for (const Case& c :
         {Case{0, 1, 867}, Case{1, 2, 867}, Case{2, 0, 867}, Case{0, 2, 868}, Case{1, 0, 868},
          Case{2, 1, 868}, Case{1, 1, 0}, Case{-1, 2, 0}, Case{-1, 0, 867}}) {
        Answer({c.hand});
        NextDraw(3, c.his);
        EXPECT_EQ(JankenTalk(kJankenPartner), c.line) << c.hand << " " << c.his;
    }
    // A menu left because play ended decides nothing.
    GetGameContext().SetGameState(GameState::Title);
    Answer({-1});
    EXPECT_EQ(JankenTalk(kJankenPartner), -1);
    EXPECT_FALSE(Heard(866));
    GetGameContext().SetGameState(GameState::Playing);

    Answer({0});
    PasserByTalk(stage, kJankenPartner, 50);
    EXPECT_TRUE(Heard(864));
    Answer({});
    PasserByTalk(stage, 214, 51);
    EXPECT_TRUE(Heard(861) || Heard(862) || Heard(863));
}

TEST_F(PlazaRulesTest, TheVolunteersRivalsAreTheFirstEnemyAndTheLeastFriendly) {
    CForce& hero = GetForceTable().GetForce(kHeroForce);
    // Only force 3 gets the changed relation, so the search must pass over the hero's own force
    // and force 2, which come earlier in the list.
    ASSERT_TRUE(hero.SetRelation(3, 2, edition::kForceNone));
    const std::array<int, 4> forces = {kHeroForce, 2, 3, 4};
    EXPECT_EQ(FindEnemyForce(forces), 3);
    // The shortened list ends before force 3, so no enemy is left to find.
    EXPECT_EQ(FindEnemyForce(std::span<const int>(forces).first(2)), edition::kForceNone);
    // The result is compared with each candidate's goodwill instead of a fixed number, so the
    // check holds for whatever values the fixture sets and for ties.
    const int least = FindLeastFriendlyForce(forces);
    for (const int f : {2, 3, 4})
        EXPECT_LE(GetForceTable().GetForce(least).GetGoodwill(kHeroForce),
                  GetForceTable().GetForce(f).GetGoodwill(kHeroForce));
    // The hero's force is not its own rival: alone in the list, it gives the none value.
    EXPECT_EQ(FindLeastFriendlyForce(std::span<const int>(forces).first(1)), edition::kForceNone);
}

TEST_F(PlazaRulesTest, ABrawlIsBestOfThreeAndMovesTheMoneyShown) {
    CPerson& player = GetPersonTable().GetPlayerPerson();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Little money: a loss never takes more than there is.
        GetForceTable().GetForce(kHeroForce).AddMoney(-Money() + (seed % 2 == 0 ? 50 : 100000));
        // A lost brawl leaves condition 2 and the loop reuses one player, so life and condition
        // are reset to keep each seed independent.
        player.SetLife(player.GetMaxLife());
        player.SetCondition(0);
        SetRandomState(seed);
        PlazaRoundStage rounds(&scene);
        Answer({});
        const std::int64_t before = Money();
        const std::int64_t change = Brawl(rounds);
        EXPECT_EQ(Money(), before + change) << seed;
        const auto hits =
            static_cast<int>(std::count(rounds.rounds.begin(), rounds.rounds.end(), true));
        const int size = static_cast<int>(rounds.rounds.size());
        // Two equal rounds settle it at once, while one of each needs a third. A win must show
        // exactly two hits and a loss exactly two misses.
        ASSERT_TRUE(size == 2 || size == 3) << seed;
        const bool won = hits == 2;
        EXPECT_TRUE(won || size - hits == 2) << seed;
        const auto boxes = presenter_.CallsOf(PresenterCall::Kind::MessageId);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().id, won ? 330 : 147);
        // The box shows the amount without a sign, so a loss, whose change is negative, is negated
        // before the comparison.
        EXPECT_EQ(boxes.back().args.at(0).text, DigitsText(won ? change : -change));
        EXPECT_EQ(change >= 0, won) << seed;
        if (!won) {
            // With 50 in the purse, this fails for any loss above 50.
            EXPECT_LE(-change, before);
            EXPECT_EQ(player.GetCondition(), 2);
        }
        EXPECT_GE(player.GetLife(), 0);
    }
}

}  // namespace
}  // namespace nv7
