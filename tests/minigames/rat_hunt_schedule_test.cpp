// The rat hunt's schedule on a fake clock: placement, moves, catches, the pause a catch takes and
// the wrapping clock.
#include "minigames/rat_hunt_schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/random.h"

namespace nv7 {
namespace {

// A row of cells 0..n-1, each next to the one before and after it.
CRatHuntSchedule::NeighbourCells Row(int n) {
    return [n](int cell) {
        return std::array<int, 4>{cell > 0 ? cell - 1 : -1, cell + 1 < n ? cell + 1 : -1, -1, -1};
    };
}

std::vector<int> Cells(int n) {
    std::vector<int> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back(i);
    return cells;
}

// Frames of 20 ms; `onFrame` may catch rats and answer the pause the catch took.
class FakeHost final : public CRatHuntHost {
public:
    FakeHost(CRatHuntSchedule& hunt, std::uint32_t start) : hunt_(hunt), now(start) {}
    std::uint32_t Now() override { return now; }
    bool IsStopped() override { return stopAfterFrames >= 0 && frames >= stopAfterFrames; }
    void ShowSeconds(int s) override { seconds.push_back(s); }
    void ShowRat(int, int cell) override { EXPECT_GE(hunt_.RatAt(cell), 0); }
    void HideRat(int) override {}
    std::uint32_t StepFrame() override {
        ++frames;
        now += 20;
        std::uint32_t pause = onFrame ? onFrame(*this) : 0;
        now += pause;
        return pause;
    }
    // Catches every shown rat, taking `pause` ms for each catch.
    std::uint32_t CatchShown(std::uint32_t pause) {
        std::uint32_t total = 0;
        for (int i = 0; i < hunt_.RatCount(); ++i) {
            const auto& rat = hunt_.Rat(i);
            if (rat.shown && hunt_.Catch(rat.cell) == i) total += pause;
        }
        return total;
    }

    CRatHuntSchedule& hunt_;
    std::uint32_t now;
    int frames = 0;
    int stopAfterFrames = -1;
    std::vector<int> seconds;
    std::function<std::uint32_t(FakeHost&)> onFrame;
};

TEST(RatHuntSchedule, RatCountsOfBothDecks) {
    struct Case {
        int cells, enhanced, base;
    };
    for (const Case c :
         {Case{0, 1, 0}, Case{3, 1, 0}, Case{7, 1, 1}, Case{8, 2, 2}, Case{31, 7, 7}}) {
        EXPECT_EQ(EnhancedRatCount(c.cells), c.enhanced) << c.cells;
        EXPECT_EQ(BaseRatCount(c.cells), c.base) << c.cells;
    }
}

TEST(RatHuntSchedule, PlacementUsesDistinctUsableCellsAndEndsWithTooFew) {
    SetRandomState(7);
    // Cells 3, 9 and 20 only; five rats: two never come aboard.
    CRatHuntSchedule hunt({5, false, true}, {3, 9, 20}, Row(31));
    hunt.PlaceRats(1000);
    std::set<int> cells;
    for (int i = 0; i < hunt.RatCount(); ++i) {
        const auto& rat = hunt.Rat(i);
        if (!rat.active) continue;
        EXPECT_TRUE(rat.cell == 3 || rat.cell == 9 || rat.cell == 20);
        EXPECT_FALSE(rat.shown);
        const std::uint32_t delay = rat.showTime - 1000;
        EXPECT_TRUE(delay == 300 || delay == 500 || delay == 1000 || delay == 2000) << delay;
        cells.insert(rat.cell);
    }
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_EQ(hunt.Remaining(), 3);
}

TEST(RatHuntSchedule, NoUsableCellIsWonAtOnce) {
    CRatHuntSchedule hunt({1, false, true}, {}, Row(31));
    hunt.PlaceRats(0);
    FakeHost host(hunt, 0);
    EXPECT_TRUE(hunt.Hunt(host));
    EXPECT_EQ(host.frames, 0);
}

TEST(RatHuntSchedule, ABoxedInRatShowsWhereItWasAndOthersMoveToFreeNeighbours) {
    SetRandomState(3);
    // Two cells side by side, two rats: neither can move.
    CRatHuntSchedule boxed({2, false, true}, {0, 1}, Row(2));
    boxed.PlaceRats(0);
    const int first = boxed.Rat(0).cell;
    FakeHost host(boxed, 0);
    host.stopAfterFrames = 150;
    boxed.Hunt(host);
    EXPECT_EQ(boxed.Rat(0).cell, first);

    // One rat on a row: every show is next to where it stood.
    CRatHuntSchedule roaming({1, false, true}, {5}, Row(8));
    roaming.PlaceRats(0);
    FakeHost walker(roaming, 0);
    int last = 5, shows = 0;
    walker.onFrame = [&](FakeHost&) -> std::uint32_t {
        const auto& rat = roaming.Rat(0);
        if (rat.cell != last) {
            EXPECT_EQ(std::abs(rat.cell - last), 1);
            last = rat.cell;
            ++shows;
        }
        return 0;
    };
    EXPECT_FALSE(roaming.Hunt(walker));
    EXPECT_GT(shows, 3);
    EXPECT_EQ(walker.seconds.front(), 30);
    EXPECT_EQ(walker.seconds.back(), 1);
}

TEST(RatHuntSchedule, CatchingEveryRatWinsAndTheRemarksAreNotCounted) {
    for (const bool base : {false, true}) {
        SetRandomState(11);
        CRatHuntSchedule hunt({3, base, !base}, Cells(12), Row(12));
        hunt.PlaceRats(0);
        FakeHost host(hunt, 0);
        // Each catch takes 4 s of remarks, more than the whole hunt's seconds could hold.
        host.onFrame = [](FakeHost& h) { return h.CatchShown(4000); };
        EXPECT_TRUE(hunt.Hunt(host)) << base;
        EXPECT_EQ(hunt.Remaining(), 0);
        // The hunt ended at the start of the second after the last catch, within a few seconds.
        EXPECT_LT(host.seconds.size(), 6u);
        EXPECT_EQ(hunt.Catch(hunt.Rat(0).cell), -1);
    }
}

TEST(RatHuntSchedule, ThirtySecondsPlusTheirPausesEvenAcrossTheClockWrap) {
    struct Case {
        std::uint32_t start;
        std::uint32_t pause;
    };
    for (const Case c : {Case{5000, 0}, Case{0xFFFFF000u, 0}, Case{0xFFFFF000u, 700}}) {
        SetRandomState(5);
        CRatHuntSchedule hunt({1, false, true}, {0}, Row(1));
        hunt.PlaceRats(c.start);
        FakeHost host(hunt, c.start);
        int catches = 0;
        // Clicks on an empty cell catch nothing; the one catch's pause is added on.
        host.onFrame = [&](FakeHost&) -> std::uint32_t {
            EXPECT_EQ(hunt.Catch(7), -1);
            return catches++ == 10 ? c.pause : 0;
        };
        EXPECT_FALSE(hunt.Hunt(host));
        const std::uint32_t lasted = host.now - c.start;
        EXPECT_GE(lasted, 30000 + c.pause);
        EXPECT_LT(lasted, 30000 + c.pause + 30 * 20 + 20);
        EXPECT_EQ(host.seconds.size(), 30u);
    }
}

TEST(RatHuntSchedule, AQuitEndsTheHuntAtOnce) {
    CRatHuntSchedule hunt({2, false, true}, Cells(8), Row(8));
    hunt.PlaceRats(0);
    FakeHost host(hunt, 0);
    host.stopAfterFrames = 10;
    EXPECT_FALSE(hunt.Hunt(host));
    EXPECT_EQ(host.frames, 10);
    EXPECT_EQ(host.seconds.size(), 1u);
}

}  // namespace
}  // namespace nv7
