#include <gtest/gtest.h>

#include <cstdlib>

#include "edition/edition.h"
#include "sea/sea_view_fixture.h"
#include "sea/view/draw_ship_manager.h"
#include "sea/view/sea_projection.h"
#include "sea/view/ship_sprite.h"

namespace nv7 {
namespace {

TEST(ShipSprites, HazardKindsByEventAndPass) {
    struct Case {
        int event, all, flat, sorted;
    };
    const Case cases[] = {{12, 0, 8, 0}, {14, 1, 8, 1}, {16, 3, 8, 3}, {15, 2, 2, 8}, {17, 4, 4, 8},
                          {18, 6, 6, 8}, {19, 5, 5, 8}, {7, 8, 8, 8},  {27, 8, 8, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetHazardKind(c.event, 0), c.all) << c.event;
        EXPECT_EQ(GetHazardKind(c.event, 1), c.flat) << c.event;
        EXPECT_EQ(GetHazardKind(c.event, 2), c.sorted) << c.event;
    }
    // The mermaid waves, surfaces and is gone 102 ticks after her event began.
    EXPECT_EQ(GetHazardFrame(14, 0), 0);
    EXPECT_EQ(GetHazardFrame(14, 6), 1);
    EXPECT_EQ(GetHazardFrame(14, 60), 0);
    EXPECT_EQ(GetHazardFrame(14, 101), 6);
    EXPECT_EQ(GetHazardFrame(14, 102), -1);
    EXPECT_EQ(GetHazardFrame(12, 14), 4);
    EXPECT_EQ(GetHazardFrame(18, 5), 2);
}

class ShipSpriteTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        // Dead calm: no clouds over the ships.
        Data().StartSeaEvent(24);
    }
    // A one-ship enemy fleet `ahead` map units north and `east` units east of the hero's.
    void EnemyAt(int ahead, int east, int type = 3) {
        CFleet& enemy = FleetOf(20, 62);
        ShipIn(enemy, 0, 11, type);
        enemy.SetPosition({fleetAt.x + east, fleetAt.y - ahead});
        ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    }
    int CountColour(std::uint16_t colour, const SRect& area) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += sink.PixelAt(x, y) == colour;
        return count;
    }
    // The colour of a picture's pixel as the screen shows it.
    static std::uint16_t ShipColour(int type, SPoint at) {
        CShipSurfaceManager pictures;
        return static_cast<std::uint16_t>(pictures.GetShipPicture(type, false)->MatchColor(at, -1));
    }
};

TEST_F(ShipSpriteTest, AShipBeyondTheHorizonShowsOnlyWhatRisesAboveIt) {
    EnemyAt(120, 0);
    MakeView(true);
    Frame(2);
    const int horizon = view->GetMapData()->GetHorizonY();
    // The sail colour of the ship picture, seen only above the horizon, over the centre line.
    const std::uint16_t sail = ShipColour(3, {32, 28});
    EXPECT_GT(CountColour(sail, {216, horizon - 12, 280, horizon}), 0);
    EXPECT_EQ(CountColour(sail, {216, horizon, 280, horizon + 20}), 0);
    std::int32_t from, to;
    view->GetFarShips()->GetDepthRange(from, to);
    EXPECT_LT(view->GetShipManager()->GetUnit(5).offset.y, to);
}

TEST_F(ShipSpriteTest, InABattleUnitsShowGaugesButCreaturesNoSailorGauge) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "no gauges in the base edition";
    EnemyAt(30, 40, 35);  // a sea creature
    GetMobileShipTable().SetLeadFleet(20);
    // Whole ships: the gauges show their bars without a missing part.
    for (int unit : {0, 5}) {
        Unit(unit).SetSailors(Unit(unit).GetMaxSailors());
        Unit(unit).SetDurability(Unit(unit).GetMaxDurability());
    }
    MakeView(false);
    Frame(2);
    CShipSurfaceManager pictures;
    const auto bar = [&](int gauge) {
        return static_cast<std::uint16_t>(pictures.GetGaugePicture(gauge)->MatchColor({30, 4}, -1));
    };
    const SRect all = kSeaViewRect;
    // The hero's ship and the creature each show a durability gauge; only the ship a sailor
    // gauge.
    const int durability = CountColour(bar(1), all), sailors = CountColour(bar(0), all);
    EXPECT_GT(durability, 0);
    EXPECT_GT(sailors, 0);
    EXPECT_NEAR(durability, 2 * sailors, 10);
}

TEST_F(ShipSpriteTest, ShipRectanglesAreTheSameInBothSeaModes) {
    EnemyAt(40, -30);
    std::vector<std::uint16_t> hull[2];
    for (const bool threeD : {true, false}) {
        MakeView(threeD);
        Frame(1);
        for (int unit : {0, 5})
            view->GetShipManager()->GetUnit(unit).phase = 3;
        Frame(1);
        // Only the ships' hull pixels, wherever they lie.
        const std::uint16_t colour = ShipColour(3, {32, 40});
        for (int y = kSeaViewRect.top; y < kSeaViewRect.bottom; ++y)
            for (int x = kSeaViewRect.left; x < kSeaViewRect.right; ++x)
                hull[threeD].push_back(sink.PixelAt(x, y) == colour);
        view.reset();
    }
    EXPECT_EQ(hull[0], hull[1]);
}

TEST_F(ShipSpriteTest, ALossOfFourDigitsStaysInsideItsLabel) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition's labels count draws";
    EnemyAt(40, 0);
    GetMobileShipTable().SetLeadFleet(20);
    MakeView(false);
    Frame(1);
    view->GetShipManager()->GetUnit(5).phase = 3;
    Frame(1);
    const test::Picture565 before = SeaPicture();
    view->GetShipManager()->GetUnit(5).phase = 3;
    view->ShowDamage(5, 9999, 0);
    view->UpdateFrame();
    GetDisplay().DisplayFrame();
    const test::Picture565 after = SeaPicture();
    // Where the unit stands: the label lies left of its point, level with its top.
    const CMobileShipInfo& unit = view->GetShipManager()->GetUnit(5);
    SFloatPoint at = FineOffsetToPicture(unit.offset);
    float size = static_cast<float>(unit.displaySize);
    ASSERT_TRUE(view->GetMapData()->MapToScreen(at, nullptr, &size));
    const int x = static_cast<int>(at.x) - kSeaViewRect.left;
    const int top = static_cast<int>(at.y - size / 2) - kSeaViewRect.top;
    int changedInLabel = 0;
    for (int py = 0; py < after.height; ++py)
        for (int px = 0; px < after.width; ++px) {
            if (after.At(px, py) == before.At(px, py)) continue;
            const bool label = px >= x - 36 && px < x && py >= top && py < top + 12;
            const bool flash = std::abs(px - x) <= size / 4 + 1 && py >= top - 2 &&
                               py <= static_cast<int>(at.y) - kSeaViewRect.top + 2;
            // The gauge's red loss bar lies below the ship.
            const bool gauge =
                std::abs(px - x) <= 33 && py > static_cast<int>(at.y) - kSeaViewRect.top;
            EXPECT_TRUE(label || flash || gauge) << px << "," << py;
            changedInLabel += label;
        }
    EXPECT_GT(changedInLabel, 0);
}

}  // namespace
}  // namespace nv7
