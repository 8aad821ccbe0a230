// The enhanced edition's exchange screens: the purser's display toggle of the trade window and
// the price screen's switch to the town where the player stands.
#include <gtest/gtest.h>

#include "town/exchange_screen_fixture.h"

namespace nv7 {
namespace {

using test::PriceInformationTest;
using test::TradingViewTest;

TEST_F(TradingViewTest, WithAPurserTheToggleShowsPricesPaidAndBootyInPaleBlue) {
    constexpr std::uint16_t kPaleBlue = 0x861F;
    SeatPurser(false);
    Open();
    ASSERT_NE(window.FindChild(trading_command::kTogglePricePaid), nullptr);
    EXPECT_EQ(Count(Frame(), CargoText(1), kPaleBlue), 0);
    Command(trading_command::kTogglePricePaid);
    EXPECT_TRUE(window.IsShowingPricePaid());
    // Unit 0 shows its price paid, the booty unit 1 "戰利品", both on line 1 in pale blue.
    const test::Picture565 shot = Frame();
    EXPECT_GT(Count(shot, CargoText(0), kPaleBlue), 10);
    EXPECT_GT(Count(shot, CargoText(1), kPaleBlue), 10);
    Command(trading_command::kTogglePricePaid);
    EXPECT_FALSE(window.IsShowingPricePaid());
    EXPECT_EQ(Count(Frame(), CargoText(1), kPaleBlue), 0);
}

TEST_F(PriceInformationTest, AnotherTownOffersTheSwitchToTheCurrentTownAndBack) {
    Open(kOtherTown, 3);
    ASSERT_NE(screen.FindChild(price_command::kToggleTown), nullptr);
    screen.OnChildCommand(nullptr, price_command::kToggleTown, ShortcutTrigger());
    EXPECT_EQ(screen.GetShownTown(), kTown);
    EXPECT_TRUE(screen.IsShowingCurrent());
    EXPECT_EQ(screen.GetCurrentKind(), 3);
    screen.OnChildCommand(nullptr, price_command::kToggleTown, ShortcutTrigger());
    EXPECT_EQ(screen.GetShownTown(), kOtherTown);
    screen.OnChildCommand(nullptr, price_command::kClose, ShortcutTrigger());
    EXPECT_EQ(screen.GetModalResult(), price_command::kClose);
}

}  // namespace
}  // namespace nv7
