// The purser's gift of the monopoly good at the palace: when it may be offered, and what each
// outcome moves. A welcomed gift raises the share by 2; a refused one may win over another
// force holding a share here, and wins no one over when no other force holds one (the pick from
// an empty list is never drawn). Either way one load of the good leaves the hold, the category's
// price level falls by one and a day passes.
#include <gtest/gtest.h>

#include <array>

#include "facility_fixture.h"
#include "town/facility_talk.h"
#include "town/palace.h"
#include "world/person/person_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class PalaceGiftTest : public test::FacilityTest {
protected:
    static constexpr int kMonopoly = 70;
    static constexpr int kOther = 3;

    PalaceGiftTest() {
        palace.SetScene(&scene);
        GetTradingItemTable().SetMonopolyGood(kMonopoly);
        SeatPurser(true);
        SetShares(40, 0);
        Town().SetPriceLevel(Category(), 110);
        CarryLoads(2);
    }
    static int Category() { return GetTradingItemTable().GetTradingItem(kMonopoly).category; }
    static void SetShares(int hero, int other) {
        STownFixedRecord r = Town().GetFixedRecord();
        r.influence = {};
        r.influence[0] = {kHeroForce, static_cast<std::uint8_t>(hero)};
        if (other > 0) r.influence[1] = {kOther, static_cast<std::uint8_t>(other)};
        Town().SetupFromFixed(r);
    }
    static void CarryLoads(int n) {
        for (int slot = 0; slot < 3; ++slot)
            GetShipTable().GetShip(0).SetLoadEntry(
                slot, slot < n ? SShipLoad{kMonopoly, 1, 10} : SShipLoad{});
    }
    static int Loads() { return Fleet().CountCargo(kMonopoly); }
    static int Goodwill() { return GetForceTable().GetForce(kOther).GetGoodwill(kHeroForce); }

    CPalace palace;
};

TEST_F(PalaceGiftTest, TheGiftIsOfferedOnlyWithAPurserTheGoodAndAHighPrice) {
    EXPECT_TRUE(CanGiveGift());
    const STownFixedRecord offering = Town().GetFixedRecord();
    struct Case {
        const char* name;
        void (*change)();
    };
    const Case cases[] = {
        {"no monopoly good",
         [] { GetTradingItemTable().SetMonopolyGood(edition::kTradeGoodNone); }},
        {"no load of it", [] { CarryLoads(0); }},
        {"the town makes it",
         [] {
             STownFixedRecord r = Town().GetFixedRecord();
             r.products[0] = {kMonopoly, 0, 10};
             Town().SetupFromFixed(r);
         }},
        {"a plain price", [] { Town().SetPriceLevel(Category(), 99); }},
        {"the whole share", [] { SetShares(100, 0); }},
        {"no purser", [] { Data().ResetPosts(); }},
    };
    for (const Case& c : cases) {
        // Each case from the offering state.
        GetTradingItemTable().SetMonopolyGood(kMonopoly);
        CarryLoads(2);
        Town().SetupFromFixed(offering);
        Town().SetPriceLevel(Category(), 110);
        if (Data().GetShipPostHolder(kPostPurser) != kPurserPerson) SeatPurser(true);
        ASSERT_TRUE(CanGiveGift()) << c.name;
        c.change();
        EXPECT_FALSE(CanGiveGift()) << c.name;
    }
}

TEST_F(PalaceGiftTest, EachOutcomeMovesOneLoadThePriceAndADay) {
    struct Case {
        int other;  // the other force's share, 0 for none
        int draw;   // Random(1000): 0 welcomes the gift, 999 refuses it
        int share;  // the hero's share after
        int goodwill;
        bool wonOver;
    };
    for (const Case c : {Case{0, 0, 42, 0, false}, Case{30, 0, 42, 0, false},
                         Case{30, 999, 40, 5, true}, Case{0, 999, 40, 0, false}}) {
        SetShares(40, c.other);
        CarryLoads(2);
        Town().SetPriceLevel(Category(), 110);
        GetForceTable().GetForce(kOther).AddGoodwill(kHeroForce, 50 - Goodwill());
        const int goodwill = Goodwill();
        const std::uint32_t ticks = GetWorld().GetTickCount();
        Answer({1});
        NextDraw(1000, c.draw);
        palace.GiveGift();
        EXPECT_EQ(Loads(), 1) << c.other << " " << c.draw;
        EXPECT_EQ(Town().GetPriceLevel(Category()), 109);
        EXPECT_EQ(GetWorld().GetTickCount(), ticks + 48u);
        EXPECT_EQ(Town().GetShare(kHeroForce), c.share) << c.other << " " << c.draw;
        EXPECT_EQ(Heard(1384), c.draw == 0);
        EXPECT_EQ(Heard(1385), c.draw != 0);
        EXPECT_EQ(Heard(1386), c.wonOver) << c.other;
        EXPECT_EQ(Heard(146), c.wonOver) << c.other;
        EXPECT_EQ(Goodwill() - goodwill, c.goodwill) << c.other << " " << c.draw;
    }
    // Declined by the player: nothing moves.
    CarryLoads(2);
    Town().SetPriceLevel(Category(), 110);
    Answer({0});
    palace.GiveGift();
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(Town().GetPriceLevel(Category()), 110);
}

// Among loads of the good in other grades, the gift is the first grade-1 load, booty or bought
// alike, as at the plaza's bid; a load of another grade never goes.
TEST_F(PalaceGiftTest, TheGiftIsTheFirstGradeOneLoadAmongOtherGrades) {
    CShip& ship = GetShipTable().GetShip(0);
    const SShipLoad kept3{kMonopoly, 3, 10};
    const SShipLoad booty{kMonopoly, 1, 0};
    const SShipLoad bought{kMonopoly, 1, 10};
    for (const auto& [loads, left] :
         {std::pair{std::array{kept3, booty, bought}, std::array{kept3, SShipLoad{}, bought}},
          {std::array{kept3, bought, booty}, std::array{kept3, SShipLoad{}, booty}}}) {
        for (int slot = 0; slot < 3; ++slot)
            ship.SetLoadEntry(slot, loads[static_cast<std::size_t>(slot)]);
        Town().SetPriceLevel(Category(), 110);
        ASSERT_TRUE(CanGiveGift());
        Answer({1});
        NextDraw(1000, 999);
        palace.GiveGift();
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(ship.GetLoad(slot), left[static_cast<std::size_t>(slot)]) << slot;
    }
}

}  // namespace
}  // namespace nv7
