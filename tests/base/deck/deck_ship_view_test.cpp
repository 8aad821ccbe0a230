// The base edition's deck side view: tiles, picture variants, the stores gauge, the goods of the
// cargo holds, the scroll range, the two window heights and a flagship that is missing.
#include <gtest/gtest.h>

#include "base_edition/deck/deck_figures.h"
#include "base_edition/deck/deck_ship_view.h"
#include "deck_fixture.h"
#include "world/ship/ship_element.h"

namespace nv7::base {
namespace {

using test::DeckTest;

// Checks the deck's side view from its lookup tables up to drawn pixels. The first tests call
// plain functions for tiles, gauge pictures and cabin points; the others use the fixture's ship 0
// and captured colours. Where a ship view is made it hangs under a recording deck, so the deck is
// created first and detached last, and the view is activated between Create and DeactivateView
// when a test scrolls or draws. Ship data must be set before the view or sprite is created from
// it. Tests also check that a refused view leaves no child and no surface.
TEST(DeckTables, TilesByCabinKind) {
    struct Case {
        int kind;
        int plain;
        int alternate;
    };
    // Kinds 0, 8, 13 and 20 show the tile 9 above their number, so 13 gives 22. Kinds 9 and 10
    // share tile 18 and differ only in the alternate set, as 19 and 20. Kinds 11, 12, 21, 24 and
    // -1 all fall to tile 21.
    const Case cases[] = {{0, 9, 9},    {8, 17, 17},  {9, 18, 19},  {10, 18, 20},
                          {11, 21, 21}, {12, 21, 21}, {13, 22, 22}, {20, 29, 29},
                          {21, 21, 21}, {24, 21, 21}, {-1, 21, 21}};
    for (const Case& c : cases) {
        EXPECT_EQ(TileForCabinKind(c.kind, false), c.plain) << c.kind;
        EXPECT_EQ(TileForCabinKind(c.kind, true), c.alternate) << c.kind;
    }
}

TEST(DeckTables, GaugeBandsByFill) {
    struct Case {
        long long supplies;
        int capacity;
        int picture;
    };
    // Each band covers 20 percent and includes its upper end: 20 of 100 is still picture 41, 21 is
    // 42. A fill below one percent, such as 1 of 200, shows no gauge, and neither does a capacity
    // of zero or less. The last row holds supplies beyond 32 bits, which must stay in the top
    // band.
    const Case cases[] = {{50, 0, kNoDeckPicture},
                          {50, -3, kNoDeckPicture},
                          {0, 100, kNoDeckPicture},
                          {1, 200, kNoDeckPicture},
                          {1, 100, 41},
                          {20, 100, 41},
                          {21, 100, 42},
                          {41, 100, 43},
                          {61, 100, 44},
                          {80, 100, 44},
                          {81, 100, 45},
                          {4000000000LL, 100, 45}};
    for (const Case& c : cases)
        EXPECT_EQ(SuppliesGaugePictureFor(c.supplies, c.capacity), c.picture)
            << c.supplies << "/" << c.capacity;
}

// These points are measured in the deck picture, before window and scroll are applied. Position 17
// at x 496 therefore lies outside a window that is 464 pixels wide.
TEST(DeckTables, CabinPointsOfTheRows) {
    EXPECT_EQ(DeckCabinPoint(1), (SPoint{24, 48}));
    EXPECT_EQ(DeckCabinPoint(4), (SPoint{16, 160}));
    EXPECT_EQ(DeckCabinPoint(17), (SPoint{496, 224}));
    EXPECT_EQ(DeckCabinPoint(25), (SPoint{64, 352}));
    EXPECT_EQ(DeckCabinPoint(30), (SPoint{464, 352}));
}

TEST_F(DeckTest, PictureVariantsBySpecialTypes) {
    for (const int type : {3, 8, 24, 26, 27, 29}) {
        CShip& ship = Ship(5, type);
        // Types 24 to 26 move the variant by 3 and types from 27 by 6, so size class 1 gives
        // variant 1 for type 8, 4 for type 26 and 7 for type 29.
        const int offset = type >= 27 ? 6 : type >= 24 ? 3 : 0;
        EXPECT_EQ(GetDeckPictureVariant(ship), ship.GetSizeClass() + offset) << type;
    }
}

// Deck screens hang the ship view under a deck view, which hears of the scrolling.
class CRecordingDeck final : public CBaseDeckView {
public:
    void OnShipScrolled() override { ++scrolled; }
    int scrolled = 0;
};

TEST_F(DeckTest, CargoHoldsTakeTheLoadedSlotsInPositionOrder) {
    CShip& ship = GetShipTable().GetShip(0);
    // Six holds; slots: empty, 5, 7, empty, 9.
    for (const int position : {4, 6, 9, 12, 20, 28})
        ship.SetCabinKind(position, 10);
    // Empty slots are skipped, not matched to a hold: slot 1's good 5 goes to the first hold, at
    // position 4, then 7 to position 6 and 9 to position 9, which leaves the last three holds
    // without goods.
    const int goods[] = {-1, 5, 7, -1, 9};
    for (int slot = 0; slot < 5; ++slot) {
        SShipLoad load;
        if (goods[slot] >= 0) {
            load.good = static_cast<std::uint8_t>(goods[slot]);
            load.amount = 10;
        }
        // The empty slots are written as well, with a default load, so nothing the fixture loaded
        // there can take a hold.
        ship.SetLoadEntry(slot, load);
    }
    CRecordingDeck deck;
    deck.Create(0, nullptr);
    CDeckShipView view;
    ASSERT_TRUE(view.Create(0, {16, 32, 480, 464}, 1, 23, &deck));
    const int none = edition::kTradeGoodNone;
    const int expected[] = {5, 7, 9, none, none, none};
    int i = 0;
    for (const int position : {4, 6, 9, 12, 20, 28})
        EXPECT_EQ(view.GetCabinGood(position), expected[i++]) << position;
    // Position 5 is not among the holds, so it has no good even though loads are aboard.
    EXPECT_EQ(view.GetCabinGood(5), none);
    view.Detach();
    deck.Detach();
}

TEST_F(DeckTest, ScrollingStopsAtTheEndAndMovesTheCabins) {
    CRecordingDeck deck;
    deck.Create(0, nullptr);
    deck.ActivateView();
    CDeckShipView view;
    ASSERT_TRUE(view.Create(0, {16, 32, 480, 464}, 1, 23, &deck));
    view.ActivateView();
    ASSERT_NE(view.GetScrollBar(), nullptr);
    // The bar counts in units of 16 pixels. The window spans 16 to 480, which is 464 pixels or 29
    // units, out of 40 for the whole deck.
    EXPECT_EQ(view.GetScrollBar()->GetTotal(), 40);
    EXPECT_EQ(view.GetScrollBar()->GetVisible(), 29);
    const SPoint before = view.GetCabinPoint(10);
    view.ScrollTo(100);
    // The request for unit 100 is cut to the last one that fills the window, 40 - 29 = 11 units,
    // or 176 pixels.
    EXPECT_EQ(view.GetScrollOffset(), (40 - 29) * 16);
    EXPECT_EQ(view.GetSprite()->GetScrollOffset(), 176);
    EXPECT_EQ(view.GetCabinPoint(10).x, before.x - 176);
    EXPECT_GE(deck.scrolled, 1);
    // A cabin left of the window scrolls back into it by whole units.
    view.GetCabinView(4)->ScrollIntoView();
    // Cabin 4 starts at screen x 16 + 16 = 32, so at offset 176 its left edge was at -144, well
    // outside the window.
    EXPECT_LE(view.GetShipRect().left, view.GetCabinPoint(4).x);
    EXPECT_EQ(view.GetScrollOffset() % 16, 0);
    view.DeactivateView();
    view.Detach();
    deck.DeactivateView();
    deck.Detach();
}

TEST_F(DeckTest, ATallerWindowStretchesThePicturesLastRows) {
    struct Case {
        SRect window;
        int height;
        int bandRow;  // a row of the picture that shows the hull's last band
        int hullRow;
    };
    // The picture's height follows the window's bottom edge, not its height: the first window is
    // 432 pixels high but its picture has 464 rows. Row 470 exists only in the second picture and
    // must show the last band, while row 440 stays plain hull in both.
    const Case cases[] = {{{16, 32, 480, 464}, 464, 450, 440}, {{0, 0, 640, 480}, 480, 470, 440}};
    for (const Case& c : cases) {
        CDeckShipSprite sprite;
        ASSERT_TRUE(sprite.Create(GetShipTable().GetShip(0), c.window, 401));
        CSurface* picture = sprite.GetPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetHeight(), c.height);
        EXPECT_EQ(picture->MatchColor({100, c.bandRow}, -1), test::kBlue565) << c.height;
        EXPECT_EQ(picture->MatchColor({100, c.hullRow}, -1), test::kRed565) << c.height;
        sprite.ReleaseSurfaces();
    }
}

TEST_F(DeckTest, DrawnCabinsShowTheirTilesOnTheDeck) {
    CRecordingDeck deck;
    deck.Create(0, nullptr);
    CDeckShipView view;
    ASSERT_TRUE(view.Create(0, {16, 32, 480, 464}, 1, 23, &deck));
    view.ActivateView();
    view.DrawCabins();
    Present();
    // Position 4 (kind 2) at (16, 160) shows its green tile; position 25 (no cabin) the hull.
    EXPECT_EQ(Shown(16 + 16 + 20, 160 + 20), test::kGreen565);
    // The sample's x is the window's left edge 16, plus the cabin's 64, plus 20 to land inside the
    // tile. Its y takes no window offset, because the deck points already count from the top of
    // the screen.
    EXPECT_EQ(Shown(16 + 64 + 20, 352 + 20), test::kRed565);
    // The cabin of no kind takes no input.
    EXPECT_FALSE(view.GetCabinView(25)->IsShown());
    EXPECT_TRUE(view.GetCabinView(4)->IsShown());
    view.DeactivateView();
    view.Detach();
    deck.Detach();
}

TEST_F(DeckTest, AFleetWithoutAFlagshipMakesNoDeckAndLeavesNothing) {
    Fleet().GetFleetShip(0).Clear();
    EXPECT_EQ(GetHeroFlagship(), nullptr);
    CRecordingDeck deck;
    deck.Create(0, nullptr);
    for (const int ship : {edition::kShipNone, 50, -1}) {
        CDeckShipView view;
        EXPECT_FALSE(view.Create(ship, {16, 32, 480, 464}, 1, 23, &deck)) << ship;
        // Detach is called on a view whose Create failed, and the deck must then have no child
        // left from the attempt.
        view.Detach();
        EXPECT_EQ(deck.HeadChild(), nullptr);
        EXPECT_EQ(SurfacesMade(), 0u);
    }
    deck.Detach();
}

// With one cabin a mouse may take, the second mouse stands nowhere and is not drawn: nothing
// appears at the screen's corner where its sprite was made; the first stands at its cabin.
TEST_F(DeckTest, AMouseWithoutACabinIsNotDrawn) {
    CShip& ship = GetShipTable().GetShip(0);
    // Posts are cleared and all cabins set to kind 24, so that cabin 12 is the only choice and
    // PlaceRandomly has a certain result.
    for (int n = 0; n < 31; ++n) {
        Data().ClearPost(n);
        ship.SetCabinKind(n, 24);
    }
    ship.SetCabinKind(12, 2);
    CRecordingDeck deck;
    deck.Create(0, nullptr);
    deck.ActivateView();
    CDeckShipView view;
    ASSERT_TRUE(view.Create(0, {16, 32, 480, 464}, 1, 23, &deck));
    view.ActivateView();
    const SRect corner{0, 0, 56, 32};
    std::vector<std::uint16_t> before;
    // The corner is captured before the mice exist, row by row. The comparison below walks the
    // pixels in the same order, since it reads this list by a running index.
    Present();
    for (int y = corner.top; y < corner.bottom; ++y)
        for (int x = corner.left; x < corner.right; ++x)
            before.push_back(Shown(x, y));
    CDeckMouseManager mice;
    // Both mice are made although only one can be placed; the lack of a cabin shows only after
    // PlaceRandomly.
    ASSERT_EQ(mice.Create(2, 403), 2);
    mice.PlaceRandomly();
    ASSERT_EQ(mice.GetMousePosition(0), 12);
    ASSERT_EQ(mice.GetMousePosition(1), kNoDeckCabin);
    // PlaceRandomly only picks the cabins. This step moves the sprites to them on the view, so it
    // must come after the picking and before the frame is captured.
    mice.PlaceMice(view);
    Present();
    std::size_t i = 0;
    for (int y = corner.top; y < corner.bottom; ++y)
        for (int x = corner.left; x < corner.right; ++x)
            ASSERT_EQ(Shown(x, y), before[i++]) << x << "," << y;
    EXPECT_FALSE(mice.GetMouse(1)->IsVisible());
    const SPoint at = view.GetCabinPoint(12);
    EXPECT_EQ(mice.GetMouse(0)->GetScreenRect().left, at.x);
    // A mouse stands 24 pixels below the top of its cabin, level with the cabin's left edge.
    EXPECT_EQ(mice.GetMouse(0)->GetScreenRect().top, at.y + 24);
    mice.DeleteAll();
    view.DeactivateView();
    view.Detach();
    deck.DeactivateView();
    deck.Detach();
}

}  // namespace
}  // namespace nv7::base
