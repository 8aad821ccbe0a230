// Putting in at the towns of the demo world from the sea: a fleet steered at a town's mark comes
// into its entry circle from every side the sea lies on in front of its coast.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/random.h"
#include "sea/sea_world.h"
#include "tests/support/test_paths.h"
#include "voyage_fixture.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace town_approach_test {

constexpr int kSides = 16;
// The starts lie this far beyond the entry circle: within sight of the mark, and farther out.
constexpr int kStartsBeyondCircle[] = {32, 96};
// The coast at the mark itself: land the straight way to the mark may cross so near it.
constexpr int kCoastAtTheMark = 24;
// The hero's ship makes about 3/4 of a map unit a step in a calm; four steps a unit of the
// way leave room for the turns the coast forces on it.
constexpr int kMostStepsPerUnit = 4;

class TownApproach : public test::VoyageTest {
protected:
    struct Side {
        int direction;  // 0 north, 4 east, ... of the mark
        int distance;
        SWorldPoint start;
    };

    void LoadDemoWorld() {
        const std::string folder = edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir();
        std::ifstream file(folder + "/World.dat", std::ios::binary | std::ios::ate);
        std::vector<std::uint8_t> map(
            static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
        file.seekg(0);
        file.read(reinterpret_cast<char*>(map.data()), static_cast<std::streamsize>(map.size()));
        ASSERT_TRUE(voyage_.LoadMap(map));
    }

    bool IsLandAt(SWorldPoint p) {
        const int x = (p.x % kMapWidth + kMapWidth) % kMapWidth;
        return Scene().IsLandCell(x / 16, p.y / 16) != 0;
    }
    bool IsOpenSeaAt(SWorldPoint p) {
        const int x = (p.x % kMapWidth + kMapWidth) % kMapWidth;
        return COceanMapData::IsOpenSea(Scene().GetCell(x / 16, p.y / 16));
    }

    // The sides the sea lies on in front of the town's coast: starts on open sea from which the
    // straight way to the mark crosses no land but the coast at the mark. A start whose way
    // crosses a headland, an island or the town's own island is behind land.
    std::vector<Side> SidesInFront(SWorldPoint mark, int radius) {
        std::vector<Side> sides;
        for (int k = 0; k < kSides; ++k) {
            const SDirection direction{static_cast<std::uint8_t>(k * 256 / kSides)};
            for (const int beyond : kStartsBeyondCircle) {
                const int distance = radius + beyond;
                const SWorldPoint offset = VectorFromDirection(direction, distance);
                const SWorldPoint start{mark.x + offset.x, mark.y + offset.y};
                if (!IsOpenSeaAt(start)) continue;
                bool behindLand = false;
                for (int d = distance; d > kCoastAtTheMark && !behindLand; --d) {
                    const SWorldPoint on = VectorFromDirection(direction, d);
                    behindLand = IsLandAt({mark.x + on.x, mark.y + on.y});
                }
                if (!behindLand) sides.push_back({k, distance, start});
            }
        }
        return sides;
    }

    // Sails the hero's fleet, alone at sea, from the start at the town's mark, the wheel
    // re-aimed at the mark every step as a player steers; declines to put in. Where it
    // stopped, or nothing when it was asked.
    std::string SailAt(int town, const Side& side) {
        SetRandomState(77);
        GetWorld().NewGame(SGameSeed(0));
        context_.place = SSceneDesc::ForTown(Hero().GetTownByte(), 13);
        if (!voyage_.SetSail(0)) return "cannot set sail";
        for (int f = 0; f < edition::kFleetCount; ++f)
            if (f != Hero().GetIndex()) GetFleetTable().GetFleet(f).SetInUse(false);
        CTown& record = GetTownTable().GetTown(town);
        record.SetDiscovered(true);
        const SWorldPoint mark = TownAnchor(record);
        MoveHeroTo(side.start);
        Discovery().SetApproachedTown(edition::kTownNone);
        // One answer for the one question; what the view and the presenter were told before
        // is of no use here.
        presenter_.calls.clear();
        presenter_.answers = {0};
        voyage_.View().calls.clear();
        voyage_.Port().calls.clear();
        for (int step = 0; step < kMostStepsPerUnit * side.distance; ++step) {
            const SWorldPoint here = Hero().GetCurrentPosition();
            Scene().SetCourse(DirectionOfVector(MapDelta(here, mark)).value);
            if (voyage_.Step()) return "the scene ended";
            if (Discovery().GetApproachedTown() == town) return {};
        }
        const SWorldPoint end = MapDelta(mark, Hero().GetCurrentPosition());
        std::ostringstream out;
        out << "stopped at (" << end.x << ", " << end.y << ") of the mark";
        return out.str();
    }
};

// Every town of the demo world is put in at from the sea in front of its coast: from each side
// the fleet steered at its mark is asked to put in before the coast turns it away.
TEST_F(TownApproach, AFleetSteeredAtATownFromTheSeaInFrontOfItsCoastIsAskedToPutIn) {
    LoadDemoWorld();
    presenter_.defaultYes = false;
    for (int town = 0; town < edition::kTownCount; ++town) {
        const CTown& record = GetTownTable().GetTown(town);
        const SWorldPoint mark = TownAnchor(record);
        const int radius = record.IsCity() ? kCityEntryRadius : kPortEntryRadius;
        const std::vector<Side> sides = SidesInFront(mark, radius);
        EXPECT_FALSE(sides.empty())
            << "town " << town << " at (" << mark.x << ", " << mark.y << ") faces no sea";
        std::ostringstream failed;
        for (const Side& side : sides) {
            const std::string why = SailAt(town, side);
            if (!why.empty())
                failed << "\n  from side " << side.direction << " at " << side.distance << ": "
                       << why;
        }
        if (!failed.str().empty())
            ADD_FAILURE() << "town " << town << " at (" << mark.x << ", " << mark.y
                          << ") is not put in at" << failed.str();
    }
}

}  // namespace town_approach_test
}  // namespace nv7
