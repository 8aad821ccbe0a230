// The base demo folder's deck figures that the fights on deck draw mirrored carry no words, which
// would read backwards there, but a mark that reads the same both ways: the fighting stance and
// the walk of every figure a fight can show, as the deck figures look their pictures up.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base_edition/deck/deck_figures.h"
#include "support/typeface.h"
#include "tools/demodata/pack_pictures.h"

namespace nv7::demo_deck_turned_figures_test {
namespace {

constexpr int kStancePose = 18;
constexpr int kWalkPose = 19;

TEST(DemoDeckTurnedFigures, TheStanceAndTheWalkOfEveryFigureCarryNoWords) {
    SKIP_WITHOUT_TYPEFACE();
    const std::vector<demodata::SPicture> pictures = demodata::DeckFigurePictures();
    // Any person may stand in a fight (0-203), besides the spare sailor, the enemy's sailors
    // and the enemy's leader.
    std::set<int> turned;
    for (int figure = 0; figure <= 203; ++figure)
        for (const int pose : {kStancePose, kWalkPose})
            turned.insert(base::DeckFigurePicture(figure, pose));
    for (const int figure : {148, 149, 150})
        for (const int pose : {kStancePose, kWalkPose})
            turned.insert(base::DeckFigurePicture(figure, pose));
    for (const int entry : turned) {
        ASSERT_LT(entry, static_cast<int>(pictures.size())) << "dkchara.nv7 has no " << entry;
        EXPECT_FALSE(pictures[static_cast<std::size_t>(entry)].worded)
            << "dkchara.nv7 entry " << entry << " is drawn mirrored but carries words";
    }
    // The poses the deck screens show unturned keep the figure's name.
    for (const int pose : {0, 1, 17})
        EXPECT_TRUE(pictures[static_cast<std::size_t>(base::DeckFigurePicture(3, pose))].worded)
            << pose;
}

}  // namespace
}  // namespace nv7::demo_deck_turned_figures_test
