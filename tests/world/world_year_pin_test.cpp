// A whole simulated year of each hero's world, from the same start as the year benchmark, pinned
// to the exact end it reaches today: a checksum of the saved world at each month's end, of the
// random state and of every message the world sent to the screens. The world's hot paths are
// tuned for speed; any such change must leave the course of the world bit-for-bit the same, and
// this is what says it did. A change that means to alter the simulation updates the table.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/random.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/save/save_game.h"
#include "world/world.h"
#include "world/world_services.h"

#include "tests/support/year_start.h"

namespace nv7 {
namespace {

// FNV-1a over 64 bits: enough to tell any drift from none.
class CYearPinHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_value ^= bytes[i];
            m_value *= 0x100000001B3ull;
        }
    }
    void Add(std::uint32_t value) { Add(&value, sizeof value); }
    void Add(const std::string& text) {
        Add(static_cast<std::uint32_t>(text.size()));
        Add(text.data(), text.size());
    }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325ull;
};

// The end of each hero's year, in hero order, as the world reaches it today.
constexpr std::array<std::uint64_t, 7> kEnhancedYearEnds = {
    0xca3871c1f3115cd4ull, 0x2142ee6bf835814eull, 0xe5f12c3fae404ef8ull, 0x0402bdfc6fc94129ull,
    0x2cc04e41b16bdbe4ull, 0xa4ca74b7f66275b7ull, 0xcce8099f856e40b8ull,
};
constexpr std::array<std::uint64_t, 7> kBaseYearEnds = {
    0xa2acad5bd056342cull,
    0x21b2663a71320207ull,
    0xd17873361b7a6ba7ull,
    0xe4638ce62eea1709ull,
    0,
    0,
    0,  // the base edition has four heroes
};

class WorldYearPin : public ::testing::Test {
protected:
    WorldYearPin() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
    }

    // The benchmark's start: the hero's new game from a fixed random state, in his first port.
    void Start(int hero) { test::StartHerosYear(context_, hero); }

    // What the world told the screens since the last call, folded in and forgotten.
    void AddTalk(CYearPinHash& hash) {
        for (const PresenterCall& call : presenter_.calls) {
            hash.Add(static_cast<std::uint32_t>(call.kind));
            hash.Add(static_cast<std::uint32_t>(call.id));
            hash.Add(static_cast<std::uint32_t>(call.speaker));
            hash.Add(static_cast<std::uint32_t>(call.answer));
            hash.Add(call.text);
        }
        presenter_.calls.clear();
    }

    // The year's end of one hero's world: every month's save, talk and random state.
    std::uint64_t RunYear(int hero) {
        Start(hero);
        CYearPinHash hash;
        SSaveSummary summary;
        summary.hero = hero;
        for (int month = 0; month < 12; ++month) {
            const auto end = static_cast<std::uint32_t>(
                (GetMonthFirstDay(month) + GetMonthLength(month)) * kTicksPerDay);
            while (GetWorld().GetTickCount() < end) {
                EXPECT_TRUE(TickWorld()) << "month " << month;
                if (GetWorld().GetTickCount() % kTicksPerDay == 0) AddTalk(hash);
            }
            AddTalk(hash);
            const std::vector<std::uint8_t> bytes = SaveWorldToBytes(summary, false);
            hash.Add(bytes.data(), bytes.size());
            hash.Add(GetRandomState());
            hash.Add(GetWorld().GetTickCount());
        }
        return hash.Value();
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

TEST_F(WorldYearPin, EveryHerosYearEndsExactlyWhereItDidBefore) {
    const auto& expected = edition::kIsBase ? kBaseYearEnds : kEnhancedYearEnds;
    ASSERT_LE(edition::kHeroCount, static_cast<int>(expected.size()));
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        const std::uint64_t end = RunYear(hero);
        EXPECT_EQ(end, expected[static_cast<std::size_t>(hero)])
            << "hero " << hero << ": 0x" << std::hex << end;
    }
}

}  // namespace
}  // namespace nv7
