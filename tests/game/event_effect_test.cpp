// The picture-change effects on memory surfaces: how far each family has come after each frame,
// that every effect ends with exactly the new picture, and the clock (skipping after a stall,
// stopping while the program is away).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "game/events/event_back_effect.h"
#include "platform/clock.h"
#include "platform/window_backend.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display_fixture.h"
#include "ui/shell/app_activation.h"

namespace nv7 {
namespace {

constexpr std::uint16_t kOld = test::kBlue565;
constexpr std::uint16_t kNew = test::kRed565;

// An effect whose frames cost no time: each wait records the frame and lets the test look.
class SteppedEffect : public CEventBackEffect {
public:
    std::vector<int> frames;
    std::function<void(int)> onFrame;
    bool WaitFrames(int frame) override {
        frames.push_back(frame);
        if (onFrame) onFrame(frame);
        return true;
    }
};

// The same on the real clock, which the fake clock drives; afterFrame looks at what was shown.
class ClockedEffect : public CEventBackEffect {
public:
    std::vector<int> frames;
    std::function<void(int)> onFrame;
    std::function<void(int)> afterFrame;
    bool WaitFrames(int frame) override {
        if (onFrame) onFrame(frame);
        frames.push_back(frame);
        const bool going = CEventBackEffect::WaitFrames(frame);
        if (afterFrame) afterFrame(frame);
        return going;
    }
};

class EventEffectTest : public test::DisplayTest {
protected:
    void SetUp() override {
        test::DisplayTest::SetUp();
        platform::UseFakeClock(50000);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
    }
    void TearDown() override {
        AppActivation().SetTracking(false);
        AppActivation().Reset();
        platform::UseRealClock();
        test::DisplayTest::TearDown();
    }
    void Make(int w, int h) {
        target.Create({w, h});
        target.FillRect(nullptr, kOld);
        picture.Create({w, h});
        picture.FillRect(nullptr, kNew);
    }
    std::uint16_t At(int x, int y) {
        return static_cast<std::uint16_t>(target.MatchColor({x, y}, -1));
    }
    // How many pixels of the target are new.
    long long NewCount() {
        platform::LockedPixels view;
        if (!target.Lock(view)) return -1;
        long long n = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                n += view.Row(y)[x] == kNew;
        return n;
    }
    // The whole target is the new picture.
    bool IsAllNew() { return NewCount() == 1LL * target.GetWidth() * target.GetHeight(); }
    template <class Effect>
    void Bind(Effect& effect) {
        effect.SetTarget(&target);
        effect.SetPicture(&picture);
    }

    CSurfaceSprite target;
    CSurface picture;
};

TEST_F(EventEffectTest, PushesMoveTheirStepEachFrameAndEndAfterFrameSixteen) {
    Make(608, 448);
    struct Case {
        int variant;
        int step;
        SPoint newProbe;  // a pixel that is new after frame 1, its neighbour further in old
        SPoint oldProbe;
    };
    const Case cases[] = {{0, 28, {0, 27}, {0, 28}},
                          {1, 28, {0, 448 - 28}, {0, 448 - 29}},
                          {2, 38, {37, 0}, {38, 0}},
                          {3, 38, {608 - 38, 0}, {608 - 39, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        target.FillRect(nullptr, kOld);
        SteppedEffect effect;
        Bind(effect);
        std::vector<long long> counts;
        effect.onFrame = [&](int frame) {
            counts.push_back(NewCount());
            if (frame == 1) {
                EXPECT_EQ(At(c.newProbe.x, c.newProbe.y), kNew);
                EXPECT_EQ(At(c.oldProbe.x, c.oldProbe.y), kOld);
            }
        };
        effect.RunTransition({1, c.variant, 0});
        ASSERT_EQ(effect.frames.size(), 16u);
        EXPECT_EQ(effect.frames.back(), 16);
        const long long line = c.variant < 2 ? 608 : 448;
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(counts[static_cast<std::size_t>(k)], line * c.step * (k + 1));
        EXPECT_TRUE(IsAllNew());
    }
}

TEST_F(EventEffectTest, FamiliesAdvanceAsTheirFramesSay) {
    // Blinds open in two steps of four rows.
    Make(64, 32);
    SteppedEffect blinds;
    Bind(blinds);
    blinds.onFrame = [&](int frame) {
        if (frame != 1) return;
        EXPECT_EQ(At(0, 3), kNew);
        EXPECT_EQ(At(0, 4), kOld);
        EXPECT_EQ(At(0, 11), kNew);
        EXPECT_EQ(At(0, 12), kOld);
    };
    blinds.RunTransition({3, 0, 0});
    EXPECT_EQ(blinds.frames, (std::vector<int>{1, 2}));
    EXPECT_TRUE(IsAllNew());

    // The staircase on 640 x 480 has 30 + 40 - 1 steps; after frame 1 of 8 the first band has
    // come floor(69 / 8) x 16 = 128 pixels, the next 16 fewer.
    Make(640, 480);
    SteppedEffect stairs;
    Bind(stairs);
    stairs.onFrame = [&](int frame) {
        if (frame != 1) return;
        EXPECT_EQ(At(127, 0), kNew);
        EXPECT_EQ(At(128, 0), kOld);
        EXPECT_EQ(At(111, 16), kNew);
        EXPECT_EQ(At(112, 16), kOld);
        EXPECT_EQ(At(0, 16 * 8), kOld);
    };
    stairs.RunTransition({4, 0, 0});
    EXPECT_EQ(stairs.frames.size(), 8u);
    EXPECT_TRUE(IsAllNew());

    // The dissolve copies one place of every 4 x 4 cell a step: (1, 1), then (3, 3).
    Make(16, 16);
    SteppedEffect dissolve;
    Bind(dissolve);
    dissolve.onFrame = [&](int frame) {
        if (frame == 1) {
            EXPECT_EQ(NewCount(), 16);
            EXPECT_EQ(At(5, 9), kNew);
        }
        if (frame == 2) {
            EXPECT_EQ(NewCount(), 32);
            EXPECT_EQ(At(7, 11), kNew);
            EXPECT_EQ(At(6, 8), kOld);
        }
    };
    dissolve.RunTransition({2, 0, 0});
    EXPECT_EQ(dissolve.frames.size(), 16u);

    // The inward spiral on 608 x 448 starts with tiles of 152 x 112; two are due after frame 1
    // of 20.
    Make(608, 448);
    SteppedEffect spiral;
    Bind(spiral);
    spiral.onFrame = [&](int frame) {
        if (frame != 1) return;
        EXPECT_EQ(NewCount(), 2LL * 152 * 112);
        EXPECT_EQ(At(303, 111), kNew);
        EXPECT_EQ(At(304, 0), kOld);
    };
    spiral.RunTransition({8, 0, 0});
}

TEST_F(EventEffectTest, EveryEffectEndsWithExactlyTheNewPicture) {
    SetRandomState(12345);
    // The demo size, the screen's, one off the 16-pixel grid, and one whose centre tile has no
    // direction to fly in.
    const SSize sizes[] = {{608, 448}, {640, 480}, {100, 70}, {48, 48}};
    for (const SSize size : sizes) {
        Make(size.cx, size.cy);
        for (int type = 0; type <= 22; ++type) {
            SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy << " type " << type);
            target.FillRect(nullptr, kOld);
            SteppedEffect effect;
            Bind(effect);
            effect.RunTypedTransition(type, target.GetBounds(), 8);
            EXPECT_TRUE(IsAllNew());
        }
    }
    // Fewer than one frame: the end state at once.
    Make(64, 64);
    SteppedEffect none;
    Bind(none);
    none.RunTypedTransition(5, target.GetBounds(), 0);
    EXPECT_TRUE(IsAllNew());
    EXPECT_TRUE(none.frames.empty());
}

TEST_F(EventEffectTest, MissingVariantsLeaveTheTargetAndOversizedRectanglesAreClipped) {
    Make(64, 64);
    for (const SEventTransition t : {SEventTransition{3, 2, 0}, {5, 3, 0}, {1, 4, 0}, {9, 2, 1}}) {
        SteppedEffect effect;
        Bind(effect);
        effect.RunTransition(t);
        EXPECT_EQ(NewCount(), 0) << t.kind << "/" << t.variant;
    }
    // A destination reaching past the target draws only the part inside it.
    SteppedEffect clipped;
    Bind(clipped);
    clipped.RunTypedTransition(8, {32, 32, 1000, 1000}, 4);
    EXPECT_EQ(NewCount(), 32 * 32);
    EXPECT_EQ(At(31, 31), kOld);
    EXPECT_EQ(At(63, 63), kNew);
}

TEST_F(EventEffectTest, TilesAndCirclesFollowTheirRules) {
    // Gathering tiles wait N / 2 + 1 to N frames.
    SetRandomState(7);
    std::set<int> delays;
    for (int k = 0; k < 200; ++k)
        delays.insert(GatherTileDelay(8));
    EXPECT_EQ(delays, (std::set<int>{5, 6, 7, 8}));

    // A pixel is inside the circle when its centre is within the radius.
    EXPECT_TRUE(IsInsideTransitionCircle(1, 1, 4, 4, 1));
    EXPECT_FALSE(IsInsideTransitionCircle(0, 1, 4, 4, 1));
    EXPECT_FALSE(IsInsideTransitionCircle(1, 1, 4, 4, 0));
    EXPECT_TRUE(IsInsideTransitionCircle(0, 0, 640, 480, 400));

    // The closing circle's last frame has radius 0: the whole picture is new at that frame.
    Make(64, 48);
    SteppedEffect closing;
    Bind(closing);
    long long midway = -1;
    closing.onFrame = [&](int frame) {
        if (frame == 4) midway = NewCount();
    };
    closing.RunTransition({9, 0, 0});
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 64 * 48);
    EXPECT_EQ(closing.frames.back(), 8);
    EXPECT_TRUE(IsAllNew());
}

TEST_F(EventEffectTest, AStallSkipsFramesButTheEffectEndsOnTime) {
    Make(64, 64);
    ClockedEffect effect;
    Bind(effect);
    effect.onFrame = [](int frame) {
        if (frame == 3) platform::AdvanceFakeClock(200);  // six frames lost
    };
    const std::uint32_t start = platform::TickCount();
    effect.RunTransition({2, 0, 0});
    EXPECT_EQ(effect.frames, (std::vector<int>{1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(platform::TickCount() - start, 16u * 33u);
    EXPECT_TRUE(IsAllNew());
}

int g_pumpsWhileAway = 0;
void ReturnAfterTenPumps() {
    if (++g_pumpsWhileAway == 10) AppActivation().SetSuspended(false);
}

TEST_F(EventEffectTest, TimeAwayStopsTheClock) {
    Make(64, 64);
    ClockedEffect effect;
    Bind(effect);
    g_pumpsWhileAway = 0;
    effect.onFrame = [](int frame) {
        if (frame != 2) return;
        AppActivation().SetSuspended(true);
        platform::detail::AddPumpTask(ReturnAfterTenPumps);
    };
    const std::uint32_t start = platform::TickCount();
    effect.RunTransition({2, 0, 0});
    platform::detail::RemovePumpTask(ReturnAfterTenPumps);
    // No frame was skipped, and the effect lasted its 16 frames plus the time away.
    EXPECT_EQ(effect.frames.size(), 16u);
    EXPECT_EQ(platform::TickCount() - start, 16u * 33u + 9u * 33u);
}

TEST_F(EventEffectTest, QuittingEndsAnEffectKeepingWhatItDrew) {
    Make(64, 64);
    ClockedEffect effect;
    Bind(effect);
    effect.onFrame = [](int frame) {
        if (frame == 2) SetGameState(GameState::Quit);
    };
    effect.RunTransition({2, 0, 0});
    SetGameState(GameState::Title);
    EXPECT_EQ(effect.frames.size(), 2u);
    EXPECT_EQ(NewCount(), 2 * 16 * 16);
}

TEST_F(EventEffectTest, CurtainsSweepAWindowAcrossTheScreen) {
    test::TempFolder folder;
    pack::IndexedImage red{640, 480, std::vector<std::uint8_t>(640 * 480, 0), {{255, 0, 0}}};
    const std::vector<pack::Bytes> pictures = {pack::WriteBmp8(red)};
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EVENTBG1.NV7", pictures));
    Make(640, 480);
    target.Show({}, 1);  // the event background's layer, under the curtains
    struct Case {
        SEventSweepDesc desc;
        int frame;
        std::vector<SPoint> open;  // the picture shows through the window
        std::vector<SPoint> black;
    };
    // Width 160 over 16 frames: across, T = 800 and a step of 50.
    const Case cases[] = {
        {{0, 0, 1, 0, 160}, 2, {{550, 240}, {639, 0}}, {{530, 240}, {0, 0}}},
        {{0, 0, 0, 0, 160}, 2, {{40, 240}}, {{110, 240}, {639, 0}}},
        // Down only for direction 1; direction 2 goes up like 0.
        {{0, 1, 1, 0, 160}, 2, {{320, 40}}, {{320, 100}}},
        {{0, 1, 2, 0, 160}, 2, {{320, 420}}, {{320, 390}}},
        // Slanted from the top-left: at a = 640 the window is 480 < x + y < 640.
        {{0, 2, 0, 0, 160}, 8, {{300, 260}}, {{300, 100}, {400, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desc.kind << "/" << c.desc.direction);
        ClockedEffect effect;
        effect.SetTarget(&target);
        bool looked = false;
        effect.afterFrame = [&](int frame) {
            if (frame != c.frame) return;
            looked = true;
            for (const SPoint p : c.open)
                EXPECT_EQ(Shown(p.x, p.y), kNew) << p.x << "," << p.y;
            for (const SPoint p : c.black)
                EXPECT_EQ(Shown(p.x, p.y), 0) << p.x << "," << p.y;
        };
        const std::uint32_t start = platform::TickCount();
        effect.RunSweep(c.desc, 16);
        EXPECT_TRUE(looked);
        EXPECT_LE(platform::TickCount() - start, 16u * 33u);
        // Once it has passed, the whole picture shows.
        Display().DisplayFrame();
        EXPECT_EQ(Shown(0, 0), kNew);
        EXPECT_EQ(Shown(639, 479), kNew);
    }
}

TEST_F(EventEffectTest, TheWaveRipplesRowsAndCalmsDown) {
    Make(640, 480);
    platform::LockedPixels view;
    ASSERT_TRUE(target.Lock(view));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            view.Row(y)[x] = static_cast<std::uint16_t>(x);
    struct Case {
        SEventWaveDesc desc;
        std::vector<int> frames;
        std::array<std::uint16_t, 3> firstFrameRows;  // column 0 of rows 0-2 in frame 0
    };
    const Case cases[] = {
        // Amplitude 700 is 60; no wave frames: one wave frame, then the fade from frame 0.
        {{700, 4, 0, 2, 0}, {0, 0, 1, 2}, {60, 0, 580}},
        // A period of 0 shifts nothing; no fade frames stops at once.
        {{50, 0, 2, 0, 0}, {0, 1, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ClockedEffect effect;
        effect.SetTarget(&target);
        std::array<std::uint16_t, 3> rows{};
        effect.afterFrame = [&](int frame) {
            if (frame == 0)
                for (int y = 0; y < 3; ++y)
                    rows[static_cast<std::size_t>(y)] = At(0, y);
        };
        effect.RunWave(c.desc);
        EXPECT_EQ(effect.frames, c.frames);
        EXPECT_EQ(rows, c.firstFrameRows);
        EXPECT_EQ(At(0, 0), 0);
        EXPECT_EQ(At(639, 2), 639);
    }
    // Curve 2 falls fastest at the start of the fade, curve 1 at its end.
    EXPECT_EQ(CEventBackEffect::WaveFadeAmplitude(100, 2, 1, 10), 81);
    EXPECT_EQ(CEventBackEffect::WaveFadeAmplitude(100, 1, 1, 10), 99);
    EXPECT_EQ(CEventBackEffect::WaveFadeAmplitude(100, 0, 1, 10), 90);
    EXPECT_EQ(CEventBackEffect::WaveFadeAmplitude(100, 1, 9, 10), 19);
    EXPECT_EQ(CEventBackEffect::WaveFadeAmplitude(100, 2, 9, 10), 1);
}

}  // namespace
}  // namespace nv7
