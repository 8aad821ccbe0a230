/*
 * Checks what surfaces of a VideoDevice accept, refuse and end up showing. A case writes a known
 * picture with Number, FillSurface or a locked view, works on it, and reads the result back
 * through Pixels as one flat list, row after row. Each case makes its own device, so a lost
 * display or a spent budget does not carry over to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/video_surface.h"

namespace nv7 {
namespace {

using namespace platform;

// Rows are copied one by one, width pixels each, so padding up to the pitch stays out of the list.
// A refused lock gives an empty list.
std::vector<std::uint16_t> Pixels(const VideoSurface& surface) {
    LockedPixels view;
    std::vector<std::uint16_t> out;
    if (!surface.LockRead(view)) return out;
    for (int y = 0; y < view.height; ++y)
        out.insert(out.end(), view.Row(y), view.Row(y) + view.width);
    return out;
}

// Each pixel of the surface gets its own value: 100 * y + x + 1.
void Number(VideoSurface& surface) {
    LockedPixels view;
    ASSERT_TRUE(surface.Lock(view));
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            view.Row(y)[x] = static_cast<std::uint16_t>(100 * y + x + 1);
}

TEST(VideoSurface, RectanglesLeavingASurfaceAreRefusedAndDrawNothing) {
    VideoDevice device;
    auto dest = device.CreateSurface(8, 6, VideoMemoryKind::System);
    auto source = device.CreateSurface(4, 4, VideoMemoryKind::System);
    Number(*source);
    ASSERT_TRUE(FillSurface(*dest, nullptr, 0x1234));
    const auto before = Pixels(*dest);
    // Left, top, right, bottom against 8 x 6: past the left edge, the top, the right (9 > 8) and
    // the bottom (7 > 6), then no width, edges swapped, nothing at all, and far too large.
    const VideoRect bad[] = {
        {-1, 0, 3, 3}, {0, -1, 3, 3}, {6, 0, 9, 3}, {0, 4, 3, 7},
        {2, 2, 2, 4},  {3, 3, 1, 1},  {0, 0, 0, 0}, {0, 0, 100000, 100000},
    };
    // Fits both surfaces, so a refusal can only come from r.
    const VideoRect good{0, 0, 3, 3};
    for (const VideoRect& r : bad) {
        EXPECT_FALSE(FillSurface(*dest, &r, 0xFFFF)) << r.left << "," << r.top;
        EXPECT_FALSE(BlitSurface(*dest, &r, *source, &good)) << r.left << "," << r.top;
        // As a source rectangle the same values must be refused against the 4 x 4 source.
        EXPECT_FALSE(BlitSurface(*dest, &good, *source, &r)) << r.left << "," << r.top;
    }
    EXPECT_EQ(Pixels(*dest), before);
    // A source rectangle that fits the destination but not the smaller source.
    const VideoRect wide{0, 0, 6, 4};
    EXPECT_FALSE(BlitSurface(*dest, &wide, *source, &wide));
    // A null destination means the whole surface; the source's right edge, 6, still passes its
    // width of 4.
    EXPECT_FALSE(BlitSurface(*dest, nullptr, *source, &wide));
    EXPECT_EQ(Pixels(*dest), before);
}

TEST(VideoSurface, KeyedStretchedAndMirroredBlits) {
    VideoDevice device;
    auto source = device.CreateSurface(2, 2, VideoMemoryKind::System);
    auto dest = device.CreateSurface(4, 2, VideoMemoryKind::System);
    LockedPixels view;
    ASSERT_TRUE(source->Lock(view));
    view.Row(0)[0] = 1, view.Row(0)[1] = 2, view.Row(1)[0] = 3, view.Row(1)[1] = 9;
    source->SetColorKey(9);

    // Two pixels a row become four: 1 2 gives 1 1 2 2, mirrored 2 2 1 1. With the key option the
    // 9s are not drawn and the 7s of the fill stay.
    struct Case {
        std::uint32_t options;
        std::vector<std::uint16_t> expected;
    } cases[] = {
        {0, {1, 1, 2, 2, 3, 3, 9, 9}},
        {kBlitKeySource, {1, 1, 2, 2, 3, 3, 7, 7}},
        {kBlitMirrorLeftRight, {2, 2, 1, 1, 9, 9, 3, 3}},
        {kBlitMirrorLeftRight | kBlitKeySource, {2, 2, 1, 1, 7, 7, 3, 3}},
    };
    for (const Case& c : cases) {
        // Filled anew each round, or keyed pixels would show the previous case's picture.
        ASSERT_TRUE(FillSurface(*dest, nullptr, 7));
        ASSERT_TRUE(BlitSurface(*dest, nullptr, *source, nullptr, c.options));
        EXPECT_EQ(Pixels(*dest), c.expected) << c.options;
    }
    // Shrinking takes every second pixel; a key without the option is ignored above.
    auto small = device.CreateSurface(1, 1, VideoMemoryKind::System);
    ASSERT_TRUE(BlitSurface(*small, nullptr, *dest, nullptr));
    EXPECT_EQ(Pixels(*small), std::vector<std::uint16_t>{2});
}

// The row starts as 1 2 3 4. Copying left to right in place would read pixels already overwritten
// and give 1 1 1 1.
TEST(VideoSurface, OverlappingBlitOntoItselfReadsTheOldPicture) {
    VideoDevice device;
    auto surface = device.CreateSurface(4, 1, VideoMemoryKind::System);
    Number(*surface);
    const VideoRect from{0, 0, 3, 1}, to{1, 0, 4, 1};
    ASSERT_TRUE(BlitSurface(*surface, &to, *surface, &from));
    EXPECT_EQ(Pixels(*surface), (std::vector<std::uint16_t>{1, 1, 2, 3}));
}

TEST(VideoSurface, LostVideoMemoryRefusesAccessUntilRestored) {
    VideoDevice device;
    auto video = device.CreateSurface(4, 4, VideoMemoryKind::Video);
    auto system = device.CreateSurface(4, 4, VideoMemoryKind::System);
    Number(*video);
    Number(*system);
    const auto picture = Pixels(*video);

    // Two separate states: the first call takes the memory away, the second makes Restore fail
    // until the display is back.
    device.LoseVideoMemory();
    device.SetDisplayAvailable(false);
    EXPECT_TRUE(video->IsLost());
    EXPECT_FALSE(system->IsLost());
    LockedPixels view;
    EXPECT_FALSE(video->Lock(view));
    EXPECT_FALSE(FillSurface(*video, nullptr, 0));
    EXPECT_FALSE(BlitSurface(*system, nullptr, *video, nullptr));
    EXPECT_FALSE(BlitSurface(*video, nullptr, *system, nullptr));
    EXPECT_EQ(Pixels(*system), picture);
    EXPECT_FALSE(video->Restore());

    device.SetDisplayAvailable(true);
    EXPECT_TRUE(video->Restore());
    EXPECT_FALSE(video->IsLost());
    // The memory came back without its picture.
    EXPECT_NE(Pixels(*video), picture);
    EXPECT_TRUE(system->Restore());
}

TEST(VideoSurface, FlipExchangesPicturesAndBudgetLimitsVideoMemory) {
    VideoDevice device;
    // Room for two 4 x 4 surfaces at 2 bytes a pixel, 64 bytes. Once both exist even a 1 x 1 is
    // refused in video memory, while system memory is not counted.
    device.SetVideoMemoryBudget(2 * 4 * 4 * 2);
    auto front = device.CreateSurface(4, 4, VideoMemoryKind::Video);
    auto back = device.CreateSurface(4, 4, VideoMemoryKind::Video);
    ASSERT_TRUE(front && back);
    EXPECT_FALSE(device.CreateSurface(1, 1, VideoMemoryKind::Video));
    EXPECT_TRUE(device.CreateSurface(1, 1, VideoMemoryKind::System));
    EXPECT_FALSE(device.CreateSurface(0, 5, VideoMemoryKind::System));

    FillSurface(*front, nullptr, 1);
    FillSurface(*back, nullptr, 2);
    ASSERT_TRUE(FlipSurfaces(*front, *back));
    EXPECT_EQ(Pixels(*front)[0], 2);
    EXPECT_EQ(Pixels(*back)[0], 1);

    // Destroying a surface gives its 32 bytes back, which is just enough for the 4 x 4 created
    // last.
    back.reset();
    EXPECT_EQ(device.VideoMemoryUsed(), 4u * 4 * 2);
    EXPECT_TRUE(device.CreateSurface(4, 4, VideoMemoryKind::Video));
}

}  // namespace
}  // namespace nv7
