// The town panel's text as drawn: a full share in yellow, a force at war in red, an undiscovered
// town showing its name, kind and culture only, a town of no culture writing none, and the
// fleet's fatigue in red once it reaches 100. Drawn on the demo folder's font and panel pack;
// skipped without them.
#include <gtest/gtest.h>

#include "platform/text_face.h"
#include "town/town_info.h"
#include "town/town_screen_fixture.h"
#include "ui/display/surface.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

class TownPanelTest : public test::TownScreenFixture {
protected:
    static constexpr int kEnemy = 3;
    static constexpr ColorRef kKey = MakeColorRef(255, 0, 255);

    void SetUp() override {
        test::TownScreenFixture::SetUp();
        if (IsSkipped()) return;
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
    }
    // The home town as the panel's subject: discovered or not, of a culture, with the shares.
    static void SetTown(bool discovered, int culture,
                        std::initializer_list<SInfluenceSlot> shares) {
        CTown& town = GetTownTable().GetTown(kHomeTown);
        STownFixedRecord r = town.GetFixedRecord();
        r.flags = static_cast<std::uint16_t>(CTown::kInUse | (discovered ? CTown::kDiscovered : 0));
        r.culture = culture;
        r.influence = {};
        std::size_t i = 0;
        for (const SInfluenceSlot& s : shares)
            r.influence[i++] = s;
        town.SetupFromFixed(r);
    }
    // The panel drawn on the key colour.
    static void Draw(CSurface& panel, bool fleetMode) {
        ASSERT_EQ(panel.Create({144, 480}), 1);
        panel.FillRect(nullptr, panel.ColorToPixel(kKey));
        DrawTownInformation(panel, kHomeTown, false, fleetMode);
    }
    // Pixels of the colour in the rectangle.
    static int Count(CSurface& panel, const SRect& r, ColorRef colour) {
        const auto pixel = static_cast<std::uint16_t>(panel.ColorToPixel(colour));
        platform::LockedPixels view;
        if (!panel.Lock(view)) return -1;
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += view.Row(y)[x] == pixel ? 1 : 0;
        panel.Unlock();
        return n;
    }
};

TEST_F(TownPanelTest, SharesAreYellowWhenFullAndRedAtWar) {
    GetForceTable().GetForce(kHeroForce).SetRelationByte(kEnemy, kRelationWar);
    constexpr SRect kFirstRow{0, 154, 144, 196};
    constexpr SRect kSecondRow{0, 202, 144, 244};
    {
        SetTown(true, 0, {{kHeroForce, 100}});
        CSurface panel;
        Draw(panel, false);
        EXPECT_GT(Count(panel, kFirstRow, kPanelYellow), 10);
        EXPECT_EQ(Count(panel, kFirstRow, kPanelRed), 0);
    }
    {
        SetTown(true, 0, {{kHeroForce, 60}, {kEnemy, 40}});
        CSurface panel;
        Draw(panel, false);
        EXPECT_EQ(Count(panel, kFirstRow, kPanelYellow), 0);
        EXPECT_GT(Count(panel, kFirstRow, kPanelWhite), 10);
        EXPECT_GT(Count(panel, kSecondRow, kPanelRed), 10);
    }
}

TEST_F(TownPanelTest, AnUndiscoveredTownShowsOnlyItsNameKindAndCulture) {
    constexpr SRect kHeading{0, 0, 144, 70};
    constexpr SRect kCulture{60, 46, 144, 70};
    constexpr SRect kBelow{0, 76, 144, 480};
    struct Case {
        bool discovered;
        int culture;
        bool cultureShown, restShown;
    };
    for (const Case c : {Case{true, 0, true, true}, Case{false, 0, true, false},
                         Case{true, kCultureNone, false, true}}) {
        SetTown(c.discovered, c.culture, {{kHeroForce, 50}});
        CSurface panel;
        Draw(panel, false);
        // The texts are white; the base edition's panel lies on its background.
        EXPECT_GT(Count(panel, kHeading, kPanelWhite), 10) << c.discovered << " " << c.culture;
        EXPECT_EQ(Count(panel, kCulture, kPanelWhite) > 0, c.cultureShown) << c.culture;
        EXPECT_EQ(Count(panel, kBelow, kPanelWhite) > 0, c.restShown) << c.discovered;
    }
}

TEST_F(TownPanelTest, TheFleetsFatigueTurnsRedAtOneHundred) {
    SetTown(true, 0, {{kHeroForce, 50}});
    constexpr SRect kFatigue{84, 296, 144, 318};
    for (const int fatigue : {99, 100}) {
        Fleet().SetFatigue(fatigue);
        CSurface panel;
        Draw(panel, true);
        EXPECT_EQ(Count(panel, kFatigue, kPanelRed) > 0, fatigue >= 100) << fatigue;
        EXPECT_EQ(Count(panel, kFatigue, kPanelWhite) > 0, fatigue < 100) << fatigue;
    }
}

}  // namespace
}  // namespace nv7
