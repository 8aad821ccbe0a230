/*
 * Tests how ships, shells and damage are turned into pictures and drawing state. The opening tests
 * call the drawing helpers directly with fixed inputs. The rest share a fixture: they change a
 * unit, gun or shell in the global tables, call the manager's Update, then read back its per-unit
 * state or the pixels of the unit's picture. Update also advances the bobbing phase, so tests that
 * compare pictures set the phase back first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sea/sea_view_fixture.h"
#include "sea/view/draw_ship_manager.h"

namespace nv7 {
namespace {

// The 256 headings fall into 16 sectors of 16, centred on multiples of 16: (64 + 8) / 16 gives
// column 4. Sectors past 8 fold back, so 192 gives 12 and then 16 - 12 = 4. Headings 8 to 119 use
// the mirrored picture; columns 0 and 8 appear unmirrored.
TEST(ShipDrawing, HeadingsUseNineColumnsAndMirrorTheEasternHalf) {
    struct Case {
        int heading;
        int column;
        bool mirror;
    };
    const Case cases[] = {{0, 0, false},   {255, 0, false}, {7, 0, false},   {8, 1, true},
                          {64, 4, true},   {119, 7, true},  {120, 8, false}, {135, 8, false},
                          {136, 7, false}, {192, 4, false}, {247, 1, false}, {248, 0, false}};
    for (const Case& c : cases) {
        const SHeadingCell cell = HeadingCell(c.heading);
        EXPECT_EQ(cell.column, c.column) << c.heading;
        EXPECT_EQ(cell.mirror, c.mirror) << c.heading;
    }
    const int bobs[16] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
    for (int phase = 0; phase < 16; ++phase)
        EXPECT_EQ(BobOffset(phase), bobs[phase]) << phase;
    struct Frame {
        int type;
        std::uint32_t ticks;
        int frame;
    };
    // The expected frames fit four ticks a frame with a cycle length that depends on the type: for
    // type 34, 23 / 4 is frame 5, and tick 24 wraps to 0 after six frames. Type 3 stays on frame
    // 0.
    for (const Frame f : {Frame{34, 23, 5}, Frame{34, 24, 0}, Frame{35, 20, 0}, Frame{36, 19, 4},
                          Frame{37, 28, 7}, Frame{37, 32, 0}, Frame{3, 100, 0}})
        EXPECT_EQ(CreatureFrame(f.type, f.ticks), f.frame) << f.type << " " << f.ticks;
}

TEST(ShipDrawing, ADamageDisplayRunsElevenStepsAndRestartsOnANewLoss) {
    CDamageDisplay display;
    EXPECT_EQ(display.Step(), 0);
    display.Show(25);
    const int frames[12] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};  // timers 11 .. 0
    for (int step = 0; step < 11; ++step) {
        EXPECT_EQ(display.GetFrame(), frames[step]) << display.timer;
        // Step still returns 1 on the eleventh call, which brings the timer to 0 and clears the
        // value; the call after that returns 0.
        EXPECT_EQ(display.Step(), 1);
        EXPECT_EQ(display.value, display.timer ? 25 : 0);
    }
    EXPECT_EQ(display.timer, 0);
    EXPECT_EQ(display.Step(), 0);
    display.Show(7);
    display.Step();
    // A new loss replaces the one on display instead of adding to it: the value becomes 9, not 16,
    // and the timer goes back from 10 to 11.
    display.Show(9);
    EXPECT_EQ(display.timer, 11);
    EXPECT_EQ(display.value, 9);
}

TEST(ShipDrawing, GaugesOfAShipWithoutAMaximumAreEmpty) {
    CMobileShipInfo unit;
    struct Case {
        int durability, maximum, gap;
    };
    // The gap is the empty part of a 62-pixel gauge, so 50 of 100 leaves 31. Durability above the
    // maximum counts as full, and a maximum of zero gives a wholly empty gauge.
    for (const Case c : {Case{100, 100, 0}, Case{50, 100, 31}, Case{0, 100, 62}, Case{10, 0, 62},
                         Case{150, 100, 0}}) {
        unit.durability = c.durability;
        unit.maxDurability = c.maximum;
        EXPECT_EQ(unit.GetHullGap(62), c.gap) << c.durability << "/" << c.maximum;
    }
    unit.maxDurability = 100;
    unit.hullDamage.Show(25);
    // Timer 11 times loss 25 times width 62, over 12 times the maximum of 100: 17050 / 1200
    // truncates to 14 pixels.
    EXPECT_EQ(unit.GetHullLossBar(62), 11 * 25 * 62 / 1200);
    unit.maxDurability = 0;
    EXPECT_EQ(unit.GetHullLossBar(62), 0);
}

class ShipManagerTest : public test::SeaViewTest {
protected:
    CMobileShipInfo& Info(int unit) { return manager.GetUnit(unit); }
    // The first row of the unit's picture that is not transparent.
    int FirstRow(int unit) {
        // Returns -1 when there is no picture, when it can't be locked, or when each pixel has the
        // key colour.
        CMobileShipInfo& info = Info(unit);
        platform::LockedPixels locked;
        if (!info.surface || !info.surface->Lock(locked)) return -1;
        for (int y = 0; y < locked.height; ++y)
            for (int x = 0; x < locked.width; ++x)
                if (locked.Row(y)[x] != info.keyColour) return y;
        return -1;
    }
    std::vector<std::uint16_t> PictureOf(int unit) {
        platform::LockedPixels locked;
        std::vector<std::uint16_t> out;
        if (!Info(unit).surface || !Info(unit).surface->Lock(locked)) return out;
        // Copies the visible width of each row, so pixel (x, y) lands at y * width + x whatever
        // the spacing of rows in memory.
        for (int y = 0; y < locked.height; ++y)
            out.insert(out.end(), locked.Row(y), locked.Row(y) + locked.width);
        return out;
    }

    CDrawShipManager manager{nullptr};
};

TEST_F(ShipManagerTest, AShipBobsDownZeroOneTwoOnePixels) {
    manager.Update();
    ASSERT_TRUE(Info(0).surface);
    Info(0).phase = 3;  // bob 0 next
    manager.Update();
    const int top = FirstRow(0);
    ASSERT_GE(top, 0);
    // Phases 2..0, then 15 down to 0 again.
    const int shifts[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 0};
    // Sixteen updates make one full cycle: three at bob 0, four each at 1, 2 and 1, then phase 3
    // at bob 0 again.
    for (const int shift : shifts) {
        manager.Update();
        EXPECT_EQ(FirstRow(0) - top, shift);
    }
}

TEST_F(ShipManagerTest, AMirroredHeadingShowsItsTwinFlipped) {
    Unit(0).heading = 64;  // east: column 4 mirrored
    manager.Update();
    // Both pictures are drawn from phase 3, so a difference in bob can't pass for a difference in
    // mirroring.
    Info(0).phase = 3;
    manager.Update();
    const auto east = PictureOf(0);
    Unit(0).heading = 192;  // west: column 4
    Info(0).phase = 3;
    manager.Update();
    const auto west = PictureOf(0);
    ASSERT_EQ(east.size(), 64u * 64u);
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            differing += east[static_cast<std::size_t>(y) * 64 + x] !=
                         west[static_cast<std::size_t>(y) * 64 + 63 - x];
    EXPECT_EQ(differing, 0);
}

TEST_F(ShipManagerTest, ShellsFlyThenSplashForThreeSteps) {
    CShell& shell = GetMobileShipTable().GetShell(7);
    shell.flightSteps = 5;
    shell.position = {Unit(0).finePosition.x + 640, Unit(0).finePosition.y};
    shell.landing = {Unit(0).finePosition.x, Unit(0).finePosition.y - 1280};
    struct Step {
        int flown, inFlight, splash;
    };
    // The splash frame is the steps flown less the flight length, while that lies between 0 and 2:
    // 7 - 5 gives frame 2, and 8 - 5 shows nothing. Offsets are measured from the flagship's unit,
    // to the shell in flight and to the landing point afterwards.
    for (const Step s :
         {Step{4, 1, -1}, Step{5, 0, 0}, Step{6, 0, 1}, Step{7, 0, 2}, Step{8, 0, -1}}) {
        shell.stepsFlown = static_cast<std::uint16_t>(s.flown);
        manager.Update();
        const CShellInfo& info = manager.GetShell(7);
        EXPECT_EQ(info.inFlight, s.inFlight) << s.flown;
        EXPECT_EQ(info.splashFrame, s.splash) << s.flown;
        if (s.inFlight) {
            EXPECT_EQ(info.offset, (SWorldPoint{640, 0}));
        }
        if (s.splash >= 0) {
            EXPECT_EQ(info.offset, (SWorldPoint{0, -1280}));
            EXPECT_EQ(info.height, 0);
        }
    }
    // A flight length of zero marks an idle shell, whatever its steps flown still hold.
    shell.flightSteps = 0;
    manager.Update();
    EXPECT_EQ(manager.GetShell(7).inFlight, 0);
    EXPECT_EQ(manager.GetShell(7).splashFrame, -1);
}

TEST_F(ShipManagerTest, TheGunFlashShowsOnlyInTheTwoStepsAfterAShot) {
    CBattleGun& gun = Unit(0).GetGun();
    gun.reloadTime = 6;
    gun.fired = 0;
    manager.Update();
    Info(0).phase = 3;
    manager.Update();
    const auto quiet = PictureOf(0);
    gun.fired = 1;
    gun.firingDirection = 64;
    for (int count = 0; count <= 2; ++count) {
        gun.reloadCount = static_cast<std::uint16_t>(count);
        // With the phase reset each time, the flash is what can make the picture differ from the
        // quiet one.
        Info(0).phase = 3;
        manager.Update();
        EXPECT_EQ(PictureOf(0) != quiet, count <= 1) << count;
    }
}

TEST_F(ShipManagerTest, WakesComeAboveAStepOf320AndGoBelowAbout256) {
    CMobileShipInfo& unit = Info(0);
    struct Case {
        SWorldPoint step;
        int before, after;
    };
    // Between the two thresholds the wake keeps its earlier state. Diagonal steps count by length:
    // (200, 200) is about 283 and changes nothing, while (240, 240) is about 339 and starts a
    // wake.
    const Case cases[] = {{{320, 0}, 0, 0},   {{320, 0}, 1, 1}, {{321, 0}, 0, 1},
                          {{256, 0}, 1, 1},   {{255, 0}, 1, 0}, {{200, 200}, 0, 0},
                          {{240, 240}, 0, 1}, {{0, -400}, 0, 1}};
    for (const Case& c : cases) {
        unit.wake = c.before;
        unit.SetMotion(&c.step);
        EXPECT_EQ(unit.wake, c.after) << c.step.x << "," << c.step.y << " from " << c.before;
    }
    unit.SetMotion(nullptr);
    EXPECT_EQ(unit.wake, 0);
    // In a battle a step counts double.
    GetMobileShipTable().SetLeadFleet(20);
    // Doubled, 161 becomes 322 and passes the threshold of 320.
    const SWorldPoint half{161, 0};
    unit.SetMotion(&half);
    EXPECT_EQ(unit.wake, 1);
}

TEST_F(ShipManagerTest, WithoutAFlagshipUnitTheReferenceStays) {
    Unit(0).finePosition = {2560000, 1280000};
    manager.Update();
    EXPECT_EQ(manager.GetReference(), (SWorldPoint{2560000, 1280000}));
    Fleet().GetFleetShip(0).SetMobileShip(kNoMobileShip);
    // The unit moves after being detached from the fleet, so a reference that still followed it
    // would show here.
    Unit(0).finePosition = {100, 100};
    manager.Update();
    EXPECT_EQ(manager.GetReference(), (SWorldPoint{2560000, 1280000}));
}

TEST_F(ShipManagerTest, UnitsWithoutAPictureOrOutOfActionHaveNone) {
    manager.Update();
    ASSERT_TRUE(Info(0).surface);
    Unit(0).state = CMobileShip::kStateStruck;
    manager.Update();
    EXPECT_FALSE(Info(0).surface);
    Unit(0).state = CMobileShip::kStatePlaced;
    // The context is global, so a copy is kept to put back once the type without a picture has
    // been tried.
    SBattleUnitContext context = GetBattleUnitContext();
    SBattleUnitContext noType = context;
    noType.shipType = [](int) { return 40; };
    SetBattleUnitContext(noType);
    manager.Update();
    EXPECT_FALSE(Info(0).surface);
    SetBattleUnitContext(context);
    manager.Update();
    EXPECT_TRUE(Info(0).surface);
}

TEST_F(ShipManagerTest, InABattleEachShipCarriesItsSideMark) {
    // An enemy fleet of two ships beside the hero's.
    CFleet& enemy = FleetOf(20, 62);
    ShipIn(enemy, 0, 11);
    ShipIn(enemy, 1, 12);
    enemy.SetPosition(fleetAt);
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    GetMobileShipTable().SetLeadFleet(20);
    manager.Update();
    CShipSurfaceManager pictures;
    // The mark's centre pixel, as the mark pictures hold it.
    auto markColour = [&](int n) {
        return static_cast<std::uint16_t>(pictures.GetSideMarkPicture(n)->MatchColor({6, 2}, -1));
    };
    auto shown = [&](int unit) {
        platform::LockedPixels locked;
        Info(unit).surface->Lock(locked);
        // Pixel (6, 2) of the mark appears at column 58, row 2, which puts the mark's left edge at
        // column 52 of the ship's picture.
        return locked.Row(2)[58];
    };
    EXPECT_EQ(shown(0), markColour(0));
    // Units 5 and 6 are the enemy fleet's first and second ships, and their marks differ.
    EXPECT_EQ(shown(5), markColour(2));
    EXPECT_EQ(shown(6), markColour(1));
}

}  // namespace
}  // namespace nv7
