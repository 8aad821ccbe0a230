// The event gallery: each hero's pictures and track, and a slideshow that moves on after 150
// frames or a click, starts over after the last picture and ends on the right button.
#include "game/title/event_gallery.h"

#include <gtest/gtest.h>

#include "game/title_extras_fixture.h"
#include "ui/sound/sound_manager.h"

namespace nv7 {
namespace {

using EventGalleryTest = test::TitleExtrasTest;

TEST_F(EventGalleryTest, EachHeroHasItsPicturesAndTrack) {
    struct Hero {
        int track;
        int pictures;
        int first;
        int last;
    };
    constexpr Hero kHeroes[kGalleryHeroes] = {
        {12, 46, 0, 186},  {4, 41, 32, 192},  {11, 39, 59, 198}, {23, 38, 84, 199},
        {8, 45, 334, 313}, {7, 37, 341, 357}, {10, 41, 337, 280}};
    for (int hero = 0; hero < kGalleryHeroes; ++hero) {
        const Hero& want = kHeroes[hero];
        const auto pictures = GalleryPictures(hero);
        EXPECT_EQ(GalleryTrack(hero), want.track) << hero;
        ASSERT_EQ(static_cast<int>(pictures.size()), want.pictures) << hero;
        EXPECT_EQ(pictures.front(), want.first) << hero;
        EXPECT_EQ(pictures.back(), want.last) << hero;
        for (const int picture : pictures)
            EXPECT_TRUE(picture >= 0 && picture < 400) << hero << ": " << picture;
    }
    for (const int hero : {-1, 7}) {
        EXPECT_TRUE(GalleryPictures(hero).empty());
        EXPECT_EQ(GalleryTrack(hero), 0);
    }
}

TEST_F(EventGalleryTest, TheSlideshowWaitsClicksAndEndsOnTheRightButton) {
    // Forty-six pictures of 150 frames would take minutes of fake time: a left click moves on at
    // once, the wait moves on by itself, and the right button ends the show.
    Click(1000, 320, 240);
    constexpr std::uint32_t kRightAt = 1000 + 200 + kGallerySlideFrames * 40;
    using K = platform::ScriptedInputKind;
    At(kRightAt, K::MouseDown, platform::Key::Space, 320, 240, 1);
    At(kRightAt + 100, K::MouseUp, platform::Key::Space, 320, 240, 1);
    RunEventSlideshow(0);
    EXPECT_GE(Now(), kRightAt);
    EXPECT_LT(Now(), kRightAt + 1000) << "ended by the right button";
    EXPECT_EQ(SoundManager().GetCurrentTrack(), GalleryTrack(0));
    EXPECT_FALSE(IsQuitting());
}

}  // namespace
}  // namespace nv7
