// The supply share: held within 40-60 however long it is pressed, stored only on confirm, and
// the stores' figures for a fleet with no stores room, with no sailors and with plenty.
#include "screens/supply_rate_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/screen_world_fixture.h"
#include "world/fleet/fleet_element.h"

namespace nv7 {
namespace {

class SupplyRateViewTest : public test::ScreenWorldTest {
protected:
    // The flagship with `stores` stores rooms (the rest decks), the sailors and supplies aboard.
    static void Stock(int stores, int sailors, int water, int food) {
        CShip& ship = GetShipTable().GetShip(0);
        for (int p = 0; p < kCabinPositionCount; ++p)
            ship.SetCabinKind(p, p < stores ? kCabinStores : 24);
        ship.SetSailors(sailors);
        ship.SetWater(water);
        ship.SetFood(food);
    }
    static CPlayerPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
};

TEST_F(SupplyRateViewTest, TheShareStaysWithinFortyToSixtyAndOnlyConfirmStoresIt) {
    CSupplyRateView view;
    ASSERT_EQ(view.Create(400), 1);
    for (int i = 0; i < 30; ++i)
        view.Adjust(true);
    EXPECT_EQ(view.GetWaterShare(), 60);
    for (int i = 0; i < 30; ++i)
        view.Adjust(false);
    EXPECT_EQ(view.GetWaterShare(), 40);
    const STriggerState trigger{};
    view.OnChildCommand(nullptr, CSupplyRateView::kCancelId, trigger);
    EXPECT_EQ(Player().GetWaterShare(), 50) << "cancel keeps the stored share";
    view.OnChildCommand(nullptr, CSupplyRateView::kConfirmId, trigger);
    EXPECT_EQ(Player().GetWaterShare(), 40);
    // The record itself keeps any share within the bounds, as loading a save does.
    for (const auto& [asked, kept] : {std::pair{0, 40}, {39, 40}, {61, 60}, {255, 60}, {55, 55}}) {
        Player().SetWaterShare(asked);
        EXPECT_EQ(Player().GetWaterShare(), kept) << asked;
    }
}

TEST_F(SupplyRateViewTest, FiguresDivideByOneForAnEmptyCrewAndStopAtNineHundredNinetyNine) {
    const struct {
        const char* name;
        int stores, sailors, water, food, share;
        SSupplyFigures expected;
    } cases[] = {
        {"no stores room", 0, 10, 0, 0, 50, {0, 0, 0}},
        {"half and half", 2, 10, 100, 80, 50, {100, 100, 80}},
        {"sixty percent water", 3, 20, 200, 300, 60, {180, 120, 100}},
        {"no sailors", 1, 0, 50, 60, 40, {40, 60, 500}},
        {"one sailor", 1, 1, 50, 60, 40, {40, 60, 500}},
        {"more days than shown", 1, 1, 5000, 5000, 40, {40, 60, 999}},
    };
    for (const auto& c : cases) {
        Stock(c.stores, c.sailors, c.water, c.food);
        const SSupplyFigures f = GetSupplyFigures(c.share);
        EXPECT_EQ(f.water, c.expected.water) << c.name;
        EXPECT_EQ(f.food, c.expected.food) << c.name;
        EXPECT_EQ(f.days, c.expected.days) << c.name;
    }
}

TEST_F(SupplyRateViewTest, TheViewShowsItsFiguresOverThePicture) {
    SKIP_WITHOUT_TYPEFACE();
    Stock(2, 10, 100, 80);
    CSupplyRateView view;
    ASSERT_EQ(view.Create(400), 1);
    view.ActivateView();
    ShowFrame();
    // The picture at (160, 160) and white digits on it where the shares stand.
    const SRect shares{160 + 84, 160 + 90, 160 + 200, 160 + 102};
    EXPECT_GT(Count(shares, 0xFFFF), 10);
    const auto pixels = [&] {
        std::vector<std::uint16_t> out;
        for (int y = shares.top; y < shares.bottom; ++y)
            for (int x = shares.left; x < shares.right; ++x)
                out.push_back(sink.PixelAt(x, y));
        return out;
    };
    const std::vector<std::uint16_t> before = pixels();
    view.Adjust(true);
    ShowFrame();
    EXPECT_NE(pixels(), before) << "a step redraws the shares";
    view.DeactivateView();
}

// Its buttons are parts of its picture: without it the screen is not made, and the player reads
// which file is missing in the message box, which waits for his click; the share stays.
TEST_F(SupplyRateViewTest, AMissingPictureIsNamedToThePlayer) {
    std::filesystem::remove(folder.Game() / "infobox2.nv7");
    CSupplyRateView view;
    EXPECT_EQ(view.Create(400), 0);
    int ground = 0;
    int text = 0;
    const std::uint32_t click = Now() + 300;
    test::FrameScript look([&] {
        // The first line of the message box at the bottom centre: black on the white field.
        if (Now() + 100 < click || ground > 0) return;
        ground = Count({136, 380, 520, 396}, 0xFFFF);
        text = Count({136, 380, 520, 396}, 0x0000);
    });
    Click(click, 10, 10);
    RunSupplyRateView(400);
    EXPECT_GE(Now(), click);
    EXPECT_GT(ground, 1000);
    EXPECT_GT(text, 20);
    EXPECT_EQ(Player().GetWaterShare(), 50);
}

}  // namespace
}  // namespace nv7
