// The deck scenes and the look at a whole ship, as captured frames: the cheer's banner, the mice,
// and the look view's sails, extra sails and parts; and what a scene without a flagship leaves.
#include <gtest/gtest.h>

#include "base_edition/deck/deck_anime_view.h"
#include "base_edition/deck/deck_look_view.h"
#include "deck_fixture.h"
#include "ui/display/sprite_screen.h"
#include "world/ship/ship_element.h"

namespace nv7::base {
namespace {

using test::DeckTest;

TEST_F(DeckTest, TheBannerSlidesInStandsAndSlidesOut) {
    CVictoryBanner banner;
    ASSERT_TRUE(banner.Create());
    struct Case {
        int step;
        int left;
    };
    const Case cases[] = {{0, 640}, {15, 192}, {30, 192}, {46, 192}, {61, -256}};
    for (const Case& c : cases) {
        banner.MoveToStep(c.step);
        EXPECT_EQ(banner.GetSprite()->GetScreenRect().left, c.left) << c.step;
    }
    // Mid-slide the banner's letters lie over the screen.
    banner.MoveToStep(8);
    Present();
    const SRect at = banner.GetSprite()->GetScreenRect();
    EXPECT_LT(at.left, 640);
    banner.Release();
    EXPECT_EQ(SurfacesMade(), 0u);
}

TEST_F(DeckTest, TheMiceSceneStandsItsFiguresAndMiceOnTheDeck) {
    Officer(5);
    Seat(4, 5);
    CDeckMouseAnimeView scene;
    ASSERT_TRUE(scene.Create(401));
    CDeckAnimeShipView* ship = scene.GetShipView();
    ship->SetPictureOffset(80);
    ship->DrawCabins();
    scene.GetManager()->PlaceAll(*ship);
    Present();
    // Cabin 4 lies left of the window at offset 80; the hull shows in the middle of the deck.
    EXPECT_EQ(Shown(300, 430), test::kRed565);
    int mice = 0;
    for (int i = 0; i < 2; ++i)
        mice += scene.GetManager()->GetMousePosition(i) != kNoDeckCabin;
    EXPECT_GT(mice, 0);
    scene.Detach();
    EXPECT_EQ(SurfacesMade(), 0u);
}

TEST_F(DeckTest, ScenesWithoutAFlagshipShowNothingAndLeaveNothing) {
    Fleet().GetFleetShip(0).Clear();
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    RunDeckSameAnime(401);
    RunDeckMouseAnime(401);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(screen->FirstSprite() == nullptr ||
                  dynamic_cast<CDeckAnimeFrameSprite*>(screen->FirstSprite()) == nullptr,
              true);
    EXPECT_EQ(SurfacesMade(), 0u);
    EXPECT_EQ(RunDeckLookView(edition::kShipNone, 401), 0);
    EXPECT_EQ(ViewManager().HeadChild(), nullptr);
}

TEST_F(DeckTest, TheLookShowsSailsExtraSailsAndPartsOnOneSquare) {
    CShip& ship = GetShipTable().GetShip(0);
    ship.SetSquareRig(0, true);
    ship.SetExtraSquareSail(0, true);
    ship.SetExtraLateenSail(1, true);
    ship.SetFitting(0, true);
    ship.SetFitting(8, true);
    ship.SetFigurehead(kNoFigurehead);
    CDeckLookView look;
    ASSERT_TRUE(look.Create(0, 401));
    CDeckLookShipView* view = look.GetShipView();
    // The bow sail and the ram share (24, 48): both shown, the ram's view made last.
    EXPECT_TRUE(view->HasPart(622));
    EXPECT_TRUE(view->HasPart(628));
    // Children are listed newest first: the ram's view comes before the bow sail's.
    EXPECT_EQ(view->GetPartView(628)->NextSibling(), view->GetPartView(627));
    view->DrawCabins();
    view->DrawParts();
    Present();
    // Mast 0 stands at position 0 (160, 96): sail 31 there, the extra square sail 32 above it.
    EXPECT_EQ(Shown(160 + 20, 96 + 20), test::kWhite565);
    EXPECT_EQ(Shown(160 + 20, 96 - 56 + 20), test::kWhite565);
    // A plain cabin shows its tile; the ram's picture 40 lies over position 1's tile at (24, 48).
    EXPECT_EQ(Shown(16 + 20, 160 + 20), test::kGreen565);
    EXPECT_EQ(Shown(24 + 20, 48 + 20), test::kWhite565);
    look.Detach();
    EXPECT_EQ(SurfacesMade(), 0u);
}

}  // namespace
}  // namespace nv7::base
