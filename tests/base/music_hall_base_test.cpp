// The base edition's music hall: thirty-five titles, tracks 2-24 and then the looping sounds
// 59-70, and the music saved around it coded from 23 with 36 for none.
#include <gtest/gtest.h>

#include "game/title/music_hall.h"
#include "ui/sound/sound_manager.h"

namespace nv7 {
namespace {

TEST(MusicHallBaseTest, ThirtyFiveTitles) {
    EXPECT_EQ(MusicHallTitles(), 35);
    struct Case {
        int index, track, loop;
    };
    constexpr Case kCases[] = {{0, 2, -1}, {22, 24, -1}, {23, 0, 59}, {34, 0, 70}, {35, 0, -1}};
    for (const Case& c : kCases) {
        EXPECT_EQ(MusicHallTrack(c.index), c.track) << c.index;
        EXPECT_EQ(MusicHallLoop(c.index), c.loop) << c.index;
    }
    EXPECT_EQ(CBackupMusic::FirstLoopCode(), 23);
    EXPECT_EQ(CBackupMusic::NoneCode(), 36);
}

}  // namespace
}  // namespace nv7
