// The demo figure sheets that the close combats, the duel, the plaza and the ferry draw mirrored
// carry no words, which would read backwards there (a pirate officer's plate "軍官" read as
// "官軍", government troops, and covered the name of the duellist beside him), but the figure's
// number as a mark that reads the same both ways. The pictures are those the figures look up
// for the actions a turned figure takes; the builder tells whether it wrote words on each.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "combat/combat_single.h"
#include "core/bitmap.h"
#include "support/plate_columns.h"
#include "support/typeface.h"
#include "tools/demodata/pack_pictures.h"
#include "ui/figures/character.h"

namespace nv7::demo_turned_figures_test {
namespace {

constexpr int kNoFigure = 55;
constexpr int kPacks = 42;

// Every figure a person can wear, whichever hero is played (person 5 wears figure 40 while the
// first four are), and the sailors of the melee and the plaza.
std::set<int> TurnedFigures() {
    std::set<int> figures{5, 40, 48, 49};
    for (int person = 0; person < 256; ++person)
        if (person != 5 && GetPersonFigure(person) != kNoFigure)
            figures.insert(GetPersonFigure(person));
    return figures;
}

// The actions a figure takes where it is drawn mirrored: on the plaza standing, watching,
// walking, fighting, hit and the crowd's poses; in the duel the intro's stance, the attacks given
// and received and the walk apart; in the melee the bouts; at the ferry standing.
constexpr int kTurnedActions[] = {0, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

TEST(DemoTurnedFigures, NoFigurePictureThatIsDrawnMirroredCarriesWords) {
    SKIP_WITHOUT_TYPEFACE();
    std::vector<std::vector<demodata::SPicture>> packs;
    for (int pack = 0; pack < kPacks; ++pack)
        packs.push_back(demodata::FigurePackPictures(pack));
    std::set<std::pair<int, int>> turned;
    for (const int figure : TurnedFigures())
        for (int action : kTurnedActions) {
            const int entry = GetActionPicture(figure, action);
            turned.insert({GetFigureFile(figure), entry});
        }
    for (const auto& [pack, entry] : turned) {
        ASSERT_LT(pack, kPacks);
        const auto& pictures = packs[static_cast<std::size_t>(pack)];
        ASSERT_LT(entry, static_cast<int>(pictures.size())) << "CHARA" << pack << " " << entry;
        EXPECT_FALSE(pictures[static_cast<std::size_t>(entry)].worded)
            << "CHARA" << pack << " entry " << entry << " is drawn mirrored but carries words";
    }
    // What only the deck and person screens show, unturned, still names the figure: an
    // officer's poses from action 1 on, a generic figure's fall (action 17), and the rat of the
    // rat hunt (figure 53).
    for (const int entry : {1, 12, 16})
        EXPECT_TRUE(packs[0][static_cast<std::size_t>(entry)].worded) << entry;
    int fall = 17;
    EXPECT_TRUE(packs[static_cast<std::size_t>(GetFigureFile(47))]
                     [static_cast<std::size_t>(GetActionPicture(47, fall))]
                         .worded);
    int ratAction = 0;
    const int rat = GetActionPicture(53, ratAction);
    EXPECT_TRUE(
        packs[static_cast<std::size_t>(GetFigureFile(53))][static_cast<std::size_t>(rat)].worded);
}

// The colour of the plates of this edition's figures.
constexpr SRgbColor kPlate{20, 20, 30};

// The duellists stand face to face, the enemy's figure mirrored and close enough to overlap his
// opponent's cell: his plate never covers the player's man's.
TEST(DemoTurnedFigures, TheDuellistsPlatesDoNotOverlap) {
    SKIP_WITHOUT_TYPEFACE();
    std::vector<std::vector<demodata::SPicture>> packs;
    for (int pack = 0; pack < kPacks; ++pack)
        packs.push_back(demodata::FigurePackPictures(pack));
    const auto stance = [&](int figure) -> const demodata::SPicture& {
        int action = 21;
        const int entry = GetActionPicture(figure, action);
        return packs[static_cast<std::size_t>(GetFigureFile(figure))]
                    [static_cast<std::size_t>(entry)];
    };
    const std::set<int> figures = TurnedFigures();
    for (const int first : figures) {
        const std::set<int> own =
            test::PlateColumns(stance(first), CCombatSingle::kFirstPlace.x, false, kPlate);
        ASSERT_FALSE(own.empty()) << "figure " << first << " has a plate";
        for (const int second : figures) {
            const std::set<int> enemy =
                test::PlateColumns(stance(second), CCombatSingle::kSecondPlace.x, true, kPlate);
            for (const int column : enemy)
                ASSERT_EQ(own.count(column), 0u) << "figure " << second << "'s plate covers figure "
                                                 << first << "'s at " << column;
        }
    }
}

}  // namespace
}  // namespace nv7::demo_turned_figures_test
