// The base demo folder's deck figures that the fights on deck draw mirrored carry no words, which
// would read backwards there, but a mark that reads the same both ways: the fighting stance and
// the walk of every figure a fight can show, as the deck figures look their pictures up. The
// stance's pictures hold its cells whole.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base_edition/deck/deck_figures.h"
#include "core/bitmap.h"
#include "support/plate_columns.h"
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
    // Every frame of the stance lies inside the picture, whoever takes it: a picture too narrow
    // or too short for the stance's cells is not drawn at all (the enemy's sailors and leader
    // were missing from the fights on deck).
    for (const int figure : {0, 23, 24, 148, 149, 150, 203}) {
        const int entry = base::DeckFigurePicture(figure, kStancePose);
        CBitmap sheet;
        ASSERT_TRUE(sheet.LoadBmpBytes(pictures[static_cast<std::size_t>(entry)].bytes)) << entry;
        EXPECT_GE(sheet.Width(), base::GetPoseWidth(kStancePose)) << "figure " << figure;
        EXPECT_GE(sheet.Height(), base::GetPoseSheetFrames(kStancePose) * base::kFigureHeight)
            << "figure " << figure;
    }
    // The poses the deck screens show unturned keep the figure's name.
    for (const int pose : {0, 1, 17})
        EXPECT_TRUE(pictures[static_cast<std::size_t>(base::DeckFigurePicture(3, pose))].worded)
            << pose;
}

// The colour of the plates of this edition's figures.
constexpr SRgbColor kPlate{60, 40, 20};

// The duellists walk in to stand 24 pixels apart, the second mirrored, on every deck: the
// second's plate never covers the first's.
TEST(DemoDeckTurnedFigures, TheDuellistsPlatesDoNotOverlap) {
    SKIP_WITHOUT_TYPEFACE();
    constexpr int kApart = 24;
    const std::vector<demodata::SPicture> pictures = demodata::DeckFigurePictures();
    const auto stance = [&](int figure) -> const demodata::SPicture& {
        return pictures[static_cast<std::size_t>(base::DeckFigurePicture(figure, kStancePose))];
    };
    std::vector<int> figures;
    for (int figure = 0; figure <= 24; ++figure)
        figures.push_back(figure);
    figures.insert(figures.end(), {62, 148, 149, 150, 203});
    for (const int first : figures) {
        const std::set<int> own = test::PlateColumns(stance(first), kApart, false, kPlate);
        ASSERT_FALSE(own.empty()) << "figure " << first << " has a plate";
        for (const int second : figures)
            for (const int column : test::PlateColumns(stance(second), 0, true, kPlate))
                ASSERT_EQ(own.count(column), 0u) << "figure " << second << "'s plate covers figure "
                                                 << first << "'s at " << column;
    }
}

}  // namespace
}  // namespace nv7::demo_deck_turned_figures_test
