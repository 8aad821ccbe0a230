#pragma once
// The exchange's screens on the demo folder's pictures, over a deal's world: the trade window
// over the exchange's deal, and the price information screen with the player standing in the
// deal's town.

#include <gtest/gtest.h>

#include "town/exchange/price_information_view.h"
#include "town/exchange/trading_view.h"
#include "town_screen_fixture.h"
#include "trade_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/town/trading_item_element.h"

namespace nv7::test {

// Pixels of the colour in a part of a frame.
inline int CountColour(const Picture565& shot, const SRect& part, std::uint16_t colour) {
    int n = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            n += shot.At(x, y) == colour ? 1 : 0;
    return n;
}

class TradingViewTest : public ScreenFixture<TradeTest> {
protected:
    static constexpr std::uint16_t kWhite = 0xFFFF;
    static constexpr std::uint16_t kGreen = 0x07E0;
    static constexpr std::uint16_t kLightBlue = 0x841F;
    static constexpr std::uint16_t kYellow = 0xFFE0;

    void SetUp() override {
        ScreenFixture<TradeTest>::SetUp();
        if (IsSkipped()) return;
        CShip& flagship = *CTrade::GetDealShip(0);
        flagship.SetLoad(0, 1, 2, 900);
        flagship.SetLoad(1, 2, 1, 0);  // booty
        trade.ComputeProductOffers();
        trade.BeginDeal();
    }
    void TearDown() override {
        window.Release();
        ScreenFixture<TradeTest>::TearDown();
    }
    void Open() {
        ASSERT_EQ(window.Create(trade, kTown, CTradingView::kLayer, {0, 0}, -1, nullptr), 1);
        window.ActivateView();
    }
    int Command(int id) { return window.OnChildCommand(nullptr, id, ShortcutTrigger()); }
    static int Count(const Picture565& shot, const SRect& part, std::uint16_t colour) {
        return CountColour(shot, part, colour);
    }
    // The two text lines under cargo position k, sold position m and product entry i.
    static SRect CargoText(int k) { return {13 + 56 * k, 155, 67 + 56 * k, 183}; }
    static SRect SoldText(int m) { return {301 + 56 * m, 155, 355 + 56 * m, 183}; }
    static SRect ProductPrice(int i) { return {16 + 56 * i, 291, 64 + 56 * i, 303}; }

    CTradingView window;
};

class PriceInformationTest : public ScreenFixture<TradeTest> {
protected:
    static constexpr int kOtherTown = 12;
    static constexpr std::uint16_t kWhite = 0xFFFF;

    void SetUp() override {
        ScreenFixture<TradeTest>::SetUp();
        Fleet().SetTownByte(kTown);  // where the player stands, for the fee and the switch
    }
    void TearDown() override {
        screen.Release();
        ScreenFixture<TradeTest>::TearDown();
    }
    void Open(int town, int category) {
        ASSERT_EQ(screen.Create(town, category, 22, -1, nullptr), 1);
        screen.ActivateView();
    }
    // Goods [first, first + n) tradable and of the category, every other good of another.
    static void SetCategory(int category, int first, int n) {
        for (int g = 0; g < edition::kTradeGoodCount; ++g) {
            CTradingItem& good = GetTradingItemTable().GetTradingItem(g);
            good.category =
                static_cast<std::uint8_t>(g >= first && g < first + n ? category : category + 1);
            good.SetTradable();
        }
    }
    static int Count(const Picture565& shot, const SRect& part, std::uint16_t colour) {
        return CountColour(shot, part, colour);
    }

    CPriceInformationView screen;
};

}  // namespace nv7::test
