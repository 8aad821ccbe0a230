// Which panorama of TownGrp.NV7 a town shows: a town of its own picture, the towns whose
// picture changes once both degrees pass 2,500 (town 95 among them), the culture's common
// pictures, and a city's second picture everywhere but the quay side (exchange, shipyard,
// harbour).
#include <gtest/gtest.h>

#include "town/town_info.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

class TownPicturesTest : public test::FleetTest {
protected:
    static CTown& Make(int n, int culture, bool city, int degree) {
        CTown& town = GetTownTable().GetTown(n);
        STownFixedRecord r = town.GetFixedRecord();
        r.culture = culture;
        r.city = city;
        r.degrees = {static_cast<std::uint16_t>(degree), static_cast<std::uint16_t>(degree)};
        town.SetupFromFixed(r);
        return town;
    }
};

TEST_F(TownPicturesTest, OwnGrowingAndCulturePicturesAndTheCitysSecond) {
    struct Case {
        int town, culture;
        bool city;
        int degree, facility, picture;
    };
    const Case cases[] = {
        // Own pictures, whatever the culture; a city's second beside the quay side.
        {0, 3, false, 0, kFacilityPlaza, 3},
        {0, 3, true, 0, kFacilityPlaza, 4},
        {0, 3, true, 0, kFacilityHarbour, 3},
        {0, 3, true, 0, kFacilityShipyard, 3},
        {0, 3, true, 0, kFacilityExchange, 3},
        {65, 0, false, 9000, kFacilityTavern, 43},
        // Growing towns: the developed picture only past 2,500 in both degrees.
        {86, 0, false, 2500, kFacilityPlaza, 52},
        {96, 0, false, 2501, kFacilityPlaza, 53},
        {92, 0, false, 2501, kFacilityInn, 55},
        {95, 0, false, 0, kFacilityPlaza, 50},
        {95, 0, false, 2501, kFacilityPlaza, 39},
        {95, 0, true, 2501, kFacilityGuild, 40},
        // The cultures' common pictures.
        {1, 0, false, 0, kFacilityPlaza, 45},
        {1, 8, false, 0, kFacilityPlaza, 47},
        {1, 12, false, 0, kFacilityPlaza, 47},
        {1, 10, false, 0, kFacilityPlaza, 46},
        {1, 13, false, 0, kFacilityPlaza, 48},
        {1, 15, true, 0, kFacilityPalace, 49},
        {1, 16, false, 0, kFacilityPlaza, 49},
        {1, 17, false, 0, kFacilityPlaza, 45},
        {1, 18, false, 0, kFacilityPlaza, 50},
        {1, 20, true, 0, kFacilityHarbour, 51},
        {1, 22, false, 0, kFacilityPlaza, 45},
    };
    for (const Case& c : cases) {
        const CTown& town = Make(c.town, c.culture, c.city, c.degree);
        EXPECT_EQ(GetTownPictureNumber(town, c.facility), c.picture)
            << "town " << c.town << " culture " << c.culture << " city " << c.city << " degree "
            << c.degree << " facility " << c.facility;
    }
}

}  // namespace
}  // namespace nv7
