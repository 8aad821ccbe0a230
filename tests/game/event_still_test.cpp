// Event pictures fitted to a surface, stills placed and revealed, and the event background
// changed at once or through an effect, on a started display under the fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "game/events/event.h"
#include "game/events/event_still.h"
#include "platform/clock.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display_fixture.h"
#include "ui/shell/app_activation.h"

namespace nv7 {
namespace {

using test::kBlue565;
using test::kGreen565;
using test::kRed565;

// A picture of one colour, with an optional rectangle of a second one.
pack::Bytes Picture(int w, int h, pack::Rgb colour, SRect inset = {}, pack::Rgb second = {}) {
    pack::IndexedImage image{w, h, {}, {colour, second}};
    image.pixels.assign(static_cast<std::size_t>(w * h), 0);
    for (int y = inset.top; y < inset.bottom; ++y)
        for (int x = inset.left; x < inset.right; ++x)
            image.pixels[static_cast<std::size_t>(y * w + x)] = 1;
    return pack::WriteBmp8(image);
}

constexpr pack::Rgb kRed{255, 0, 0};
constexpr pack::Rgb kGreen{0, 255, 0};
constexpr pack::Rgb kBlue{0, 0, 255};

class EventStillTest : public test::DisplayTest {
protected:
    void SetUp() override {
        test::DisplayTest::SetUp();
        platform::UseFakeClock(70000);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        // Picture 0 the surface's size, 1 larger with its top-left part green, 2 a smaller
        // square; 3 is missing.
        const std::vector<pack::Bytes> pictures = {Picture(64, 48, kRed),
                                                   Picture(128, 96, kBlue, {0, 0, 64, 48}, kGreen),
                                                   Picture(32, 32, kBlue)};
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EVENTBG1.NV7", pictures));
        const std::vector<pack::Bytes> items = {Picture(160, 120, kGreen)};
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EvItem.nv7", items));
    }
    void TearDown() override {
        AppActivation().SetTracking(false);
        platform::UseRealClock();
        test::DisplayTest::TearDown();
    }
    static std::uint32_t At(CSurfaceBase& s, int x, int y) { return s.MatchColor({x, y}, -1); }

    test::TempFolder folder;
};

TEST_F(EventStillTest, EventPicturesFitTheSurface) {
    CSurface surface;
    ASSERT_TRUE(surface.Create({64, 48}));
    struct Case {
        int picture;
        bool drawn;
        std::vector<std::pair<SPoint, std::uint32_t>> probes;
    };
    const Case cases[] = {
        {0, true, {{{0, 0}, kRed565}, {{63, 47}, kRed565}}},
        // Larger: its top-left part of the surface's size.
        {1, true, {{{0, 0}, kGreen565}, {{63, 47}, kGreen565}}},
        // Smaller and narrower than the surface: full height, centred, black bars.
        {2, true, {{{7, 20}, 0u}, {{8, 0}, kBlue565}, {{55, 47}, kBlue565}, {{56, 20}, 0u}}},
        // Missing entries and numbers past the packs draw black.
        {3, false, {{{0, 0}, 0u}, {{63, 47}, 0u}}},
        {400, false, {{{0, 0}, 0u}}},
        {-1, false, {{{0, 0}, 0u}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        surface.FillRect(nullptr, kRed565);
        EXPECT_EQ(DrawEventPicture(surface, c.picture), c.drawn);
        for (const auto& [p, colour] : c.probes)
            EXPECT_EQ(At(surface, p.x, p.y), colour) << p.x << "," << p.y;
    }
    const auto [file, entry] = EventPictureEntry(123);
    EXPECT_STREQ(file, "EVENTBG3.NV7");
    EXPECT_EQ(entry, 23);
    EXPECT_EQ(EventPictureEntry(EventPictureCount()).first, nullptr);
}

TEST_F(EventStillTest, StillsArePlacedLikeTheKeysOfAKeypad) {
    const SSize card{272, 256};
    struct Case {
        SEventStillDesc desc;
        SPoint at;
    };
    const Case cases[] = {
        {{0, 0, 1, 3, 0}, {352, 208}}, {{0, 0, 1, 0, 0}, {184, 112}}, {{0, 0, 1, 5, 0}, {184, 112}},
        {{0, 0, 1, 7, 0}, {16, 16}},   {{0, 0, 1, 8, 0}, {184, 16}},  {{0, 0, 1, 4, 0}, {16, 112}},
        {{0, 0, 1, 1, 0}, {16, 208}},  {{0, 0, 0, 30, 40}, {30, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceEventStill(card, c.desc), c.at) << c.desc.x;
}

TEST_F(EventStillTest, StillsAreRevealedAndKept) {
    int cards = 0;
    EventPictureCalls().drawItemCard = [&](CSurface& surface, int) {
        ++cards;
        return surface.FillRect(nullptr, kBlue565) != 0;
    };
    CEventStillManager stills;
    const std::uint32_t start = platform::TickCount();
    // Speed shift 4 shows the card at once, opaque, at anchor 3.
    CEventStill* card = stills.AddStill({kStillItemCard, 12, 1, 3, 0}, {1, 0, 4}, 101);
    EXPECT_EQ(platform::TickCount(), start);
    EXPECT_EQ(cards, 1);
    ASSERT_NE(card->GetSprite(), nullptr);
    EXPECT_EQ(card->GetSprite()->GetScreenRect(), (SRect{352, 208, 624, 464}));
    EXPECT_EQ(At(*card->GetSprite(), 0, 0), kBlue565);
    EXPECT_FALSE(card->GetSprite()->HasColorKey());

    // Speed shift 5 on a still runs 16 << 5 frames of the dissolve.
    CEventStill* item = stills.AddStill({kStillEventItem, 0, 0, 10, 20}, {2, 0, 5}, 101);
    EXPECT_EQ(platform::TickCount() - start, (16u << 5) * 33u);
    EXPECT_EQ(item->GetSize(), (SSize{160, 120}));
    EXPECT_EQ(At(*item->GetSprite(), 159, 119), kGreen565);

    // The same still again keeps both; bad kinds and numbers give empty stills.
    stills.AddStill({kStillEventItem, 0, 0, 10, 20}, {}, 101);
    CEventStill* bad = stills.AddStill({7, 0, 1, 5, 0}, {}, 101);
    CEventStill* badItem = stills.AddStill({kStillItemCard, 208, 1, 5, 0}, {}, 101);
    EXPECT_EQ(bad->GetSize(), (SSize{}));
    EXPECT_EQ(badItem->GetSize(), (SSize{}));
    EXPECT_EQ(stills.Count(), 5u);
    EXPECT_EQ(stills.Head(), badItem);  // the newest first
    if constexpr (edition::kIsEnhanced) {
        // The empty still stays transparent.
        CEventStill* empty = stills.AddStill({kStillEmpty, 0, 1, 5, 0}, {}, 101);
        EXPECT_EQ(empty->GetSize(), (SSize{8, 8}));
        EXPECT_TRUE(empty->GetSprite()->HasColorKey());
    }
    stills.RemoveAll();
    EXPECT_TRUE(stills.IsEmpty());
    EventPictureCalls().drawItemCard = nullptr;
}

TEST_F(EventStillTest, TheBackgroundChangesAtOnceOrThroughItsEffect) {
    CEvent event;
    event.GetScreen().Show();
    CSurfaceSprite* background = event.GetScreen().GetPicture();
    ASSERT_NE(background, nullptr);
    struct Case {
        SEventTransition transition;
        std::uint32_t milliseconds;
    };
    // A background draws at once for speed shift 4 and above.
    const Case cases[] = {
        {{}, 0}, {{2, 1, 4}, 0}, {{2, 0, 5}, 0}, {{2, 0, 0}, 16 * 33}, {{3, 0, 1}, 4 * 33}};
    std::uint32_t colour = 0x0000FF;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition.kind * 100 + c.transition.speedShift);
        const std::uint32_t start = platform::TickCount();
        event.ShowBackgroundColor(colour, c.transition, false);
        EXPECT_EQ(platform::TickCount() - start, c.milliseconds);
        EXPECT_EQ(At(*background, 0, 0), background->ColorToPixel(colour));
        colour ^= 0x00FFFF;
    }
    // A 4:3 picture on the wider background: bars at the sides.
    event.ShowEventPicture(1, {});
    EXPECT_EQ(At(*background, 0, 0), 0u);
    EXPECT_EQ(At(*background, 100, 10), kGreen565);
    EXPECT_EQ(At(*background, 500, 400), kBlue565);

    // The still list is the event's; a background with clearStills empties it.
    event.AddStill({kStillEventItem, 0, 1, 5, 0}, {});
    event.AddStill({kStillEventItem, 0, 1, 7, 0}, {});
    EXPECT_EQ(event.Count(), 2u);
    event.ShowBackgroundColor(0, {}, true);
    EXPECT_TRUE(event.IsEmpty());
    event.GetScreen().Hide();
}

}  // namespace
}  // namespace nv7
