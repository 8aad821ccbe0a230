// The deck's figures: the frame step, the post poses, the cut at the window's edge, the markers'
// lifetime, short sheets and where the mice may stand.
#include <gtest/gtest.h>

#include "base_edition/deck/deck_figures.h"
#include "base_edition/deck/deck_ship_view.h"
#include "deck_fixture.h"
#include "world/ship/ship_element.h"

namespace nv7::base {
namespace {

using test::DeckTest;

// Steps deck figures, markers and mice by hand and reads back their pose, frame and rectangles
// without presenting a frame. A figure gets its number and layer from SetFigure, then SetPose
// picks and loads the sheet, and each Update moves the animation on by one step, six steps to a
// frame. The first test needs no fixture because it only asks the lookup functions; the others use
// the small packs of DeckTest, whose picture sizes decide what can be drawn.
TEST(DeckPoses, PictureNumbersOfFigures) {
    struct Case {
        int figure;
        int pose;
        int picture;
    };
    // Figures up to 23 own twenty pictures each: 3 * 20 + 5 = 65. A pose beyond 19 falls back to
    // pose 0, so figure 23 with pose 21 gives 460. Higher numbers share a few pictures at the end
    // of the pack, where pose 19 has one of its own.
    const Case cases[] = {{0, 0, 0},     {3, 5, 65},    {23, 19, 479}, {23, 21, 460},
                          {24, 10, 481}, {24, 17, 485}, {24, 3, 480},  {148, 19, 487},
                          {148, 2, 486}, {25, 19, 491}, {150, 1, 490}, {71, 19, 489},
                          {205, 4, 488}};
    for (const Case& c : cases)
        EXPECT_EQ(DeckFigurePicture(c.figure, c.pose), c.picture) << c.figure << " " << c.pose;
    EXPECT_EQ(GetPoseLength(5), 6 * 14);
    // An unknown pose takes the length of pose 0.
    EXPECT_EQ(GetPoseLength(99), GetPoseLength(0));
    EXPECT_EQ(PostPoseOfCabinKind(8), 7);
    EXPECT_EQ(PostPoseOfCabinKind(10), 0);
}

TEST_F(DeckTest, APoseWithoutLoopStopsOnItsLastFrame) {
    Officer(3);
    Seat(11, 3);  // kind 8, the gun battery: pose 7
    CDeckCharacter figure;
    figure.SetFigure(3, 405);
    figure.SetPose(kPostPose, false);
    EXPECT_EQ(figure.GetPose(), 7);
    figure.SetPose(7, false);
    // The post pose had already resolved to 7, so asking for 7 again keeps the loaded sheet and
    // the count stays at 1.
    EXPECT_EQ(figure.GetLoads(), 1) << "the same pose loads nothing";
    // Not seated: the post pose is 0, which does not loop.
    CDeckCharacter idle;
    idle.SetFigure(4, 405);
    idle.SetPose(kPostPose, false);
    EXPECT_EQ(idle.GetPose(), 0);
    // Ten updates are more than the six of one frame, yet the index stays 0 and the animation
    // reports its end.
    for (int i = 0; i < 10; ++i)
        idle.Update();
    EXPECT_TRUE(idle.IsAnimationOver());
    EXPECT_EQ(idle.GetFrameIndex(), 0);
    // Pose 17 (dying) the same; pose 1 loops for good.
    CDeckCharacter looping;
    looping.SetFigure(3, 405);
    looping.SetPose(1, false);
    // Pose 1 has four frames of six updates, so 24 updates are exactly one pass. It loops although
    // false was passed to SetPose.
    for (int i = 0; i < 6 * 4; ++i)
        looping.Update();
    EXPECT_FALSE(looping.IsAnimationOver());
    EXPECT_EQ(looping.GetFrameIndex(), 0) << "back at the start after one pass";
    looping.Update();
    figure.Release();
    idle.Release();
    looping.Release();
}

TEST_F(DeckTest, AFigureIsCutAtTheWindowsLeftEdge) {
    CDeckCharacter figure;
    figure.SetFigure(3, 405);
    figure.SetPose(1, false);
    for (int i = 0; i < 6; ++i)
        figure.Update();  // frame 1 of the sheet
    // The 48 x 48 figure begins at x 4 and the window at 16, so 12 columns go. The screen
    // rectangle starts at 16 and the source at column 12; its top is 48 because frame 1 lies one
    // frame height down the sheet.
    figure.ClipTo({16, 32, 480, 464}, {4, 200, 52, 248});
    EXPECT_EQ(figure.GetScreenRect(), (SRect{16, 200, 52, 248}));
    EXPECT_EQ(figure.GetSourceRect(), (SRect{12, 48, 48, 96}));
    figure.Release();
}

TEST_F(DeckTest, ASheetShorterThanItsPoseDrawsNothingForTheMissingFrames) {
    // Figure 4's sheets are 4 x 4 pictures: no frame of any pose fits.
    CDeckCharacter figure;
    figure.SetFigure(4, 405);
    figure.SetPose(1, false);
    EXPECT_TRUE(figure.GetSourceRect().IsEmpty());
    // Thirty updates are more than a full pass of 24, so the source has to stay empty while the
    // pose steps on, not just at its start.
    for (int i = 0; i < 30; ++i)
        figure.Update();
    EXPECT_TRUE(figure.GetSourceRect().IsEmpty());
    figure.Release();
}

TEST_F(DeckTest, AMarkerHidesAfterItsLifetime) {
    struct Case {
        int mask;
        int lifetime;
        int updates;
        bool shown;
    };
    // The lifetime counts updates: after 29 of 30 the marker still shows, after the 30th it is
    // hidden. A lifetime of -1 sets no limit.
    const Case cases[] = {{0x01, 30, 29, true}, {0x01, 30, 30, false}, {0x81, -1, 500, true}};
    for (const Case& c : cases) {
        CDeckMarkerAnimeSprite marker;
        ASSERT_TRUE(marker.Create(c.lifetime, c.mask, {100, 100}, 403));
        for (int i = 0; i < c.updates; ++i)
            marker.Update();
        EXPECT_EQ(marker.IsShown() != 0, c.shown) << c.mask << " " << c.updates;
        marker.Release();
    }
    // Phase 6 alone: frame 13 at (x + 16, y), and there it stays.
    CDeckMarkerAnimeSprite still;
    // Each bit of the mask allows one phase, and 0x40 is bit 6. The frames are 12 rows high, so
    // frame 13 starts at row 156.
    ASSERT_TRUE(still.Create(-1, 0x40, {100, 100}, 403));
    for (int i = 0; i < 20; ++i)
        still.Update();
    EXPECT_EQ(still.GetScreenRect().left, 116);
    EXPECT_EQ(still.GetSourceRect().top, 13 * 12);
    still.Release();
}

TEST_F(DeckTest, MiceStandOnlyOnCandidates) {
    CShip& ship = GetShipTable().GetShip(0);
    for (int n = 0; n < 31; ++n)
        Data().ClearPost(n);
    struct Case {
        std::vector<int> decks;
        int mice;
    };
    // The manager holds two mice. With one candidate the second mouse gets no place instead of
    // sharing, and in the last case position 10 is passed over while the others still take both.
    const Case cases[] = {{{}, 0}, {{12}, 1}, {{12, 13}, 2}, {{10, 11, 12, 13, 14}, 2}};
    for (const Case& c : cases) {
        for (int n = 0; n < 31; ++n)
            ship.SetCabinKind(n, 24);
        for (const int n : c.decks)
            ship.SetCabinKind(n, 2);
        CDeckMouseManager mice;
        mice.Create(2, 403);
        // Places are drawn at random, so one round could meet the rules by luck; twenty make a
        // breach likely to show.
        for (int round = 0; round < 20; ++round) {
            mice.PlaceRandomly();
            const int a = mice.GetMousePosition(0);
            const int b = mice.GetMousePosition(1);
            EXPECT_EQ((a != kNoDeckCabin) + (b != kNoDeckCabin), c.mice);
            if (c.mice == 2) {
                EXPECT_NE(a, b);
            }
            for (const int p : {a, b}) {
                if (p != kNoDeckCabin) {
                    EXPECT_NE(p, 10) << "inner positions take no mouse";
                }
            }
        }
        mice.DeleteAll();
    }
}

}  // namespace
}  // namespace nv7::base
