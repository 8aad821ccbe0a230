/*
 * Checks the battle's table of units, guns, shells, tracks and markers. The fixture plugs fixed
 * answers into the battle unit context, so reload times, the fleeing flag and sides can be
 * compared with plain numbers, and it fixes the random state before a test runs. Tests write
 * fields straight into the table, run an operation and read the fields back; the saving tests turn
 * the table into bytes and load those again. The context is shared state, so it is emptied once a
 * test is over.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "edition/edition.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

// Ships as the battle units see them.
struct FakeShips {
    // The lambdas in Bind capture nothing, so the values they answer from must have static
    // storage. A value changed in the middle of a test is seen at the next call.
    static inline int type = 3;
    static inline int figurehead = 13;
    static inline int maxDurability = 100;
    static inline int requiredSailors = 40;
    static inline int armament = 0;
    // One side for each slot of five units: unit 12 is in slot 12 / 5 = 2 and so gets side 2.
    static inline int sides[4] = {0, 1, 2, 5};

    // The answers are given by position, so their order must follow the members of the context.
    // Type and figurehead are put back first because statics outlive a fixture and the durability
    // test changes both.
    static void Bind() {
        type = 3;
        figurehead = 13;
        SetBattleUnitContext({
            [](const CMobileShip&) { return maxDurability; },
            [](const CMobileShip&) { return requiredSailors; },
            [](int) { return type; },
            [](int) { return figurehead; },
            [](int) { return 2; },                   // gun batteries
            [](int ship) { return ship == 0; },      // ship 0 is the hero's flagship
            [](const CMobileShip&) { return 300; },  // the gunner's accuracy
            [](int) { return armament; },
            [](int slot) { return sides[slot]; },
            [](int slot) { return 10 + slot; },
        });
    }
};

// Binds the fake answers before a test body runs and takes them away afterwards, so the order is
// bind, seed, test, unbind.
class BattleUnits : public test::WorldTest {
protected:
    BattleUnits() : table(GetMobileShipTable()) {
        FakeShips::Bind();
        // Shell scatter, marker drift and crews draw random numbers; a fixed state makes a failure
        // repeatable.
        SetRandomState(99);
    }
    // Without this, tests of other fixtures in the same process would still get the fake answers.
    ~BattleUnits() override { SetBattleUnitContext({}); }

    // The pointer is not checked, so the index must be that of a real unit, 0 to 19.
    CMobileShip& Unit(int i) { return *table.GetMobileShip(i); }

    CMobileShipElement& table;
};

// Every kind of state that is checked afterwards and can be set in one call is dirtied first; a
// table that was clean already would prove nothing.
TEST_F(BattleUnits, NewGameFreesEverything) {
    Unit(3).Place(12, {128 * 100, 128 * 200}, 64, 50, 20);
    table.GetBattleGun(3).StartReload();
    table.SetTownUnderAttack(4);
    table.AddMarker({1, 2});
    table.SetTrack(1, {64, 300, 400});
    table.SetLeadFleet(2);
    table.GetShell(0).flightSteps = 9;
    // The qualified name runs this table's own part and bypasses virtual dispatch to an override.
    table.CMobileShipElement::NewGame(SGameSeed(0));
    // Nothing of the last game stays behind to be saved with the new one.
    EXPECT_EQ(table.GetMarker(0), SWorldPoint{});
    EXPECT_EQ(table.GetTrack(1, 0), STrackEntry{});
    for (int i = 0; i < kMobileShipCount; ++i)
        EXPECT_FALSE(Unit(i).IsInUse()) << i;
    for (int i = 0; i < kBattleGunCount; ++i)
        EXPECT_FALSE(table.GetBattleGun(i).IsArmed());
    EXPECT_TRUE(table.GetShell(0).IsFree());
    EXPECT_EQ(table.GetTownUnderAttack(), edition::kTownNone);
    EXPECT_EQ(table.GetFortThreshold(), 0);
    EXPECT_EQ(table.GetMarkerMask(), 0);
    EXPECT_FALSE(table.InBattle());
    EXPECT_EQ(table.GetLeadFleet(), edition::kFleetNone);
}

// Uses the ends of the arrays (units 0 and 19, gun 20, shell 99, track 3) and negative
// coordinates, so a wrong element size, a short loop or a lost sign shows up in the values read
// back.
TEST_F(BattleUnits, SaveAndLoadKeepEveryFieldInItsLayout) {
    // 5,119,999 is 40,000 x 128 - 1 and needs more than two bytes; the -3 checks that the sign
    // survives.
    Unit(0).Place(7, {5'119'999, -3}, 200, 1234, 56);
    Unit(0).flags = CMobileShip::kFlagRamReady;
    Unit(19).Place(edition::kShipCount - 1, {1, 2}, 1, 2, 3);
    table.GetBattleGun(20).reloadCount = 4;
    table.GetBattleGun(20).reloadTime = 9;
    CShell& shell = table.GetShell(99);
    shell.landing = {-7, 8};
    shell.position = {9, 10};
    shell.step = {-11, 12};
    shell.stepsFlown = 3;
    shell.flightSteps = 13;
    shell.power = 600;
    table.SetTownUnderAttack(edition::kTownCount - 1);
    table.PushTrack(3, {77, -100, 200});
    table.AddMarker({300, 400});
    table.SetLeadFleet(edition::kFleetCount - 1);

    const auto bytes = SaveBody([&](CSaveDataFile& f) { table.CMobileShipElement::Save(f); });
    // Units 20 x 16, guns 21 x 4, shells 100 x 30, town and threshold 3, tracks 4 x 65 x 9,
    // markers 1 + 6 x 8, lead fleet 1.
    EXPECT_EQ(bytes.size(),
              static_cast<std::size_t>(kSaveHeaderSize + 320 + 84 + 3000 + 3 + 2340 + 49 + 1));
    // The first unit starts right after the header. Its ship number takes byte 0 and the two
    // four-byte coordinates bytes 1 to 8, which puts the heading at byte 9.
    const std::size_t unit0 = kSaveHeaderSize;
    EXPECT_EQ(bytes[unit0], 7);
    EXPECT_EQ(bytes[unit0 + 9], 200);  // heading after the two positions
    // Guns follow the 20 x 16 = 320 bytes of units, at four bytes a gun. The count begins at byte
    // 0 of a gun and the time at byte 2.
    const std::size_t gun20 = kSaveHeaderSize + 320 + 20 * 4;
    EXPECT_EQ(bytes[gun20], 4);
    EXPECT_EQ(bytes[gun20 + 2], 9);

    // Wiping the table first means that the values checked below can only come from the bytes.
    table.CMobileShipElement::NewGame(SGameSeed(0));
    table.SetTrack(3, {});
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { table.CMobileShipElement::Load(f); }));
    EXPECT_EQ(Unit(0).GetShipNumber(), 7);
    EXPECT_EQ(Unit(0).finePosition, (SWorldPoint{5'119'999, -3}));
    EXPECT_EQ(Unit(0).heading, 200);
    EXPECT_EQ(Unit(0).GetDurability(), 1234);
    EXPECT_EQ(Unit(0).GetSailors(), 56);
    EXPECT_EQ(Unit(0).flags, CMobileShip::kFlagRamReady);
    EXPECT_EQ(Unit(19).GetShipNumber(), edition::kShipCount - 1);
    EXPECT_EQ(table.GetBattleGun(20).reloadTime, 9);
    EXPECT_EQ(table.GetShell(99).landing, (SWorldPoint{-7, 8}));
    EXPECT_EQ(table.GetShell(99).step, (SWorldPoint{-11, 12}));
    EXPECT_EQ(table.GetShell(99).power, 600);
    EXPECT_EQ(table.GetShell(99).GetShooter(), nullptr) << "the shooter is not saved";
    EXPECT_EQ(table.GetTownUnderAttack(), edition::kTownCount - 1);
    EXPECT_EQ(table.GetTrack(3, 0), (STrackEntry{77, -100, 200}));
    EXPECT_EQ(table.GetMarkerMask(), 1);
    EXPECT_EQ(table.GetMarker(0), (SWorldPoint{300, 400}));
    EXPECT_EQ(table.GetLeadFleet(), edition::kFleetCount - 1);
}

// Saving writes a bad value as it stands, and the load has to notice it. Each case spoils one
// thing in a fresh table, so a refusal can be laid to that one field.
TEST_F(BattleUnits, OutOfRangeSavedValuesDamageTheLoad) {
    struct Case {
        const char* what;
        void (*spoil)(CMobileShipElement&);
    };
    const Case cases[] = {
        {"ship number", [](CMobileShipElement& t) { t.GetMobileShip(2)->shipNumber = 250; }},
        {"town", [](CMobileShipElement& t) { t.SetTownUnderAttack(edition::kTownCount); }},
        {"lead fleet", [](CMobileShipElement& t) { t.SetLeadFleet(edition::kFleetCount); }},
        {"reload past its time",
         [](CMobileShipElement& t) {
             // A count may reach its time but not pass it: 4 of 3 is refused, while the next test
             // loads 30 of 30.
             t.GetBattleGun(1).reloadTime = 3;
             t.GetBattleGun(1).reloadCount = 4;
         }},
        {"unit state 3", [](CMobileShipElement& t) { t.GetMobileShip(4)->state = 3; }},
        {"unit state 9", [](CMobileShipElement& t) { t.GetMobileShip(4)->state = 9; }},
        {"shell past its splash",
         [](CMobileShipElement& t) {
             // Eight steps of flight and three of splash end at 11, so 12 is the first count that
             // is refused.
             t.GetShell(7).flightSteps = 8;
             t.GetShell(7).stepsFlown = 12;
         }},
    };
    for (const Case& c : cases) {
        // Clears what the case before spoiled, which would otherwise make this load fail for the
        // wrong reason.
        table.CMobileShipElement::NewGame(SGameSeed(0));
        c.spoil(table);
        const auto bytes = SaveBody([&](CSaveDataFile& f) { table.CMobileShipElement::Save(f); });
        EXPECT_FALSE(LoadBody(bytes, [&](CSaveDataFile& f) { table.CMobileShipElement::Load(f); }))
            << c.what;
    }
}

// What a battle leaves: units in each state, a shell in its splash, and guns disarmed while they
// reloaded (a ship that struck, every gun once the battle ended) with their counts kept.
TEST_F(BattleUnits, EveryUnitStateASplashingShellAndADisarmedGunLoad) {
    // 8 + 3 = 11 is the last step of the splash and still a valid count.
    table.GetShell(7).flightSteps = 8;
    table.GetShell(7).stepsFlown = 11;
    table.GetBattleGun(1).reloadTime = 9;
    table.GetBattleGun(1).reloadCount = 4;
    table.GetBattleGun(1).Disarm();
    table.GetBattleGun(kFortGun).reloadTime = 30;
    table.GetBattleGun(kFortGun).reloadCount = 30;  // ready
    table.GetBattleGun(kFortGun).Disarm();
    // The accepted side of the state check; 3 and 9 are refused in the test above. The shell and
    // guns set up before the loop are saved again in each round.
    for (const int state : {0, 4, 5, 6, 8}) {
        Unit(4).state = static_cast<std::uint8_t>(state);
        const auto bytes = SaveBody([&](CSaveDataFile& f) { table.CMobileShipElement::Save(f); });
        EXPECT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { table.CMobileShipElement::Load(f); }))
            << state;
    }
}

// Slot s owns units 5s to 5s + 4. With units 5 to 9 taken, slot 1 has none left although its
// neighbours are free, so a search must not run over into another slot. Slots -1 and 4 are outside
// the table and give no unit.
TEST_F(BattleUnits, FreeUnitsAreFoundWithinTheSlotsOwnFive) {
    for (int i = 5; i < 10; ++i)
        Unit(i).Place(20 + i, {}, 0, 1, 1);
    EXPECT_EQ(table.FindFreeUnit(1), kNoMobileShip);
    EXPECT_EQ(table.FindFreeUnit(0), 0);
    EXPECT_EQ(table.FindFreeUnit(2), 10);
    Unit(7).Clear();
    EXPECT_EQ(table.FindFreeUnit(1), 7);
    EXPECT_EQ(table.FindFreeUnit(4), kNoMobileShip);
    EXPECT_EQ(table.FindFreeUnit(-1), kNoMobileShip);
}

// The setters do two jobs: they store the value, held at 1 where a figurehead protects the unit,
// and raise the fleeing flag once the value is below a quarter of its reference. The fake answers
// make those limits 100 / 4 = 25 for durability and 40 / 4 = 10 for sailors.
TEST_F(BattleUnits, DurabilityAndSailorsUnderFigureheadsAndCreatures) {
    struct Case {
        int type, figurehead, unit;
        int durability, sailors;  // stored after setting 0
        bool flees;
    };
    const Case cases[] = {
        {3, 13, 0, 0, 0, true},     // an ordinary ship sinks and flees
        {3, 7, 0, 1, 0, true},      // figurehead 7 keeps a ship afloat anywhere
        {3, 11, 0, 0, 0, true},     // figurehead 11 does not help the hero's own fleet
        {3, 11, 5, 1, 1, true},     // but holds on elsewhere (slot 1, an ally)
        {34, 13, 10, 0, 0, false},  // a sea creature never flees
    };
    // The context reads type and figurehead at the time of the call, so they are set before the
    // unit is placed and its values changed. A stored 1 is still below the limit, which is why a
    // protected ship flees too.
    for (const Case& c : cases) {
        FakeShips::type = c.type;
        FakeShips::figurehead = c.figurehead;
        CMobileShip& u = Unit(c.unit);
        u.Place(40, {}, 0, 100, 50);
        u.SetDurability(0);
        u.SetSailors(0);
        EXPECT_EQ(u.GetDurability(), c.durability) << c.type << "/" << c.figurehead;
        EXPECT_EQ(u.GetSailors(), c.sailors) << c.type << "/" << c.figurehead;
        EXPECT_EQ((u.flags & CMobileShip::kFlagFleeing) != 0, c.flees);
    }
    FakeShips::type = 3;
    FakeShips::figurehead = 13;
    CMobileShip& u = Unit(1);
    u.Place(41, {}, 0, 100, 50);
    u.SetDurability(25);  // a quarter of 100 is not below it
    u.SetSailors(10);     // a quarter of 40 is not below it
    EXPECT_EQ(u.flags & CMobileShip::kFlagFleeing, 0);
    // 9 is the first crew below the limit of 10, so the comparison is strict.
    u.SetSailors(9);
    EXPECT_NE(u.flags & CMobileShip::kFlagFleeing, 0);
}

// One unit followed from free to placed and back. Index 12 gives slot 2, and the fake context
// turns slot 2 into fleet 10 + 2 = 12, which equals the unit index only by chance.
TEST_F(BattleUnits, UnitsAnswerAsPositionedShips) {
    CMobileShip& u = Unit(12);
    // A free unit has no type, even though the bound context would answer 3.
    EXPECT_EQ(u.GetTypeNumber(), edition::kShipTypeNone);
    EXPECT_EQ(u.GetFigurehead(), 13);
    // The fine position has 128 steps to a map unit and the fraction is dropped: (38,400 + 127) /
    // 128 gives 300, not 301.
    u.Place(33, {128 * 300 + 127, 128 * 40}, 9, 10, 11);
    EXPECT_EQ(u.GetPosition(), (SWorldPoint{300, 40}));
    // The kind sits in the top byte and the unit index below it. The locator handle uses kind 3
    // and the ship reference kind 1, so the two numbers differ for the same unit.
    EXPECT_EQ(u.GetLocatorHandle(), (3 << 24) | 12);
    EXPECT_EQ(u.GetShipRef(), (1 << 24) | 12);
    EXPECT_EQ(u.GetObjectKind(), 1);
    EXPECT_EQ(u.GetOceanSlot(), 2);
    EXPECT_FALSE(u.IsPlayerSide());
    EXPECT_EQ(u.GetFleetIndex(), 12);
    EXPECT_TRUE(u.IsInAction());
    for (std::uint8_t out :
         {CMobileShip::kStateStruck, CMobileShip::kStateSunk, CMobileShip::kStateEscaped}) {
        u.state = out;
        EXPECT_FALSE(u.IsInAction());
    }
    u.state = CMobileShip::kStateGunDeckHit;
    EXPECT_TRUE(u.IsInAction());
    // Arms the gun first, so that the check after Clear sees a real change.
    table.GetBattleGun(12).StartReload();
    u.Clear();
    EXPECT_FALSE(u.IsInUse());
    EXPECT_FALSE(table.GetBattleGun(12).IsArmed()) << "clearing disarms the unit's gun";
    EXPECT_FALSE(u.IsInAction());
}

// Covers the fort, guns with and without a ship, and the counting itself. More armament or
// accuracy shortens the time, but it is held at 1 at least.
TEST_F(BattleUnits, GunReloadTimes) {
    // A town of armament 9,000 reloads in (550 - 451) / 10 = 9 steps, of armament 0 in 54.
    EXPECT_EQ(ComputeFortReloadTime(9000), 9);
    EXPECT_EQ(ComputeFortReloadTime(0), 54);
    EXPECT_EQ(ComputeFortReloadTime(20000), 1);
    // Must come before the attack is set: that call works out the fort gun's time and the
    // threshold and stores them. The 8,100 below is nine tenths of 9,000.
    FakeShips::armament = 9000;
    table.SetTownUnderAttack(4);
    EXPECT_EQ(table.GetBattleGun(kFortGun).reloadTime, 9);
    EXPECT_EQ(table.GetFortThreshold(), 8100);
    // The fort gun has a shooter index of its own but no unit behind it, so callers must expect a
    // null unit here.
    EXPECT_EQ(table.GetBattleGun(kFortGun).GetUnitIndex(), kFortShooter);
    EXPECT_EQ(table.GetBattleGun(kFortGun).GetUnit(), nullptr);
    table.EndTownAttack();
    EXPECT_FALSE(table.GetBattleGun(kFortGun).IsArmed());
    EXPECT_EQ(table.GetTownUnderAttack(), edition::kTownNone);

    EXPECT_EQ(table.GetBattleGun(4).ComputeReloadTime(), 2) << "a gun without a ship";
    Unit(4).Place(0, {}, 0, 1, 1);  // the hero's flagship: (1100 - 300) / 10 = 80
    EXPECT_EQ(table.GetBattleGun(4).ComputeReloadTime(), 3 + 80);
    Unit(6).Place(9, {}, 0, 1, 1);  // another ship: (550 - 300) / 10 = 25
    EXPECT_EQ(table.GetBattleGun(6).ComputeReloadTime(), 3 + 25);
    // With an accuracy of 900, 550 - 900 is negative and the lower limit takes over.
    EXPECT_EQ(ComputeShipGunReloadTime(5, false, 900), 1) << "the crew part is at least 1";

    // Unit 6 came to 28 steps above, so 40 calls run well past the end and show that the count
    // stops there.
    CBattleGun& gun = table.GetBattleGun(6);
    gun.StartReload();
    for (int i = 0; i < 40; ++i)
        gun.Advance();
    EXPECT_TRUE(gun.IsReady());
    EXPECT_EQ(gun.reloadCount, gun.reloadTime) << "a ready gun stops counting";
}

// The results fit required + share of the spare room + 5 - Random(6), held at the maximum. For 40,
// 100 and 300 skills: 40 + 60 x 300 / 600 = 70. For 900 skills the sum is 130 and is cut to 100.
TEST_F(BattleUnits, CrewOfComputerShips) {
    struct Case {
        int required, maximum, skills;
        int expected;
    };
    // From state 1 the first draw is 41, so Random(6) takes 5 and the crew is exactly
    // required + (maximum - required) x skills / 600.
    const Case cases[] = {
        {40, 100, 600, 100},  // full skills: the maximum
        {40, 100, 900, 100},  // never above it
        {40, 100, 0, 40},    {40, 100, 300, 70}, {0, 0, 600, 0},
    };
    for (const Case& c : cases) {
        // Seeded again for each case, because a call uses up a draw and the next case would
        // otherwise not get the 5.
        SetRandomState(1);
        EXPECT_EQ(ComputeCrewSailors(c.required, c.maximum, c.skills), c.expected)
            << c.required << "/" << c.maximum << "/" << c.skills;
    }
    // With a draw of 3, 5 - 3 = 2 sailors are added to the required 40.
    SetRandomState(2);  // 2 * 214013 + 2531011 = 2959037: bits 16-30 give 45, Random(6) = 3
    EXPECT_EQ(ComputeCrewSailors(40, 100, 0), 42);

    // Without the fleet, ship and person tables the fleet operations do nothing.
    EXPECT_EQ(Unit(0).InitFromFleet(0, 0), 0);
    EXPECT_FALSE(Unit(0).IsInUse());
    EXPECT_EQ(Unit(0).StoreToShip(), 0);
    EXPECT_EQ(Unit(0).TakeFigurehead(), edition::kItemNone);
}

// SetTrack fills all 65 places of a track with one entry; PushTrack puts a new entry at place 0
// and moves the others back by one.
TEST_F(BattleUnits, TracksAndMarkers) {
    table.SetTrack(1, {10, 20, 30});
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(table.GetTrackEntry(1, j), (STrackEntry{10, 20, 30}));
    // 64 pushes into 65 places leave one old entry, at the very end. The push after the loop drops
    // it, and the first entry pushed becomes the oldest.
    for (int k = 1; k <= 64; ++k)
        table.PushTrack(1, {static_cast<std::uint8_t>(k), k, -k});
    EXPECT_EQ(table.GetTrack(1, 0), (STrackEntry{64, 64, -64}));
    EXPECT_EQ(table.GetTrack(1, 64), (STrackEntry{10, 20, 30})) << "the oldest is kept last";
    table.PushTrack(1, {99, 0, 0});
    EXPECT_EQ(table.GetTrack(1, 64), (STrackEntry{1, 1, -1}));
    EXPECT_EQ(table.GetTrackEntry(1, 2), table.GetTrack(1, 16));

    // Six places and one bit for each in the mask: 0x3f is bits 0 to 5. The seventh call changes
    // nothing.
    for (int i = 0; i < 7; ++i)
        table.AddMarker({1000 * i, 500});
    EXPECT_EQ(table.GetMarkerMask(), 0x3f) << "a seventh marker is not added";
    EXPECT_EQ(table.GetMarker(5), (SWorldPoint{5000, 500}));
    // The drift is random between 0 and twice the argument on each axis, so the limits are tried
    // over many steps.
    for (int step = 0; step < 50; ++step) {
        const SWorldPoint before = table.GetMarker(2);
        table.DriftMarkers(10);
        const SWorldPoint after = table.GetMarker(2);
        EXPECT_GE(after.x - before.x, 0);
        EXPECT_LE(after.x - before.x, 20);
        EXPECT_GE(after.y - before.y, 0);
        EXPECT_LE(after.y - before.y, 20);
    }
    // The callback answers that a cell is blocked. With a reach this large, a marker standing
    // still by chance is very unlikely.
    const SWorldPoint held = table.GetMarker(0);
    table.DriftMarkers(1000, [](SWorldPoint) { return true; });
    EXPECT_EQ(table.GetMarker(0), held) << "a move onto a blocked cell is dropped";
    // The other five places are taken, so the new marker can only go into the one just cleared.
    table.ClearMarker(0);
    table.AddMarker({7, 7});
    EXPECT_EQ(table.GetMarker(0), (SWorldPoint{7, 7}));
}

// Follows one shell from launch to free. The unit is placed first because the shell takes its
// shooter from the gun's unit.
TEST_F(BattleUnits, ShellsFlyLandSplashAndFree) {
    Unit(2).Place(5, {}, 0, 1, 1);
    CBattleGun& gun = table.GetBattleGun(2);
    CShell* shell = table.FindFreeShell();
    ASSERT_NE(shell, nullptr);
    const SWorldPoint from{128 * 1000, 128 * 1000};
    const SWorldPoint aim{128 * 1040, 128 * 1000};  // 40 map units east
    shell->Launch(gun, 300, from, aim);
    EXPECT_EQ(shell->flightSteps, 10);
    EXPECT_EQ(shell->GetShooter(), &Unit(2));
    // 1,920 fine steps are 15 map units, the most a shot may scatter on an axis. At worst it lands
    // 25 units east and 15 aside, still much nearer to east than to a diagonal.
    EXPECT_LE(std::abs(shell->landing.x - aim.x), 1920);
    EXPECT_LE(std::abs(shell->landing.y - aim.y), 1920);
    EXPECT_EQ(gun.fired, 1);
    EXPECT_GT(gun.firingDirection, 32);
    EXPECT_LT(gun.firingDirection, 96);
    EXPECT_NE(table.FindFreeShell(), shell);

    int maxHeight = 0;
    std::set<CShell::StepResult> seen;
    int steps = 0;
    // The limit of 100 turns a shell that does not free itself into a failed count instead of an
    // endless loop.
    while (!shell->IsFree() && steps < 100) {
        const CShell::StepResult r = shell->Step();
        seen.insert(r);
        maxHeight = std::max(maxHeight, shell->GetHeight());
        ++steps;
        if (r == CShell::StepResult::Landed) {
            // The last step has to end exactly on the landing point, whatever the moves before it
            // were rounded to.
            EXPECT_EQ(shell->position, shell->landing);
        }
    }
    EXPECT_EQ(steps, 13) << "ten steps of flight and three of splash";
    EXPECT_EQ(maxHeight, 6) << "at most 2 x (flight steps / 3)";
    EXPECT_TRUE(seen.count(CShell::StepResult::Landed));
    EXPECT_EQ(table.FindFreeShell(), shell);

    // A shell fired at its own point still lands and frees itself.
    shell->Launch(gun, 1, from, from);
    // No distance at all must still give a step of flight; a shell with none would count as free
    // at once.
    EXPECT_GE(shell->flightSteps, 1);
    for (int i = 0; i < 10 && !shell->IsFree(); ++i)
        shell->Step();
    EXPECT_TRUE(shell->IsFree());
}

}  // namespace
}  // namespace nv7
