// The trade window on the demo folder's pictures: the ships row with gaps closed and the marker,
// the selected ship's cargo with its texts, the products with their counts and prices, totals and
// buttons; and its commands moving units through the deal.
#include <gtest/gtest.h>

#include <optional>

#include "exchange_screen_fixture.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "support/damaged_pack.h"
#include "support/running_frames.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "town/exchange/exchange_pictures.h"
#include "ui/display/surface.h"
#include "ui/shell/app_activation.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

using namespace trading_command;
using test::TradingViewTest;

TEST_F(TradingViewTest, ShipsCloseUpTheirRowAndTheMarkerFollowsTheSelectedSlot) {
    SetHolds(2, 2);
    SetHolds(4, 2);
    Open();
    EXPECT_EQ(window.GetRowPosition(0), 0);
    EXPECT_EQ(window.GetRowPosition(1), CTradingView::kNoShip);
    EXPECT_EQ(window.GetRowPosition(2), 1);
    EXPECT_EQ(window.GetRowPosition(3), CTradingView::kNoShip);
    EXPECT_EQ(window.GetRowPosition(4), 2);
    for (const auto& [slot, row] : {std::pair{0, 0}, {4, 2}, {2, 1}}) {
        Command(kFirstShip + slot);
        EXPECT_EQ(window.GetSelectedShip(), slot);
        const SRect marker = window.GetMarkerRect();
        EXPECT_EQ(marker.left, 15 + 56 * row) << slot;
        EXPECT_EQ(marker.top, 15);
        const test::Picture565 shot = Frame();
        EXPECT_EQ(shot.At(marker.left, marker.top + 20), kGreen) << slot;
        EXPECT_EQ(shot.At(marker.right - 1, marker.top + 20), kGreen) << slot;
    }
}

TEST_F(TradingViewTest, TheWindowShowsCargoProductsTotalsAndButtons) {
    Open();
    const test::Picture565 shot = Frame();
    // Ship 0 has three holds: two units with texts and an empty hold with dashes; no frame for
    // positions 3 and 4.
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(Count(shot, CargoText(k), kWhite), 10) << k;
    EXPECT_EQ(Count(shot, CargoText(3), kWhite), 0);
    // Nothing sold yet: dashes.
    EXPECT_GT(Count(shot, SoldText(0), kWhite), 0);
    // Three products with counts on their icons and prices under them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(Count(shot, ProductPrice(i), kWhite), 10) << i;
        EXPECT_GT(Count(shot, {16 + 56 * i + 28, 254, 16 + 56 * i + 46, 270}, kWhite), 5) << i;
    }
    EXPECT_EQ(Count(shot, ProductPrice(3), kWhite), 0);
    // Totals: income, expense, money left.
    for (int y : {257, 273, 290})
        EXPECT_GT(Count(shot, {416, y, 528, y + 14}, kWhite), 10) << y;
    for (int id : {kSellAll, kReset, kDecide, kLeave})
        EXPECT_NE(window.FindChild(id), nullptr) << id;
    // Without a purser the cargo texts show grades only: no toggle.
    if constexpr (edition::kIsEnhanced) {
        EXPECT_EQ(window.FindChild(kTogglePricePaid), nullptr);
    }
    EXPECT_EQ(window.GetDefaultChild(), window.FindChild(kLeave));
}

// The ship's name strip and the totals box are cleared to the window's picture before each
// drawing: what lies behind the window never shows through them, and a number drawn again
// leaves nothing of the old one.
TEST_F(TradingViewTest, TheNameStripAndTheTotalsBoxKeepTheWindowsPicture) {
    std::unique_ptr<CSurface> background = LoadExchangePicture("TradeWin.NV7", 0);
    ASSERT_NE(background, nullptr);
    const test::Picture565 picture = test::CaptureSurface(*background->GetVideoSurface());
    Open();
    const auto check = [&](const char* when) {
        const test::Picture565 shot = Frame();
        // The totals box up to the buttons beside it. Behind the window lies black, which is
        // also the texts' shadow: every other pixel is the picture's, and most pixels are.
        for (const SRect& part : {SRect{16, 80, 176, 96}, SRect{408, 256, 512, 304}}) {
            int text = 0;
            int kept = 0;
            for (int y = part.top; y < part.bottom; ++y)
                for (int x = part.left; x < part.right; ++x) {
                    const std::uint16_t p = shot.At(x, y);
                    if (p == kWhite) ++text;
                    if (p == picture.At(x, y)) ++kept;
                    if (p != kWhite && p != 0) {
                        ASSERT_EQ(p, picture.At(x, y)) << when << " " << x << "," << y;
                    }
                }
            EXPECT_GT(text, 10) << when;
            EXPECT_GT(kept * 2, part.Width() * part.Height()) << when;
        }
    };
    check("opened");
    Command(kSellAll);  // the totals drawn again over a larger income
    check("sold");
    Command(kFirstShip + 0);  // the name drawn again
    check("reselected");
}

TEST_F(TradingViewTest, RecordsPastTheirTablesShowNothingAndHideTheTip) {
    CTrade::GetDealShip(0)->SetLoad(2, 200, 1, 10);  // a good past the goods table
    trade.BeginDeal();
    Open();
    EXPECT_GT(Count(Frame(), CargoText(2), kWhite), 0);  // dashes, as an empty hold
    EXPECT_EQ(window.FindChild(kFirstCargo + 2), nullptr);
    window.ShowShipTip(edition::kShipNone, {0, 0});
    window.ShowShipTip(kTradeShips, {0, 0});
    window.ShowGoodTip(edition::kTradeGoodNone, {0, 0});
    window.ShowGoodTip(200, {0, 0});
    window.ShowProductTip(6, {0, 0});
    window.ShowProductTip(-1, {0, 0});
}

TEST_F(TradingViewTest, CellCommandsMoveUnitsAndRedrawWhatTheyTouch) {
    Open();
    const std::uint32_t salePrice = GetCargoSellPrice(kTown, 1, 2);
    // Sell cargo unit 0: it moves to the sold column and the income grows.
    Command(kFirstCargo + 0);
    EXPECT_TRUE(trade.GetCargo(0, 0).IsEmpty());
    EXPECT_EQ(trade.GetSold(0, 0).good, 1);
    EXPECT_EQ(trade.GetIncome(), salePrice);
    EXPECT_GT(Count(Frame(), SoldText(0), kWhite), 10);
    // Take it back into the first free hold.
    Command(kFirstSold + 0);
    EXPECT_EQ(trade.GetCargo(0, 0).good, 1);
    EXPECT_EQ(trade.GetIncome(), 0);
    // Buy a product: into the free hold, in light blue, the count on the icon falls.
    const int before = trade.GetProductRemaining(0);
    Command(kFirstProduct + 0);
    EXPECT_EQ(trade.GetCargo(0, 2).good, 0);
    EXPECT_TRUE(trade.GetCargo(0, 2).boughtHere);
    EXPECT_EQ(trade.GetProductRemaining(0), before - 1);
    EXPECT_GT(trade.GetExpense(), 0);
    EXPECT_GT(Count(Frame(), CargoText(2), kLightBlue), 10);
    // Selling a unit bought here returns it.
    Command(kFirstCargo + 2);
    EXPECT_TRUE(trade.GetCargo(0, 2).IsEmpty());
    EXPECT_EQ(trade.GetExpense(), 0);
    EXPECT_EQ(trade.GetProductRemaining(0), before);
    // Sell all: both units of ship 0 go on sale.
    Command(kSellAll);
    EXPECT_EQ(trade.GetSold(0, 0).good, 1);
    EXPECT_EQ(trade.GetSold(0, 1).good, 2);
    // Cells of an empty slot or past the list do nothing.
    Command(kFirstShip + 3);
    EXPECT_EQ(window.GetRowPosition(3), CTradingView::kNoShip);
    EXPECT_EQ(window.GetMarkerRect().right, 0);
    Command(kFirstCargo + 0);
    Command(kFirstProduct + 4);
    EXPECT_EQ(trade.GetSold(0, 0).good, 1);
}

// The mouse held on a product from 10 ms to 1050 ms presses at once, after 450 ms and every
// 150 ms: five presses, each buying a unit while the count and the free holds last. A click on
// a cargo unit sells it.
TEST_F(TradingViewTest, HoldingAProductBuysUntilItsCountOrTheFreeHoldsRunOutAndAClickSells) {
    using K = platform::ScriptedInputKind;
    constexpr std::uint32_t kStart = 100000;
    platform::UseFakeClock(kStart);
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    AppActivation().Reset();
    AppActivation().SetTracking(true);
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Reset();
    ViewManager().Start();
    SetHolds(0, 5);  // units in holds 0 and 1: three free holds
    const struct { int entry, remaining, bought; } cases[] = {{0, 5, 3}, {1, 2, 2}};
    std::uint32_t t = 0;
    for (const auto& c : cases) {
        trade.BeginDeal();
        ASSERT_EQ(trade.GetProductRemaining(c.entry), c.remaining);
        Open();
        const SPoint at{40 + 56 * c.entry, 248};
        platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        platform::ScriptInput({kStart + t + 10, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({kStart + t + 1050, K::MouseUp, platform::Key::Space, 0, 0, 0});
        t += 1300;
        for (int frame = 0; frame < 1000 && platform::TickCount() - kStart < t; ++frame)
            ViewManager().StepFrame();
        EXPECT_EQ(c.remaining - trade.GetProductRemaining(c.entry), c.bought) << c.entry;
        window.DeactivateView();
        window.Release();
    }
    // A click on a cargo unit sells it: its cell goes away from inside its own command.
    trade.BeginDeal();
    Open();
    platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, 40, 128, 0});
    platform::ScriptInput({kStart + t + 10, K::MouseDown, platform::Key::Space, 0, 0, 0});
    platform::ScriptInput({kStart + t + 60, K::MouseUp, platform::Key::Space, 0, 0, 0});
    t += 300;
    for (int frame = 0; frame < 1000 && platform::TickCount() - kStart < t; ++frame)
        ViewManager().StepFrame();
    EXPECT_EQ(trade.GetSold(0, 0).good, 1);
    EXPECT_TRUE(trade.GetCargo(0, 0).IsEmpty());
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
}

// The exchange's "交易" with a TradeWin.NV7 whose background (entry 0) cannot be read: the window
// still opens, on a plain plate, with its labels and buttons, and its leave button takes a click.
TEST_F(TradingViewTest, WithoutItsBackgroundTheTradeOpensTheWindowAndItsButtonsTakeClicks) {
    test::TempFolder game;
    ASSERT_TRUE(test::LinkGameFolder(test::DemoDataDir(), game.Game(), {"TradeWin.NV7"}));
    ASSERT_TRUE(test::DamagePackEntries(game.Game() / "TradeWin.NV7", {0}));
    const test::RunningFrames running;
    constexpr std::uint32_t kStart = test::RunningFrames::kStart;
    const auto now = [] { return platform::TickCount() - kStart; };
    struct WindowHost final : test::RecordingHost {
        void RunTradingWindow(CTrade& deal) override {
            test::RecordingHost::RunTradingWindow(deal);
            nv7::RunTradingWindow(deal);
        }
    } windowHost;
    const std::uint32_t leave = now() + 600;
    using K = platform::ScriptedInputKind;
    for (const K kind : {K::MouseMove, K::MouseDown, K::MouseUp})
        platform::ScriptInput({kStart + leave + (kind == K::MouseUp ? 50u : 0u), kind,
                               platform::Key::Space, 544, 296, 0});
    bool buttons = false;
    std::optional<test::Picture565> shown;
    test::FrameScript look([&] {
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling()) {
            if (dynamic_cast<CTradingView*>(v) == nullptr) continue;
            buttons = v->FindChild(kSellAll) && v->FindChild(kReset) && v->FindChild(kDecide) &&
                      v->FindChild(kLeave);
            if (!shown && now() + 100 >= leave) shown = test::CaptureFrame(sink);
        }
    });
    presenter_.answers = {0, 3};  // "交易", then "離開交易所"
    trade.Run(&windowHost);
    EXPECT_EQ(windowHost.windows, 1);
    EXPECT_TRUE(buttons);
    EXPECT_GE(now(), leave);
    ASSERT_TRUE(shown.has_value());
    // The plate's dark ground where the background would be, and the labels in white on it.
    EXPECT_GT(Count(*shown, {300, 20, 580, 60}, 0x3186), 1000);
    EXPECT_GT(Count(*shown, {352, 257, 400, 273}, kWhite), 10);
}

TEST_F(TradingViewTest, ResetAsksTheKeeperAndLeaveDropsTheDeal) {
    Open();
    Command(kFirstCargo + 0);
    // Declined: the deal stays.
    presenter_.answers = {0};
    Command(kReset);
    EXPECT_EQ(trade.GetSold(0, 0).good, 1);
    presenter_.answers = {1};
    Command(kReset);
    EXPECT_TRUE(trade.GetSold(0, 0).IsEmpty());
    EXPECT_EQ(trade.GetCargo(0, 0).good, 1);
    Command(kFirstCargo + 0);
    Command(kLeave);
    EXPECT_EQ(window.GetModalResult(), kLeave);
    EXPECT_EQ(trade.GetIncome(), 0);
    EXPECT_EQ(CTrade::GetDealShip(0)->GetLoad(0).good, 1);
}

TEST_F(TradingViewTest, DecidingWithNothingTradedClosesAndMoneyShortKeepsTheWindow) {
    Open();
    Command(kDecide);
    EXPECT_EQ(window.GetModalResult(), kDecide);
    // A purchase the hero cannot pay keeps the window and the deal.
    GetForceTable().GetForce(kHeroForce).AddMoney(-Money());
    Command(kFirstProduct + 0);
    ASSERT_GT(trade.GetExpense(), 0);
    window.EndModal(-1);
    Command(kDecide);
    EXPECT_EQ(window.GetModalResult(), -1);
    EXPECT_TRUE(trade.GetCargo(0, 2).boughtHere);
}

}  // namespace
}  // namespace nv7
