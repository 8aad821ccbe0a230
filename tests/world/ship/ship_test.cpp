/*
 * Checks ship records, the values derived from their design, and the way battle units draw on
 * those records. The central test compares each derived value with a second calculation made here
 * straight from the authored tables, and the worked examples pin single numbers. The others change
 * records through their setters and check limits, searches, owners, cargo and the saved bytes.
 * Tests of the Ships fixture work on the shared world tables, so they first build the records they
 * use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "edition/edition.h"
#include "world/person/item.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_title.h"
#include "world/ship/ship_type_element.h"
#include "world/world_test_fixture.h"
#include "worlddata/world_tables.h"

namespace nv7 {
namespace {

// The characteristics of one design, worked out plainly from the authored numbers.
struct Expected {
    // Actual fills this by position, so the order of the members must match the order of its list.
    // The value is signed and wide, so a wrong result shows as a plain number and does not wrap.
    int maxDurability, mainSquare, foreMizzenSquare, mainLateen, foreMizzenLateen, rowing;
    int required, maximum, guns, broadside;
    long long value;
};

// A second calculation, kept free of the game's own getters so that an error there cannot hide. It
// takes the authored type, the design and a figurehead; of the figureheads only 3 (durability) and
// 4 (gun power) change a result. The size class picks a column in several tables and must be 0 to
// 2.
Expected Work(const generated::SFixedShipType& type, const generated::SFixedShipDesign& d,
              int figurehead) {
    const int s = type.sizeClass;
    const int crewBase[] = {3, 5, 10};
    const int b = crewBase[s];
    // Fittings are one bit each. Many rules below take away a bonus when the bit is clear and add
    // it back at the end, so the net effect is the bonus when the fitting is there and 0 when not.
    auto fit = [&](int n) { return (d.fittings >> n & 1) != 0; };
    // The bits of a rig: 1 mast present, 2 square (lateen if clear), 4 extra square sail, 8 extra
    // lateen sail. Index 1 is the main mast; 0 and 2 are summed as fore and mizzen.
    auto present = [&](int m) { return (d.rigs[m] & 1) != 0; };
    auto square = [&](int m) { return (d.rigs[m] & 2) != 0; };
    auto extraSquare = [&](int m) { return (d.rigs[m] & 4) != 0; };
    auto extraLateen = [&](int m) { return (d.rigs[m] & 8) != 0; };
    auto count = [&](int kind) {
        return static_cast<int>(std::count(d.cabins, d.cabins + 31, kind));
    };
    // A mast counts as either square or lateen, while extra sails add to their own kind. A rig of
    // 1 + 2 + 4 gives 7 + 3 = 10 square and 0 lateen; a rig of 1 + 8 gives 0 square and 8 + 4 = 12
    // lateen.
    auto sq = [&](int m) { return (present(m) && square(m) ? 7 : 0) + (extraSquare(m) ? 3 : 0); };
    auto lat = [&](int m) { return (present(m) && !square(m) ? 8 : 0) + (extraLateen(m) ? 4 : 0); };

    Expected e{};
    const int armour[] = {6, 8, 10};
    // Fittings 2 and 3 add the same amount each: on a medium hull both give 2 x 8 = 16, and
    // figurehead 3 adds 10 more.
    e.maxDurability = type.durability + (fit(2) + fit(3)) * armour[s] + (figurehead == 3 ? 10 : 0);
    const int penaltyBase[] = {0, 4, 10};
    // What the hull costs in sail power. Without fittings 2 to 5 a medium hull has 4 + 6 - 6 = 4,
    // and with all four it has 10, so those fittings slow a ship down.
    const int penalty = penaltyBase[s] + 6 - (fit(2) ? 0 : 1) - (fit(3) ? 0 : 1) -
                        (fit(4) ? 0 : 2) - (fit(5) ? 0 : 2);
    // The penalty is taken from each of the four powers separately, so a ship with no sail of a
    // kind would go below zero without the lower limit.
    e.mainSquare = std::max(0, 8 * sq(1) - (fit(0) ? 0 : 16) - penalty + 16);
    e.foreMizzenSquare = std::max(0, 5 * (sq(0) + sq(2)) - penalty);
    e.mainLateen = std::max(0, 8 * lat(1) - (fit(1) ? 0 : 24) - penalty + 24);
    e.foreMizzenLateen = std::max(0, 6 * (lat(0) + lat(2)) - penalty);
    const int batteries = count(8), rooms = count(7), rowers = count(11);
    // Whole division: one rowing cabin gives 10 / 3 = 3 on a small hull and 10 / 10 = 1 on a large
    // one.
    e.rowing = rowers * 10 / b;
    // Only masts that are present need hands, so an extra sail on a missing mast adds none here,
    // although it does count in sail power and price.
    int sailCrew = 0;
    for (int m = 0; m < 3; ++m)
        if (present(m)) sailCrew += b + (extraLateen(m) ? 1 : 0) + (extraSquare(m) ? 2 : 0);
    sailCrew += -(fit(0) ? 0 : 1) - (fit(1) ? 0 : 4) + 5;
    const int gunCrew = batteries * 20 - (fit(6) ? 0 : 2) - (fit(7) ? 0 : 2) + 4;
    // The maximum is built on the required crew, so this has to be worked out first. Anything that
    // raises the need raises the maximum by as much.
    e.required = b + gunCrew + rowers * 40 + sailCrew;
    e.maximum = 5 * b + e.required + rooms * 60;
    // 24 guns a battery, with two limits. No battery still gives 2 guns, and from four batteries
    // on the count stays at 96, so five give 96 and not 120. Bow and stern guns are added after
    // the limit and can pass it.
    int guns = batteries * 24;
    if (guns == 0) guns = 2;
    if (guns > 88) guns = 96;
    e.guns = guns + (fit(7) ? 6 : 0) + (fit(6) ? 6 : 0);
    const int power[] = {1, 2, 3, 4, 5, 5, 0, 0};
    // The 1 added to the batteries lets a ship without any still fire; a figurehead bonus is
    // multiplied along with the gun's own power.
    e.broadside = (batteries * 3 + 1) * (power[d.gunType] + (figurehead == 4 ? 2 : 0));
    const int priceBase[] = {10, 50, 70, 100, 200, 250, 0, 0};
    const int multiplier[] = {1, 3, 9, 27, 81};
    int extras = 0;
    for (int m = 0; m < 3; ++m)
        extras += extraSquare(m) + extraLateen(m);
    // The type's value and the guns are both taken at half price. Two batteries of gun type 1 give
    // 50 x 9 x 20 / 2 = 4,500; above four batteries the multiplier stays at 81.
    e.value = type.value / 2 + 100 * extras + (fit(0) ? 500 : 0) +
              1000 * (fit(2) + fit(3) + fit(4) + fit(5)) +
              400 * (fit(1) + fit(6) + fit(7) + fit(8)) +
              priceBase[d.gunType] * multiplier[std::min(batteries, 4)] * 20 / 2;
    return e;
}

// Reads the same values from a ship through the common base, in the order of the members of
// Expected.
Expected Actual(const CShipBase& ship) {
    return {ship.GetMaxDurability(),
            ship.GetMainSquareSailPower(),
            ship.GetForeMizzenSquareSailPower(),
            ship.GetMainLateenSailPower(),
            ship.GetForeMizzenLateenSailPower(),
            ship.GetRowingPower(),
            ship.GetRequiredSailors(),
            ship.GetMaxSailors(),
            ship.GetGunCount(),
            ship.GetBroadsidePower(),
            static_cast<long long>(ship.GetShipValue())};
}

// Compares member by member, so a failure names the value that is off and not just the ship.
void ExpectSame(const Expected& a, const Expected& e, const std::string& what) {
    EXPECT_EQ(a.maxDurability, e.maxDurability) << what;
    EXPECT_EQ(a.mainSquare, e.mainSquare) << what;
    EXPECT_EQ(a.foreMizzenSquare, e.foreMizzenSquare) << what;
    EXPECT_EQ(a.mainLateen, e.mainLateen) << what;
    EXPECT_EQ(a.foreMizzenLateen, e.foreMizzenLateen) << what;
    EXPECT_EQ(a.rowing, e.rowing) << what;
    EXPECT_EQ(a.required, e.required) << what;
    EXPECT_EQ(a.maximum, e.maximum) << what;
    EXPECT_EQ(a.guns, e.guns) << what;
    EXPECT_EQ(a.broadside, e.broadside) << what;
    EXPECT_EQ(a.value, e.value) << what;
}

class Ships : public test::WorldTest {
protected:
    CShipElement& table = GetShipTable();
    CShip& Ship(int i) { return table.GetShip(i); }
};

// First the fixed ships as the new game made them, then each type built afresh. Both parts go
// through Work, so a change of a rule must be made there as well.
TEST_F(Ships, EveryFixedShipHasTheCharacteristicsItsDesignGives) {
    // Built ships and the fixed ships of the new game, against the rules worked out by hand.
    for (int s = kFirstFixedShip; s < edition::kShipCount; ++s) {
        const CShip& ship = Ship(s);
        // Creature ships are authored under numbers from 202 on but stored from
        // FirstCreatureShip() on. The first creature therefore maps to 202, which is entry 102 of
        // a table that starts at ship 100.
        const int authored = s < FirstCreatureShip() ? s : s - FirstCreatureShip() + 202;
        const auto& fixed = generated::kFixedShips[authored - 100];
        const auto& type = generated::kFixedShipTypes[fixed.type];
        // Stops here on a wrong type, since the other comparisons would then use the wrong design.
        ASSERT_EQ(ship.GetTypeNumber(), fixed.type) << s;
        const Expected e = Work(type, fixed.design, 13);
        ExpectSame(Actual(ship), e, "ship " + std::to_string(s));
        EXPECT_EQ(ship.GetDurability(), e.maxDurability) << s;
        // Fixed ships start with a crew halfway between required and maximum, rounded down: 65 and
        // 210 would give 137.
        EXPECT_EQ(ship.GetSailors(), (e.required + e.maximum) / 2) << s;
    }
    // Each type built into a fleet record, with the figureheads that change the values.
    for (int t = 0; t < edition::kShipTypeCount; ++t) {
        // 13 changes nothing, 3 adds 10 durability and 4 adds 2 to the gun power: two batteries of
        // gun type 1 go from 7 x 2 = 14 to 7 x 4 = 28.
        for (const int figurehead : {13, 3, 4}) {
            // The same record is built over in each round, so the figurehead is set after the
            // build.
            CShip& ship = Ship(20);
            ASSERT_EQ(ship.BuildFromType(t, 5), 1);
            ship.SetFigurehead(figurehead);
            ExpectSame(Actual(ship),
                       Work(generated::kFixedShipTypes[t], generated::kFixedShipTypes[t].design,
                            figurehead),
                       "type " + std::to_string(t) + " figurehead " + std::to_string(figurehead));
        }
    }
}

TEST_F(Ships, WorkedExamplesOfTheRules) {
    // A medium hull with two square masts, a lateen mizzen, fittings 0 and 1, two batteries of
    // gun type 1: the numbers worked out on paper.
    CShip& ship = Ship(9);
    ship.BuildFromType(8, 0);  // 卡拉克帆船
    // The sums below use the medium column of the tables and mean nothing for another size.
    ASSERT_EQ(ship.GetSizeClass(), 1);
    EXPECT_EQ(ship.GetMaxDurability(), 70);
    // penalty 4 + 6 - 1 - 1 - 2 - 2 = 4; main square 8 x 7 - 4 + 16 = 68; fore+mizzen 5 x 7 - 4
    EXPECT_EQ(ship.GetMainSquareSailPower(), 68);
    // 5 x 7 - 4 = 31: one of the two outer masts is square, the other lateen, and the penalty of 4
    // is taken once.
    EXPECT_EQ(ship.GetForeMizzenSquareSailPower(), 31);
    // main lateen: no lateen main, 0 - 4 + 24 = 20; fore+mizzen lateen 6 x 8 - 4 = 44
    EXPECT_EQ(ship.GetMainLateenSailPower(), 20);
    EXPECT_EQ(ship.GetForeMizzenLateenSailPower(), 44);
    // value 7000 + 500 + 400 + 50 x 9 x 20 / 2
    EXPECT_EQ(ship.GetShipValue(), 7000u + 500 + 400 + 4500);
    // crew: sail 3 x 5 + 5 = 20, guns 40 - 4 + 4 = 40; required 5 + 40 + 20; maximum + 25 + 120
    EXPECT_EQ(ship.GetRequiredSailors(), 65);
    EXPECT_EQ(ship.GetMaxSailors(), 210);
}

// Three batteries with both end guns give 72 + 12 = 84; five with a bow gun are cut from 120 to 96
// and then get 6, which makes 102.
TEST_F(Ships, GunCountsFollowTheBatteries) {
    struct Case {
        int batteries;
        bool bowGun, sternGun;
        int guns;
    } cases[] = {{0, false, false, 2},
                 {1, false, false, 24},
                 {3, true, true, 84},
                 {4, false, false, 96},
                 {5, true, false, 102}};
    CShip& ship = Ship(30);
    for (const Case& c : cases) {
        // The build gives a valid record. After it each cabin position and both gun fittings are
        // set outright, so nothing of the type's own design is counted.
        ship.BuildFromType(0, 0);
        for (int p = 0; p < kCabinPositionCount; ++p)
            ship.SetCabinKind(p, p >= 20 && p < 20 + c.batteries ? kCabinGunBattery : kNoCabinKind);
        ship.SetFitting(kFittingBowGun, c.bowGun);
        ship.SetFitting(kFittingSternGun, c.sternGun);
        EXPECT_EQ(ship.GetGunCount(), c.guns) << c.batteries;
    }
    // Prices stop at four batteries: a record holding more is priced as four.
    EXPECT_EQ(GetGunPrice(5, 4, false), 250 * 81 * 20);
    EXPECT_EQ(GetGunPrice(5, 31, false), 250 * 81 * 20);
    // The last argument asks for the half price, the one that goes into a ship's value.
    EXPECT_EQ(GetGunPrice(1, 2, true), 50 * 9 * 20 / 2);
    EXPECT_EQ(GetGunPrice(7, 2, false), 0);
}

// The Add calls clamp the result between 0 and the ship's maximum and do not refuse a change that
// goes too far.
TEST_F(Ships, DurabilityAndSailorsStayInTheirBounds) {
    CShip& ship = Ship(10);
    ship.BuildFromType(11, 0);
    // Taken before any figurehead is set, so it is the plain maximum that the last part returns
    // to.
    const int max = ship.GetMaxDurability();
    // 3 - 5 would be -2.
    ship.SetDurability(3);
    ship.AddDurability(-5);
    EXPECT_EQ(ship.GetDurability(), 0);
    ship.SetDurability(max - 10);
    ship.AddDurability(50);
    EXPECT_EQ(ship.GetDurability(), max);
    ship.AddDurability(INT_MAX);  // no wrap-around through a 32-bit sum
    EXPECT_EQ(ship.GetDurability(), max);
    ship.AddDurability(INT_MIN);
    EXPECT_EQ(ship.GetDurability(), 0);

    ship.SetSailors(10);
    ship.AddSailors(INT_MAX);
    EXPECT_EQ(ship.GetSailors(), ship.GetMaxSailors());
    ship.AddSailors(INT_MIN);
    EXPECT_EQ(ship.GetSailors(), 0);

    // Removing an armour figurehead from a ship at full durability cuts it by 10.
    ship.SetFigurehead(kFigureheadArmour);
    // The maximum is read again because the armour figurehead has just raised it; the old value
    // would leave the ship 10 short of full, with nothing to cut.
    ship.SetDurability(ship.GetMaxDurability());
    EXPECT_EQ(ship.RemoveFigurehead(), kFigureheadArmour);
    EXPECT_EQ(ship.GetDurability(), max);
    EXPECT_EQ(ship.GetFigurehead(), kNoFigurehead);
}

// A name holds 18 bytes at most, and a double-byte character is kept whole or dropped.
TEST_F(Ships, NamesAreCopiedBounded) {
    CShip& ship = Ship(11);
    ship.BuildFromType(0, 0);
    // 26 letters, of which the first 18 stay.
    ship.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(ship.GetShipName(), "ABCDEFGHIJKLMNOPQR");
    // Seventeen single bytes and a double-byte character: the character does not fit whole.
    ship.SetName("ABCDEFGHIJKLMNOPQ\xA4\xA4");
    EXPECT_EQ(ship.GetShipName(), "ABCDEFGHIJKLMNOPQ");
    // The length is given because a view made from the literal alone would end at the zero byte.
    // The name ends there too.
    ship.SetName(std::string_view("AB\0CD", 5));
    EXPECT_EQ(ship.GetShipName(), "AB");
}

// The steps build on each other: the 100 records are filled first, so a later search can find only
// what the test has released or marked.
TEST_F(Ships, TableSearches) {
    for (int i = 0; i < 100; ++i)
        Ship(i).BuildFromType(0, 3);
    EXPECT_EQ(table.FindFreeShip(), edition::kShipNone);
    Ship(2).Release();
    EXPECT_EQ(table.FindFreeShip(), edition::kShipNone);  // records 0-7 are never handed out
    // Released in falling order, so that finding 9 shows the search goes by index and not by time
    // of release.
    Ship(40).Release();
    Ship(9).Release();
    EXPECT_EQ(table.FindFreeShip(), 9);

    Ship(12).SetTaken(true);
    Ship(13).SetTaken(true);
    // The mark is kept out of what GetFittings returns, so code that reads the fittings does not
    // meet it.
    EXPECT_EQ(Ship(12).GetFittings() & kTakenMark, 0);
    // Moves both marked ships to town 7 and takes the mark off, so a ship is handled once.
    EXPECT_TRUE(table.DockMarkedShips(7));
    EXPECT_FALSE(Ship(12).IsTaken());
    EXPECT_EQ(Ship(13).GetDockTown(), 7);
    std::array<std::uint8_t, kSavedShipCount> docked{};
    // The other records were built in town 3, so only ships 12 and 13 are listed.
    EXPECT_EQ(table.FindShipsDockedAt(docked, 7), 2);
    Ship(14).SetTaken(true);
    EXPECT_TRUE(table.ReleaseMarkedShips());
    EXPECT_FALSE(Ship(14).IsShipPresent());
    // The marked ship is gone by now; false says that nothing was released.
    EXPECT_FALSE(table.ReleaseMarkedShips());

    std::array<std::uint8_t, 94> models{};
    EXPECT_GE(table.ListFixedShipsOfType(8, models), 1);
    EXPECT_EQ(models[0], 108);
    std::array<std::uint8_t, edition::kShipTypeCount> types{};
    // A type's areas are saved as one byte, areas 0 to 7, so area 8 lists no type.
    EXPECT_EQ(GetShipTypeTable().ListTypesOfArea(8, &types), 0);

    // A ship built from another remembers which one and takes its name; releasing it forgets the
    // model again.
    Ship(0).BuildFromShip(105, 3);
    EXPECT_EQ(table.GetShipModel(0), 105);
    EXPECT_EQ(Ship(0).GetShipName(), Ship(105).GetShipName());
    Ship(0).Release();
    EXPECT_EQ(table.GetShipModel(0), edition::kShipNone);
}

// The stored captain and the answered one differ: without a captain of its own, a ship answers
// with the sailor of fleet 0, so callers still get a person.
TEST_F(Ships, ACaptainlessShipAnswersTheHerosSailorAndAReleasedShipReturnsItsFigurehead) {
    CFleet& hero = GetFleetTable().GetFleet(0);
    hero.SetInUse(true);
    Ship(30).BuildFromType(3, 5);
    EXPECT_EQ(Ship(30).GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(Ship(30).GetCaptain(), hero.GetSailorPerson());
    EXPECT_EQ(Ship(30).GetCaptainRecord(),
              GetPersonTable().GetPersonRecord(hero.GetSailorPerson()));
    Ship(30).SetCaptain(44);
    EXPECT_EQ(Ship(30).GetCaptain(), 44);
    // Person 0 leads to the player's own record.
    Ship(30).SetCaptain(0);
    EXPECT_EQ(Ship(30).GetCaptainRecord(), &GetPersonTable().GetPlayerPerson());

    EXPECT_EQ(Ship(30).GetFigureheadItem(), edition::kItemNone);
    const int item = ItemOfFigurehead(0);
    CItem& figurehead = GetItemTable().GetItem(item);
    // The ship finds its figurehead by the item's owner, so moving the item is enough and the ship
    // itself is not touched.
    ASSERT_EQ(figurehead.MoveToOwner(SItemOwner(SItemOwner::Ship, 30)), 1);
    EXPECT_EQ(Ship(30).GetFigureheadItem(), item);
    Ship(30).Release();
    EXPECT_FALSE(Ship(30).IsShipPresent());
    // Release hands the item back to the store; otherwise it would belong to a ship that no longer
    // exists.
    EXPECT_EQ(figurehead.GetOwner(), SItemOwner(SItemOwner::Store, 0));
}

// The arguments of SetLoad are place, good, grade and amount. Place 1 holds no good but a leftover
// grade and amount: the good alone decides that it is empty. Compacting moves place 2 up and
// resets the empty places to grade 1, amount 0.
TEST_F(Ships, CargoCompactsInOrder) {
    CShip& ship = Ship(15);
    ship.BuildFromType(8, 0);
    const int none = edition::kTradeGoodNone;
    ship.SetLoad(0, 5, 1, 10);
    ship.SetLoad(1, none, 2, 9);
    ship.SetLoad(2, 7, 2, 3);
    EXPECT_EQ(ship.CountLoads(), 2);
    EXPECT_EQ(ship.CompactLoads(), 2);
    const SShipLoad want[] = {{5, 1, 10},
                              {7, 2, 3},
                              {static_cast<std::uint8_t>(none), 1, 0},
                              {static_cast<std::uint8_t>(none), 1, 0},
                              {static_cast<std::uint8_t>(none), 1, 0}};
    for (int i = 0; i < kShipLoadCount; ++i)
        EXPECT_EQ(ship.GetLoad(i), want[i]) << i;
    EXPECT_TRUE(ship.GetLoad(0).IsMonopolyGood(5));
    EXPECT_FALSE(ship.GetLoad(1).IsMonopolyGood(7));  // grade 2
}

// Saves, starts a new game, loads and saves again. Equal bytes cover the fields that no line
// checks by name. Values at the top of their range are used where a narrower field would cut them.
TEST_F(Ships, SaveAndLoadGiveTheSameBytes) {
    CShip& ship = Ship(0);
    ship.BuildFromShip(110, 4);
    ship.SetName("\xA4\xA4\xA4\xE5\xAF\xE8");
    ship.SetCaptain(edition::kPersonCount);  // the player's own record
    ship.SetFigurehead(11);
    ship.SetLoad(4, 3, 2, 65535);
    ship.SetWater(500);
    ship.SetFood(65535);
    ship.SetExtraLateenSail(2, true);
    ship.SetFitting(kFittingRam, true);
    // The last type together with the "no town" value, both still valid in a load.
    Ship(99).BuildFromType(edition::kShipTypeCount - 1, edition::kTownNone);
    Ship(50).BuildFromType(3, 0);
    Ship(50).SetTaken(true);
    GetShipTypeTable().GetShipType(2).SetAreaMask(0xff);

    auto save = [](CSaveDataFile& f) {
        // The table parts are called by name: the world object overrides Save and Load as a whole.
        GetShipTypeTable().CShipTypeElement::Save(f);
        GetShipTable().CShipElement::Save(f);
    };
    const auto first = SaveBody(save);
    // Types and ship records, model bytes: types one byte each, ships 100 records of 88 bytes.
    EXPECT_EQ(first.size(), 256u + edition::kShipTypeCount + 100 * 88 + 8);

    // Replaces the whole world, so the ships and area masks compared below must come from the
    // saved bytes.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(first, [](CSaveDataFile& f) {
        GetShipTypeTable().CShipTypeElement::Load(f);
        GetShipTable().CShipElement::Load(f);
    }));
    EXPECT_EQ(SaveBody(save), first);
    EXPECT_EQ(Ship(0).GetShipName(), "\xA4\xA4\xA4\xE5\xAF\xE8");
    EXPECT_EQ(table.GetShipModel(0), 110);
    EXPECT_TRUE(Ship(50).IsTaken());
    // The fixed ships are as the new game made them.
    EXPECT_EQ(Ship(110).GetDurability(), Ship(110).GetMaxDurability());
    EXPECT_EQ(Ship(110).GetTypeNumber(), 10);
}

// Each case puts one value just outside its table, or far outside for cargo, into an otherwise
// good body and expects the file to be marked as damaged.
TEST_F(Ships, LoadRefusesIndicesOutOfTheirTables) {
    Ship(1).BuildFromType(0, 0);
    auto save = [](CSaveDataFile& f) { GetShipTable().CShipElement::Save(f); };
    const auto good = SaveBody(save);
    // Offsets in the body of ship 1: name 0-18, captain 19, type 20, rigs 21-23, fittings 24-25,
    // cabins 26-56, gun 57, figurehead 58, ..., cargo goods at 65 + 4k, dock town 87.
    struct Case {
        const char* field;
        int offset;
        std::uint8_t value;
    } cases[] = {{"captain", 19, static_cast<std::uint8_t>(edition::kPersonNone + 1)},
                 {"type", 20, static_cast<std::uint8_t>(edition::kShipTypeCount)},
                 {"cabin", 30, 23},
                 {"gun type", 57, 6},
                 {"figurehead", 58, 12},
                 {"cargo", 69, 250},
                 {"dock town", 87, static_cast<std::uint8_t>(edition::kTownNone + 1)}};
    for (const Case& c : cases) {
        // A fresh copy for each case, so that only one byte is wrong at a time.
        auto bytes = good;
        // Past the 256 bytes of header and the 88 of ship 0. The cargo offset 69 is 65 + 4 x 1,
        // the good in place 1.
        const std::size_t at = 256 + 88 + static_cast<std::size_t>(c.offset);
        bytes[at] = c.value;
        CSaveDataFile probe;
        ASSERT_TRUE(probe.OpenReadBytes(bytes));
        GetShipTable().CShipElement::Load(probe);
        EXPECT_TRUE(probe.IsDamaged()) << c.field;
    }
    // A name without its terminator is read as its first 18 bytes.
    auto bytes = good;
    // Covers all 19 bytes of the name, the terminator included, so the reader has to stop by
    // length.
    std::fill(bytes.begin() + 256 + 88, bytes.begin() + 256 + 88 + 19, 'A');
    CSaveDataFile probe;
    ASSERT_TRUE(probe.OpenReadBytes(bytes));
    GetShipTable().CShipElement::Load(probe);
    EXPECT_EQ(Ship(1).GetShipName(), std::string(18, 'A'));
}

// No battle context is set here, so the answers of the unit come from ship record 5 itself.
TEST_F(Ships, BattleUnitsAnswerFromTheirShipRecord) {
    CShip& ship = Ship(5);
    ship.BuildFromType(15, 0);
    ship.SetName("Unit");
    CMobileShip& unit = *GetMobileShipTable().GetMobileShip(2);
    // 17 and 23 belong to the unit alone until StoreToShip writes them back to the record.
    unit.Place(5, {0, 0}, 0, 17, 23);
    EXPECT_EQ(unit.GetTypeNumber(), 15);
    EXPECT_EQ(unit.GetShipName(), "Unit");
    EXPECT_EQ(unit.GetShipValue(), ship.GetShipValue());
    EXPECT_EQ(unit.GetMaxDurability(), ship.GetMaxDurability());
    EXPECT_EQ(unit.GetGunCount(), ship.GetGunCount());
    EXPECT_EQ(unit.GetObjectKind(), 1);
    // Unit and ship have different kinds in their references, so each one resolves to its own
    // object although they stand for the same ship.
    EXPECT_EQ(ResolveShipObject(unit.GetShipRef()), &unit);
    EXPECT_EQ(ResolveShipObject(ship.GetShipRef()), &ship);
    EXPECT_EQ(unit.StoreToShip(), 1);
    EXPECT_EQ(ship.GetDurability(), 17);
    EXPECT_EQ(ship.GetSailors(), 23);

    // A fixed ship keeps its values; a free unit answers none.
    CMobileShip& creature = *GetMobileShipTable().GetMobileShip(3);
    creature.Place(FirstCreatureShip(), {0, 0}, 0, 1, 1);
    EXPECT_EQ(creature.GetTypeNumber(), kFirstCreatureType);
    // Storing reports success for a fixed ship but leaves its record alone, so the next battle
    // meets it unharmed.
    EXPECT_EQ(creature.StoreToShip(), 1);
    EXPECT_NE(Ship(FirstCreatureShip()).GetDurability(), 1);
    unit.Clear();
    EXPECT_EQ(unit.GetTypeNumber(), edition::kShipTypeNone);
    EXPECT_EQ(unit.GetCabinKind(0), kNoCabinKind);
    EXPECT_EQ(unit.GetGunType(), kNoGunType);
    EXPECT_EQ(unit.StoreToShip(), 0);
}

TEST_F(Ships, CrewOfAComputerShipFollowsItsLeadersSkills) {
    Ship(6).BuildFromType(12, 0);
    CMobileShip& unit = *GetMobileShipTable().GetMobileShip(7);
    const int required = Ship(6).GetRequiredSailors();
    const int maximum = Ship(6).GetMaxSailors();
    struct Case {
        int skills;  // below 0: nobody mans the crew, 300 + Random(300) stands in
        int low, high;
    } cases[] = {{0, required, required + 5},
                 {600, maximum, maximum},
                 {-1, required + (maximum - required) / 2, maximum}};
    for (const Case& c : cases) {
        // Static, so that the lambda can read it without a capture.
        static int skills;
        skills = c.skills;
        SetBattleUnitContext({.crewSkillSum = [](const CMobileShip&) { return skills; }});
        for (int round = 0; round < 20; ++round) {
            // Placed again with 1 and 1 in each round, so the full durability and the crew can
            // only come from InitCrew.
            unit.Place(6, {0, 0}, 0, 1, 1);
            unit.InitCrew();
            EXPECT_GE(unit.GetSailors(), c.low) << c.skills;
            EXPECT_LE(unit.GetSailors(), c.high) << c.skills;
            EXPECT_EQ(unit.GetDurability(), Ship(6).GetMaxDurability());
        }
    }
    // This fixture does not empty the context itself, and later tests would keep the skill answer.
    SetBattleUnitContext({});
}

// Names are held bare and every screen shows them through ShipTitle: one mark, never two.
TEST(ShipTitle, AddsTheMarkOnceToEveryName) {
    const struct {
        std::string name;
        std::string title;
    } cases[] = {{"聖喬治", "聖喬治號"},
                 {"聖喬治號", "聖喬治號"},  // typed by a player, or from an older save
                 {"號", "號"},
                 {"", "號"},
                 {"No.1", "No.1號"},
                 // A character whose trail byte is the mark's first byte, then a lead byte cut
                 // short: the last two bytes spell the mark, yet no mark ends the name.
                 {"\xA4\xB8\xB9",
                  "\xA4\xB8\xB9"
                  "號"}};
    for (const auto& c : cases)
        EXPECT_EQ(ShipTitle(c.name), c.title) << c.name;
    const std::string mark = "號";
    // Checks the built-in names as data too: a name that already ended in the mark would come back
    // unchanged and fail the first comparison.
    for (int s = kFirstFixedShip; s < edition::kShipCount; ++s) {
        const std::string name = GetBuiltInShip(s)->name;
        const std::string title = ShipTitle(name);
        EXPECT_EQ(title, name + mark) << s;
        EXPECT_EQ(title.find(mark + mark), std::string::npos) << s;
    }
}

// The checker adds one text for each broken rule. They are reported one by one, so a single run
// shows them all, and an empty list passes.
TEST(ShipData, KeepsTheRulesTheGameReliesOn) {
    std::vector<std::string> problems;
    ValidateShipData(problems);
    for (const auto& problem : problems)
        ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace nv7
