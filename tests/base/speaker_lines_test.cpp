// The base edition's speakers have eight personalities: the ninth entry of a line is never read.
#include <gtest/gtest.h>

#include <array>

#include "world/fleet/player_fleet_data.h"

namespace nv7 {
namespace {

TEST(SpeakerLines, OnlyTheFirstEightEntriesCount) {
    const std::array<int, 9> onlyNinth{-1, -1, -1, -1, -1, -1, -1, -1, 99};
    EXPECT_EQ(PickMessageForSpeaker(nullptr, onlyNinth), -1);
    const std::array<int, 9> both{-1, -1, -1, 7, -1, -1, -1, -1, 99};
    EXPECT_EQ(PickMessageForSpeaker(nullptr, both), 7);
}

}  // namespace
}  // namespace nv7
