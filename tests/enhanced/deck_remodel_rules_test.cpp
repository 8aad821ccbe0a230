// The remodel's rules on a working copy: rig order and the type that follows it, the room
// rings and their limits, bow and stern by size, the armour places, the cost and days table,
// the carpenter's discount, a change undone, and what Commit moves (sailors, supplies,
// figureheads, holds).
#include "screens/deck_remodel_rules.h"

#include "screens/crew_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/events/event.h"
#include "town/port_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/gun_type.h"

namespace nv7 {
namespace {

// Most tests here follow one pattern: Flagship rebuilds record 0, Open takes a working copy of it,
// and the changes go to the copy. Finish setting up the record before calling Open.
class DeckRemodelRulesTest : public test::PortTest {
protected:
    // The kind Flagship writes into each position from 3 on that a test gives no room for. It
    // differs from kind 0, which the room lists pass explicitly.
    static constexpr int kNoKind = 24;

    // The first ship type of the size class with three masts.
    static int ThreeMastType(int sizeClass) {
        // A type's size and masts are read by building it, so record 90 serves as scratch and is
        // released once a type matches.
        CShip& scratch = Ship(90);
        for (int t = 0; t < 34; ++t) {
            scratch.BuildFromType(t, kTown);
            if (scratch.GetSizeClass() == sizeClass && scratch.CountMasts() == 3) {
                scratch.Release();
                return t;
            }
        }
        // The ASSERT macros need a function returning void, so the failure is only recorded here
        // and the caller goes on with type 0.
        ADD_FAILURE() << "no three-masted type of size " << sizeClass;
        return 0;
    }
    // The flagship rebuilt: masts square, no extras or fittings, the rooms given from position 3
    // on (the rest empty), no loads.
    static CShip& Flagship(int sizeClass, std::vector<int> rooms = {}) {
        CShip& s = Ship(0);
        // The build must come first: the lines below overwrite what the type brought with it.
        s.BuildFromType(ThreeMastType(sizeClass), kTown);
        for (int m = 0; m < 3; ++m) {
            s.SetSquareRig(m, true);
            s.SetExtraSquareSail(m, false);
            s.SetExtraLateenSail(m, false);
        }
        // Switching off fittings 0 to 8 leaves the bow, stern and armour places bare, so the
        // cycling tests start from a known point.
        for (int f = 0; f < 9; ++f)
            s.SetFitting(f, false);
        // Entry i of the list lands on position i + 3. The ninth entry, rooms[8], is therefore
        // position 11, the place most tests cycle.
        for (int p = 3; p < kCabinPositionCount; ++p) {
            const auto i = static_cast<std::size_t>(p - 3);
            s.SetCabinKind(p, i < rooms.size() ? rooms[i] : kNoKind);
        }
        for (int slot = 0; slot < kShipLoadCount; ++slot)
            s.SetLoad(slot, edition::kTradeGoodNone, 1, 0);
        s.SetGunType(0);
        // The required number is read from the rebuilt ship, so this has to follow the build.
        s.SetSailors(s.GetRequiredSailors());
        return s;
    }
    // Returns the copy by value. A failed open is only recorded, since ASSERT cannot be used in a
    // function with a result.
    static CShipRemodel Open() {
        CShipRemodel r;
        EXPECT_TRUE(r.Open(0));
        return r;
    }
    // Puts a raw price through the town's own price rule, which changes it in place, so expected
    // costs hold whatever the town's condition is.
    static int Conditioned(int raw) {
        auto p = static_cast<std::uint32_t>(raw);
        Town().ApplyConditionToPrice(p);
        return static_cast<int>(p);
    }
};

// From bow to stern the rigs go square, square, square; then mast 2, mast 1 and mast 0 turn lateen
// in that order. A toggle that would put a lateen mast before a square one is refused.
TEST_F(DeckRemodelRulesTest, SquareRigsStayBeforeLateenRigsAndTheTypeFollows) {
    Flagship(1);
    CShipRemodel r = Open();
    EXPECT_FALSE(r.ToggleRig(0)) << "mast 1 behind it is square";
    EXPECT_FALSE(r.CanToggleRig(0));
    EXPECT_TRUE(r.CanToggleRig(2));
    r.ToggleExtraLateenSail(2);
    // Without the sail in place first, the check below that the lateen rig removes it would prove
    // nothing.
    ASSERT_TRUE(r.Working().HasExtraLateenSail(2));
    EXPECT_TRUE(r.ToggleRig(2)) << "the last mast always may";
    EXPECT_FALSE(r.Working().HasExtraLateenSail(2)) << "a lateen mast loses its extra lateen";
    EXPECT_FALSE(r.ToggleExtraLateenSail(2));
    EXPECT_TRUE(r.ToggleRig(1));
    // Turning mast 2 back would give square, lateen, square, so it must wait until mast 1 is
    // square again.
    EXPECT_FALSE(r.ToggleRig(2)) << "mast 1 before it is lateen";
    EXPECT_TRUE(r.ToggleRig(0));
    // The type follows through the pairs; type 2 keeps its form while mast 0 is square.
    const struct {
        int type;
        int mast;
        // The type number after the toggle. Type 12 becomes 11 when mast 2 turns lateen and 12
        // again when it turns back; types 2 and 5 keep their number both ways.
        int expected;
    } cases[] = {{12, 2, 11}, {17, 2, 16}, {19, 2, 18}, {2, 2, 2}, {5, 2, 5}};
    for (const auto& c : cases) {
        // Rebuilding for each row makes the three masts square again. Only the type number is then
        // replaced, so each row starts from the same rig.
        Flagship(1).SetTypeNumber(c.type);
        CShipRemodel t = Open();
        ASSERT_TRUE(t.ToggleRig(c.mast));
        EXPECT_EQ(t.Working().GetTypeNumber(), c.expected) << c.type;
        ASSERT_TRUE(t.ToggleRig(c.mast));
        EXPECT_EQ(t.Working().GetTypeNumber(), c.type) << "back again";
        EXPECT_EQ(Ship(0).GetTypeNumber(), c.type) << "the record is untouched";
    }
}

TEST_F(DeckRemodelRulesTest, RoomsCycleThroughTheirRingsWithinTheirLimits) {
    // The order of the ring is 7, 8, 9, 10 and back to 7. A kind that its limit forbids is passed
    // over, so 7 goes straight to 9 where no battery may stand.
    const int s = 7, g = 8, st = 9, h = 10;
    const struct {
        const char* name;
        int size;
        // Two stores rooms at positions 3 and 4 keep the last-stores rule out of the other rows;
        // only the row that tests it has a single one, at 11.
        std::vector<int> rooms;  // from position 3
        int position;
        int hero;
        int expected;
    } cases[] = {
        {"sailors to battery", 1, {st, st, 0, 0, 0, 0, 0, 0, s}, 11, 0, g},
        {"no fifth battery", 1, {st, st, 0, 0, 0, 0, 0, 0, s, g, g, g, g}, 11, 0, st},
        {"medium battery below 18 only",
         1,
         {st, st, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, s},
         18,
         0,
         st},
        {"large battery at 18", 2, {st, st, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, s}, 18, 0, g},
        {"small no battery at 16", 0, {st, st, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, s}, 16, 0, st},
        {"the last stores stays", 1, {0, 0, 0, 0, 0, 0, 0, 0, st}, 11, 0, st},
        {"hold round to sailors", 1, {st, st, 0, 0, 0, 0, 0, 0, h}, 11, 0, s},
        {"single room to the next missing", 1, {st, st, 0, 0, 0, 0, 0, 0, 12, 13}, 11, 0, 14},
        {"chapel skipped under hero 5", 1, {st, st, 0, 0, 0, 0, 0, 0, 17}, 11, 5, 19},
        {"chapel offered otherwise", 1, {st, st, 0, 0, 0, 0, 0, 0, 17}, 11, 0, 18},
        {"masts and fixed rooms stay", 1, {st, st, 0, 0, 0, 0, 0, 0, 3}, 11, 0, 3},
    };
    // In the fifth-battery row, position 11 holds 7 and positions 12 to 15 already hold four
    // batteries, so the step skips 8 and ends on 9. Where a room must stay, the expected kind is
    // simply the starting one.
    for (const auto& c : cases) {
        Flagship(c.size, c.rooms);
        context_.hero = c.hero;
        CShipRemodel r = Open();
        r.CycleCabin(c.position);
        EXPECT_EQ(r.Working().GetCabinKind(c.position), c.expected) << c.name;
    }
    context_.hero = 0;
    // The last stores room is marked; a loaded hold stays while the loads fill the holds.
    Flagship(1, {0, 0, 0, 0, 0, 0, 0, 0, st, h});
    EXPECT_EQ(Open().GetLastStoresPosition(), 11);
    // The load goes on the record before the copy is opened. The hold at position 12 is the only
    // one, so turning it into another room would leave the load without space.
    Ship(0).SetLoad(0, 3, 1, 10);
    CShipRemodel loaded = Open();
    EXPECT_FALSE(loaded.CycleCabin(12));
    // The extra cabin: built through the four rooms, then unbuilt again, with its fitting.
    Flagship(2, {st, st});
    Ship(0).SetCabinKind(24, 21);
    CShipRemodel extra = Open();
    std::vector<int> seen;
    // Five steps make one full turn, from 21 through the four rooms and back. Fitting 4 must be on
    // for each kind but 21, so it changes together with the room.
    for (int i = 0; i < 5; ++i) {
        extra.CycleCabin(24);
        seen.push_back(extra.Working().GetCabinKind(24));
        EXPECT_EQ(extra.Working().HasFitting(4), seen.back() != 21) << i;
    }
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 9, 10, 21}));
}

TEST_F(DeckRemodelRulesTest, BowAndSternPlacesCycleBySizeAndArmourTwoWaitsForFlagThirty) {
    const struct {
        int size;
        // What the place holds after each press. The places start bare and 10 is the bare state,
        // so the medium bow goes from 10 to 0, 6, 8 and back to 10. Small ships skip 0 at the bow,
        // and only large ones get 1 at the stern.
        std::vector<int> bow, stern;
    } cases[] = {
        {0, {6, 8, 10, 6}, {7, 10, 7}},
        {1, {0, 6, 8, 10}, {7, 10, 7}},
        {2, {0, 6, 8, 10}, {1, 7, 10}},
    };
    for (const auto& c : cases) {
        Flagship(c.size);
        CShipRemodel r = Open();
        std::vector<int> bow, stern;
        for (std::size_t i = 0; i < c.bow.size(); ++i) {
            r.CycleBowFitting();
            bow.push_back(r.Working().GetBowFitting());
        }
        for (std::size_t i = 0; i < c.stern.size(); ++i) {
            r.CycleSternFitting();
            stern.push_back(r.Working().GetSternFitting());
        }
        EXPECT_EQ(bow, c.bow) << c.size;
        EXPECT_EQ(stern, c.stern) << c.size;
    }
    Flagship(1);
    CShipRemodel r = Open();
    EXPECT_FALSE(r.ToggleArmour2()) << "the second plate needs the first";
    EXPECT_TRUE(r.ToggleArmour1());
    EXPECT_FALSE(r.OffersArmour2());
    // The copy is already open when the flag is set, so the offer must read the flag at the time
    // of the call.
    TheEvent().GetFlagSet().Set(30, true);
    EXPECT_TRUE(r.OffersArmour2());
    EXPECT_TRUE(r.ToggleArmour2());
    EXPECT_FALSE(r.ToggleArmour1()) << "the first stays under the second";
    // The flag belongs to the event and not to the ship, so it is put back by hand.
    TheEvent().GetFlagSet().Set(30, false);
}

TEST_F(DeckRemodelRulesTest, CostAndDaysFollowEachChange) {
    const int st = 9;
    const std::vector<int> rooms = {st, st, 0, 0, 0, 0, 0, 0, 7, 12};
    // The price of gun type 0 with no battery aboard. Half of it is credited when the gun type
    // changes, while the new guns are charged in full.
    const int oldGuns = GetGunPrice(0, 0, false);
    const struct {
        const char* name;
        int degree;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(CShipRemodel&);
        // The cost before the town's condition is applied; the loop passes it through Conditioned.
        int rawCost;
        int days;
    } cases[] = {
        {"rig", 0, [](CShipRemodel& r) { r.ToggleRig(2); }, 2000, 2},
        {"extra square sail", 0, [](CShipRemodel& r) { r.ToggleExtraSquareSail(0); }, 1000, 2},
        {"bow sail, poor town", 0, [](CShipRemodel& r) { r.CycleBowFitting(); }, 1200, 1},
        {"bow sail, town of 4000", 4000, [](CShipRemodel& r) { r.CycleBowFitting(); }, 1000, 1},
        {"bow sail, town of 7000", 7000, [](CShipRemodel& r) { r.CycleBowFitting(); }, 800, 1},
        {"quarters", 0, [](CShipRemodel& r) { r.CycleCabin(12); }, 0, 2},
        {"battery", 0, [](CShipRemodel& r) { r.CycleCabin(11); },
         GetGunPrice(0, 1, false) - GetGunPrice(0, 0, false), 2},
        {"gun type", 0, [](CShipRemodel& r) { r.SetGunType(3); },
         GetGunPrice(3, 0, false) - oldGuns / 2, 1},
        {"undone", 0,
         [](CShipRemodel& r) {
             r.ToggleRig(2);
             r.ToggleRig(2);
             // Four steps take the medium bow through 0, 6 and 8 back to bare. Cost and days thus
             // depend on how the copy differs from the record and not on the number of clicks.
             r.CycleBowFitting();
             r.CycleBowFitting();
             r.CycleBowFitting();
             r.CycleBowFitting();
         },
         0, 0},
    };
    for (const auto& c : cases) {
        Flagship(1, rooms);
        Town().SetDegree(0, c.degree);
        CShipRemodel r = Open();
        c.change(r);
        // The toggles are followed by both computations because GetCost and GetDays give the
        // figures last computed.
        r.ComputeCost();
        r.ComputeDays();
        EXPECT_EQ(r.GetCost(), Conditioned(c.rawCost)) << c.name;
        EXPECT_EQ(r.GetDays(), c.days) << c.name;
    }
    // Selling batteries back refunds half the difference, unscaled.
    Flagship(1, {st, st, 0, 0, 0, 0, 0, 0, 8, 8});
    CShipRemodel sell = Open();
    // Position 11 goes from battery to stores, which leaves one of the two batteries.
    sell.CycleCabin(11);
    sell.ComputeCost();
    EXPECT_EQ(sell.GetCost(), (GetGunPrice(0, 1, false) - GetGunPrice(0, 2, false)) / 2);
    // Guards the check above, which would also hold at zero if both gun prices were equal.
    EXPECT_LT(sell.GetCost(), 0);
    // At sea the cost is not computed.
    Fleet().SetFlag(CFleet::kAtSea, true);
    CShipRemodel atSea = Open();
    atSea.ToggleRig(2);
    atSea.ComputeCost();
    // The same rig change costs 2000 before conditions in the town.
    EXPECT_EQ(atSea.GetCost(), 0);
}

TEST_F(DeckRemodelRulesTest, TheCarpenterTakesTwentyPercentOffTenThousand) {
    // 2000 rig + 3000 extra square + 2000 extra lateen + three fittings at 1000.
    Flagship(1);
    // At this degree a bow sail costs 1000; at degree 0 it would be 1200 and the sum would miss
    // 10000.
    Town().SetDegree(0, 4000);
    Town().SetCondition(kConditionNormal, 0);
    CPerson& carpenter = Officer(40);
    carpenter.GainExperience(75000, 75000, false);
    ASSERT_EQ(carpenter.GetLevel(), 100);
    // The room must be of the kind that belongs to post 13 before the officer is seated in it.
    Ship(0).SetCabinKind(29, ShipPostToCabinKind(13));
    Seat(29, 40);
    CShipRemodel r = Open();
    r.ToggleRig(2);
    for (int m = 0; m < 3; ++m)
        r.ToggleExtraSquareSail(m);
    // Only masts 0 and 1 get an extra lateen sail: mast 2 has just become lateen and would refuse
    // one.
    r.ToggleExtraLateenSail(0);
    r.ToggleExtraLateenSail(1);
    r.CycleBowFitting();
    r.CycleSternFitting();
    r.ToggleArmour1();
    r.ComputeCost();
    r.ComputeDays();
    // The computed cost is still the full one. The discount comes in ConfirmRemodel, which also
    // stores the reduced cost: a conditioned price of 10000 becomes 8000.
    ASSERT_EQ(r.GetCost(), Conditioned(10000));
    const std::int64_t before = Money();
    const int durability = Ship(0).GetDurability();
    presenter_.answers = {1};
    ASSERT_TRUE(r.ConfirmRemodel());
    EXPECT_EQ(before - Money(), Conditioned(10000) * 8 / 10);
    EXPECT_EQ(r.GetCost(), Conditioned(10000) * 8 / 10);
    EXPECT_GT(r.Working().GetDurability(), durability) << "armour strengthens the hull";
    EXPECT_EQ(Ship(0).GetDurability(), durability) << "the record waits for the commit";
}

TEST_F(DeckRemodelRulesTest, ShortMoneyOrARefusalKeepsTheCostAndNothingChanges) {
    Flagship(1);
    CShipRemodel r = Open();
    r.ToggleRig(2);
    r.ComputeCost();
    r.ComputeDays();
    const int cost = r.GetCost();
    // One coin too few is the nearest case that must fail.
    SetMoney(cost - 1);
    EXPECT_FALSE(r.ConfirmRemodel());
    EXPECT_EQ(r.GetCost(), cost);
    EXPECT_EQ(Money(), cost - 1);
    // The money now covers the cost exactly, and the answer 0 turns the remodel down.
    SetMoney(cost);
    presenter_.answers = {0};
    EXPECT_FALSE(r.ConfirmRemodel());
    EXPECT_EQ(Money(), cost);
    // A change undone closes free: no payment, no days.
    r.ToggleRig(2);
    r.ComputeCost();
    r.ComputeDays();
    EXPECT_EQ(r.GetDays(), 0);
    EXPECT_TRUE(r.ConfirmRemodel());
    EXPECT_EQ(Money(), cost);
}

// The shipyard's keeper speaks the remodel's question and lines; with the fleet in no town, or
// a town scene on its map or with no facility named, there is no keeper and they come in
// message boxes.
TEST_F(DeckRemodelRulesTest, WithoutAKeeperTheLinesComeInMessageBoxes) {
    using Kind = PresenterCall::Kind;
    const int keeper = Town().GetFacilityKeeperNumber(kFacilityShipyard);
    // The first row compares the speaker with this number, so there has to be a real keeper.
    ASSERT_NE(keeper, edition::kPersonNone);
    const struct {
        const char* name;
        int town;
        int facility;
        Kind question;
        Kind line;
        int speaker;
    } cases[] = {
        {"the shipyard", kTown, kFacilityShipyard, Kind::TalkYesNo, Kind::Talk, keeper},
        {"the town map", kTown, CTownScene::kMapMode, Kind::AskYesNoId, Kind::MessageId, -1},
        {"before any facility", kTown, -1, Kind::AskYesNoId, Kind::MessageId, -1},
        {"no town", edition::kTownNone, kFacilityShipyard, Kind::AskYesNoId, Kind::MessageId, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Flagship(1);
        // Each row computes its cost in the town, whatever place the test has put the fleet in
        // before.
        Fleet().SetTownByte(kTown);
        CShipRemodel r = Open();
        r.ToggleRig(2);
        r.SetFigurehead(CShipRemodel::kFigureheadAskItem);
        r.ComputeCost();
        r.ComputeDays();
        // With no days to spend the remodel closes without payment, so a real change is needed to
        // reach the question.
        ASSERT_GT(r.GetDays(), 0);
        // At sea the cost stays as it was computed in the town.
        Fleet().SetTownByte(c.town);
        context_.place = SSceneDesc::ForTown(kTown, c.facility);
        // Dropping earlier calls makes the counts below cover this confirmation alone.
        presenter_.calls.clear();
        presenter_.answers = {1};
        ASSERT_TRUE(r.ConfirmRemodel());
        int asked = 0;
        int said = 0;
        for (const PresenterCall& call : presenter_.calls) {
            if (call.id == 1513) {
                ++asked;
                EXPECT_EQ(call.kind, c.question);
                EXPECT_EQ(call.speaker, c.speaker);
            }
            if (call.id == 1490) {
                ++said;
                EXPECT_EQ(call.kind, c.line);
                EXPECT_EQ(call.speaker, c.speaker);
            }
        }
        // The loop checks only the calls it finds, so the counts are what prove that the question
        // and the line came, once each.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(said, 1);
    }
}

// The books over a remodel and a distribution: the money moved is the cost shown, excess
// sailors go to the fleet, then the dock, and only the rest is lost, supplies are spread and
// never made, each figurehead has one owner; the game then saves and loads byte for byte.
TEST_F(DeckRemodelRulesTest, TheBooksBalanceOverARemodelAndADistribution) {
    const int st = 9;
    CShip& flagship = Flagship(1, {st, st, 0, 0, 0, 0, 0, 0, 7, 12});
    const int oldMaximum = flagship.GetMaxSailors();
    flagship.SetSailors(oldMaximum);
    flagship.SetWater(40);
    flagship.SetFood(30);
    CShip& second = AddShip(1, 1, edition::kPersonNone);
    // Leaves three free places here; the docked ship below has four. These are the 3 and 4 in the
    // sum of lost sailors.
    second.SetSailors(second.GetMaxSailors() - 3);
    second.SetWater(20);
    second.SetFood(10);
    CShip& docked = DockShip(2);
    docked.SetSailors(docked.GetMaxSailors() - 4);
    // Figurehead 115 on the second ship, 114 on the flagship: 115 is moved over.
    PutItem(114, 5, 0, 0);
    PutItem(115, 5, 0, 0);
    ASSERT_TRUE(GetItemTable().GetItem(114).MoveToOwner(SItemOwner(SItemOwner::Ship, 0)));
    ASSERT_TRUE(GetItemTable().GetItem(115).MoveToOwner(SItemOwner(SItemOwner::Ship, 1)));
    const std::vector<int> offered = ListFigureheads();
    // A figurehead mounted on another ship of the fleet must still be offered.
    ASSERT_NE(std::find(offered.begin(), offered.end(), 115), offered.end());

    const int sailorsBefore = flagship.GetSailors() + second.GetSailors() + docked.GetSailors();
    const int suppliesBefore = 40 + 30 + 20 + 10;
    CShipRemodel r = Open();
    r.CycleCabin(11);  // the sailors' room becomes a battery: fewer sailors fit
    r.SetFigurehead(115);
    r.ComputeCost();
    r.ComputeDays();
    const std::int64_t moneyBefore = Money();
    presenter_.answers = {1};
    ASSERT_TRUE(r.ConfirmRemodel());
    EXPECT_EQ(moneyBefore - Money(), r.GetCost());
    // ConfirmRemodel has only taken the money. The record, the sailors and the figureheads change
    // here.
    r.Commit();

    const int newMaximum = flagship.GetMaxSailors();
    ASSERT_LT(newMaximum, oldMaximum);
    const int excess = oldMaximum - newMaximum;
    // The flagship was full, so the excess is the difference of the two maxima. With an excess of
    // 10, three go to the second ship, four to the dock and three are lost; with 5, none are.
    const int lost = std::max(0, excess - 3 - 4);
    EXPECT_EQ(flagship.GetSailors(), newMaximum);
    // An excess of 2 would leave one of the three places free; from 3 on the ship is full.
    EXPECT_EQ(second.GetSailors(), second.GetMaxSailors() - std::max(0, 3 - excess));
    EXPECT_EQ(flagship.GetSailors() + second.GetSailors() + docked.GetSailors(),
              sailorsBefore - lost);
    // An upper bound and not an equality, since supplies may be lost when they are spread but must
    // not grow.
    EXPECT_LE(flagship.GetWater() + flagship.GetFood() + second.GetWater() + second.GetFood(),
              suppliesBefore);
    EXPECT_EQ(flagship.GetFigureheadItem(), 115);
    EXPECT_EQ(second.GetFigureheadItem(), edition::kItemNone);
    // The figurehead that was replaced goes to the store, and the second ship, checked above, is
    // left with none.
    EXPECT_EQ(GetItemTable().GetItem(114).GetOwner(), SItemOwner(SItemOwner::Store, 0));
    EXPECT_EQ(GetItemTable().GetItem(115).GetOwner(), SItemOwner(SItemOwner::Ship, 0));

    // A distribution of 25 new sailors keeps every man it places.
    const int aboard = flagship.GetSailors() + second.GetSailors();
    CCrewData crew;
    crew.Init(25);
    crew.DistributeEvenly();
    crew.Apply();
    // Men who found no place are taken off: with 5 unassigned, 20 of the 25 are added.
    EXPECT_EQ(flagship.GetSailors() + second.GetSailors(), aboard + 25 - crew.GetUnassigned());

    const std::vector<std::uint8_t> saved = test::SaveBody([](CSaveDataFile& f) { SaveWorld(f); });
    ASSERT_TRUE(test::LoadBody(saved, [](CSaveDataFile& f) { GetWorld().Load(f); }));
    // Saving the loaded world again must give the same bytes, so what the remodel and the
    // distribution wrote survives a load unchanged.
    EXPECT_EQ(test::SaveBody([](CSaveDataFile& f) { SaveWorld(f); }), saved);
}

}  // namespace
}  // namespace nv7
