// The demo pictures that the programs draw mirrored or turned carry no words, which would read
// backwards or upside down there; they show a mark, a flag or a colour instead. Which pictures
// those are is taken from where the programs draw them; the builder tells, for each picture it
// draws, whether it wrote words on it. The enhanced edition's figure sheets and the base
// edition's deck figures are checked with each edition's own tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/combat_sprites.h"
#include "sea/view/ship_surface_manager.h"
#include "support/typeface.h"
#include "tools/demodata/mini_game_pictures.h"
#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/route_map_pictures.h"

namespace nv7::demo_turned_pictures_test {
namespace {

using demodata::SPicture;

struct STurnedPictures {
    std::string pack;
    std::vector<SPicture> pictures;  // the pack's pictures from its first entry
    int firstEntry = 0;              // the entry of pictures[0]
    std::set<int> turned;            // entries the programs draw mirrored or turned
    std::set<int> worded;            // entries they never turn, which still carry words
};

TEST(DemoTurnedPictures, NoPictureThatIsDrawnMirroredOrTurnedCarriesWords) {
    SKIP_WITHOUT_TYPEFACE();
    std::vector<STurnedPictures> packs;
    // The sea view mirrors the ships, the sea creatures and the wakes for the headings to the
    // east, whose cells are those to the west; the side marks are copied over the ship unturned.
    STurnedPictures ships{kShipPack, demodata::ShipPackPictures(), 0, {39, 40, 41}, {53, 54, 55}};
    for (int type = 0; type < ShipPictureCount(); ++type)
        ships.turned.insert(type);
    packs.push_back(std::move(ships));
    // The duel shows the first duellist's message strip mirrored.
    packs.push_back({kCombatPack, demodata::CombatScreenPictures(), 0, {kCombatStripEntry}, {0}});
    // The ocean panel turns the ship-state texture (hull, sails and wind mark, the sails also
    // mirrored) and the wheel; the anchored wheel always stands upright.
    packs.push_back({"OcFrm.nv7", demodata::OceanPanelPictures(), 0, {0, 1}, {9}});
    // The chase mirrors its dolls as they turn; its direction faces are buttons.
    packs.push_back({"EvItem.nv7", demodata::MiniGamePictures(false), 11, {20, 21, 22, 23}, {24}});
    // The discovery card shows an area's map mirrored on its back; only the whole world's map,
    // which it never turns, names the areas.
    STurnedPictures maps{"RouteMap.nv7", {}, 0, {0, 1, 2, 3, 4, 5, 6}, {7}};
    const std::vector<std::uint8_t> water(2500 * 1250, 0);
    for (int area = 0; area <= 7; ++area)
        maps.pictures.push_back(demodata::RouteMapPicture(water, area));
    packs.push_back(std::move(maps));

    for (const STurnedPictures& pack : packs) {
        const int end = pack.firstEntry + static_cast<int>(pack.pictures.size());
        const auto worded = [&](int entry) {
            return pack.pictures[static_cast<std::size_t>(entry - pack.firstEntry)].worded;
        };
        for (const int entry : pack.turned) {
            ASSERT_GE(entry, pack.firstEntry) << pack.pack;
            ASSERT_LT(entry, end) << pack.pack << " has no entry " << entry;
            EXPECT_FALSE(worded(entry)) << pack.pack << " entry " << entry
                                        << " is drawn mirrored or turned but carries words";
        }
        for (const int entry : pack.worded) {
            ASSERT_LT(entry, end) << pack.pack;
            EXPECT_TRUE(worded(entry)) << pack.pack << " entry " << entry << " still names itself";
        }
    }
}

}  // namespace
}  // namespace nv7::demo_turned_pictures_test
