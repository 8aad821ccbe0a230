/*
 * Plays a chosen hero's event pictures as a looping slideshow, returning to the hero menu between
 * shows. The tables at the top are indexed by hero number, and the two lookup functions guard that
 * index before RunEventSlideshow uses it. RunEventGallery alternates between menu and slideshow,
 * and both loops test IsQuitting so that a quit unwinds through them. The music track is the state
 * the two loops share: a slideshow leaves its own track playing, and the gallery loop puts the
 * menu's back.
 */
#include "game/title/event_gallery.h"

#include "core/game_state.h"
#include "game/events/event_still.h"
#include "game/title/new_game_screens.h"
#include "game/title/scenario_select_view.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/view.h"

namespace nv7 {

namespace {

// Picture numbers as DrawEventPicture takes them, in showing order, so reordering a row reorders
// the show.
constexpr int kHero0[] = {0,  1,  2,   3,  4,  6,   7,   8,   9,   108, 107, 10,
                          11, 12, 13,  14, 15, 16,  18,  174, 175, 176, 177, 178,
                          21, 19, 122, 22, 5,  182, 179, 180, 181, 23,  24,  25,
                          26, 27, 28,  29, 30, 31,  183, 184, 185, 186};
constexpr int kHero1[] = {32, 33, 34, 35, 36,  37,  100, 101, 38, 39,  40,  41,  42, 43,
                          44, 14, 16, 17, 123, 187, 188, 67,  45, 46,  20,  47,  48, 49,
                          50, 51, 52, 53, 54,  55,  56,  57,  58, 189, 190, 191, 192};
constexpr int kHero2[] = {59, 60, 61, 62, 63, 64,  65,  37,  117, 104, 105, 106, 194,
                          66, 67, 68, 69, 71, 114, 115, 193, 205, 70,  72,  73,  74,
                          75, 76, 77, 78, 79, 80,  81,  82,  83,  195, 196, 197, 198};
constexpr int kHero3[] = {84,  85,  86,  87,  131, 200, 201, 88,  109, 89,  90,  91,  99,
                          202, 203, 204, 92,  124, 132, 102, 103, 113, 116, 110, 111, 112,
                          118, 119, 120, 121, 45,  93,  94,  95,  96,  97,  98,  199};
constexpr int kHero4[] = {334, 335, 281, 292, 283, 282, 284, 285, 286, 287, 293, 247,
                          288, 271, 290, 248, 291, 266, 294, 296, 297, 329, 298, 250,
                          251, 252, 346, 255, 256, 361, 300, 330, 320, 301, 302, 303,
                          304, 305, 306, 307, 308, 309, 310, 312, 313};
constexpr int kHero5[] = {341, 342, 358, 314, 315, 316, 106, 317, 246, 349, 353, 243, 244,
                          359, 111, 112, 109, 103, 231, 245, 202, 203, 360, 200, 201, 323,
                          348, 324, 325, 273, 22,  319, 314, 321, 355, 356, 357};
constexpr int kHero6[] = {337, 338, 339, 365, 257, 258, 259, 260, 311, 261, 262, 326, 263, 264,
                          328, 265, 270, 269, 250, 251, 252, 253, 327, 254, 266, 22,  267, 268,
                          299, 271, 322, 323, 249, 272, 274, 275, 276, 277, 278, 279, 280};

// Pictures and tracks share one index, so hero 1 pairs kHero1 with track 4. A row left out would
// still compile, giving that hero an empty list or track 0.
constexpr std::array<std::span<const int>, kGalleryHeroes> kPictures = {
    kHero0, kHero1, kHero2, kHero3, kHero4, kHero5, kHero6};
constexpr std::array<int, kGalleryHeroes> kTracks = {12, 4, 11, 23, 8, 7, 10};

// Leaves a 16-pixel margin on a 640 by 480 screen, so the slide surface is 608 by 448.
constexpr SRect kSlideRect{16, 16, 624, 464};
constexpr std::uint32_t kSlideLayer = kScenarioLayer;
// Left button, right button, confirm, cancel; the right button and cancel leave.
constexpr std::uint32_t kAnyTrigger = 15;
// Bits of kAnyTrigger: right button 2 and cancel 8. The other two, 1 and 4, only move on to the
// next picture.
constexpr std::uint32_t kLeaveTriggers = 2 | 8;

}  // namespace

std::span<const int> GalleryPictures(int hero) {
    if (hero < 0 || hero >= kGalleryHeroes) return {};
    return kPictures[static_cast<std::size_t>(hero)];
}

int GalleryTrack(int hero) {
    if (hero < 0 || hero >= kGalleryHeroes) return 0;
    return kTracks[static_cast<std::size_t>(hero)];
}

// An empty list returns before the music changes, and also keeps the modulo below from dividing by
// zero.
void RunEventSlideshow(int hero) {
    const std::span<const int> pictures = GalleryPictures(hero);
    if (pictures.empty()) return;
    SoundManager().PlayMusic(GalleryTrack(hero), 0, 1);
    CSurfaceSprite slide;
    if (!slide.Create({kSlideRect.Width(), kSlideRect.Height()})) return;
    slide.FillRect(nullptr, 0);
    slide.Show(kSlideRect, kSlideLayer);
    std::size_t next = 0;
    while (!IsQuitting()) {
        DrawEventPicture(slide, pictures[next]);
        slide.Invalidate();
        // Set again for each picture because the wait overwrites it: the triggers to accept go in,
        // those that fired come out, 0 when the time ran out.
        std::uint32_t fired = kAnyTrigger;
        WaitForTrigger(kGallerySlideFrames, &fired);
        // Without this, a button still held down could skip the next picture too.
        if (fired != 0) WaitInputRelease();
        if ((fired & kLeaveTriggers) != 0) break;
        // After the last of hero 0's 46 pictures, (45 + 1) % 46 gives 0 and the show starts over.
        next = (next + 1) % pictures.size();
    }
    slide.Hide();
    slide.Release();
}

void RunEventGallery(const std::array<int, kGalleryHeroes>& flags) {
    while (!IsQuitting()) {
        // Track 22 is started only when something else is playing, so it does not begin again if
        // it is already the current track.
        if (SoundManager().GetCurrentTrack() != kGalleryMenuTrack)
            SoundManager().PlayMusic(kGalleryMenuTrack, 0, 1);
        const int hero = RunScenarioMenu(flags);
        // Any number outside 0-6 ends the gallery. Quitting is tested again because it may have
        // happened while the menu was up.
        if (hero < 0 || hero >= kGalleryHeroes || IsQuitting()) break;
        RunEventSlideshow(hero);
    }
}

}  // namespace nv7
