// The demo folder's record pictures load through the program's own loaders at the sizes the
// screens show them. Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/bitmap.h"
#include "platform/folders.h"
#include "support/golden_frame.h"
#include "support/test_paths.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/display/surface.h"
#include "ui/display_fixture.h"
#include "ui/figures/person_portrait.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/screen_effect.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/ship/ship_type_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Points the program's game folder at the demo folder for the length of one test. GoogleTest still
// runs TearDown after a skip in SetUp, though not the test body, so an empty previous_ has to mean
// that the folder was not changed.
class DemoPicturesTest : public test::DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        const std::filesystem::path demo = nv7::test::DemoDataDir();
        // Only bustup.nv7 is looked for; a demo folder that has it but lacks another pack fails
        // the tests rather than skipping them.
        if (!std::filesystem::exists(demo / "bustup.nv7")) GTEST_SKIP() << "no demo folder";
        // Saved before the switch; the other way round, the demo folder itself would be put back
        // and would stay set for later tests.
        previous_ = platform::GameFolder();
        platform::SetGameFolder(demo);
    }
    void TearDown() override {
        // The folder goes back before the base fixture is torn down, the reverse of the order in
        // SetUp.
        if (!previous_.empty()) platform::SetGameFolder(previous_);
        DisplayTest::TearDown();
    }

private:
    std::filesystem::path previous_;
};

// A person with just the two picture bytes chosen. It derives from CPerson to reach the members;
// the casts keep the low eight bits, so arguments of 0 to 255 arrive unchanged.
class PortraitPerson : public CPerson {
public:
    PortraitPerson(int portrait, int crop) {
        m_portrait = static_cast<std::uint8_t>(portrait);
        m_portraitCrop = static_cast<std::uint8_t>(crop);
    }
};

TEST_F(DemoPicturesTest, EveryPictureHasTheSizeItIsShownAt) {
    struct Pack {
        const char* name;
        int count;
        int width, height;
    };
    // Bust pictures for every portrait byte a person or a client template can hold.
    const Pack packs[] = {{"Item56.nv7", 208, 56, 56},   {"Item32.nv7", 208, 32, 32},
                          {"Zodiac.nv7", 12, 15, 15},    {"Remains.nv7", 25, 640, 480},
                          {"bustup.nv7", 256, 160, 208}, {"StlShip.nv7", 34, 48, 48}};
    for (const Pack& pack : packs) {
        for (int n = 0; n < pack.count; ++n) {
            CBitmap picture;
            // A failed load ends the whole test, since the size checks below would mean nothing
            // for a picture that did not load.
            ASSERT_TRUE(picture.LoadPackBitmap(pack.name, n)) << pack.name << " " << n;
            EXPECT_EQ(picture.Width(), pack.width) << pack.name << " " << n;
            EXPECT_EQ(picture.Height(), pack.height) << pack.name << " " << n;
        }
    }
}

TEST_F(DemoPicturesTest, EveryItemSignAndRuinHasAPicture) {
    CItem item;
    for (int n = 0; n < 208; ++n) {
        item.SetIndex(n);
        EXPECT_NE(LoadLargePicture(item), nullptr) << "item " << n;
        EXPECT_NE(LoadSmallPicture(item), nullptr) << "item " << n;
    }
    for (int sign = 0; sign < 12; ++sign)
        EXPECT_NE(CreateZodiacIcon(sign), nullptr) << "sign " << sign;
    CSurface screen;
    ASSERT_TRUE(screen.Create({640, 480}));
    // The flag alternates, so each ruin is drawn one way only: 0 and 24 with false, 1 and 23 with
    // true.
    for (int ruin = 0; ruin < 25; ++ruin)
        EXPECT_EQ(DrawRemainsPicture(&screen, ruin, ruin % 2 == 1), 1) << "ruin " << ruin;
}

TEST_F(DemoPicturesTest, EveryGoodHasItsPictureAtBothSizes) {
    CTradingItem good;
    for (int n = 0; n < 105; ++n) {
        good.SetIndex(n);
        const auto large = CreateTradingItemIcon48(good);
        const auto small = CreateTradingItemIcon24(good);
        ASSERT_NE(large, nullptr) << "good " << n;
        ASSERT_NE(small, nullptr) << "good " << n;
        EXPECT_EQ(large->GetWidth(), 48);
        EXPECT_EQ(small->GetWidth(), 24);
        // Drawn in the category's colour, not the black of an empty surface.
        EXPECT_NE(large->MatchColor({24, 2}, -1), 0U) << "good " << n;
    }
}

TEST_F(DemoPicturesTest, EveryPortraitByteHasABustAndEveryCropAFramedPortrait) {
    for (int portrait = 0; portrait < 256; ++portrait)
        EXPECT_NE(CreatePortrait(PortraitPerson(portrait, 0)), nullptr) << portrait;
    for (int crop = 0; crop < 8; ++crop)
        EXPECT_NE(CreateFramedPortrait(PortraitPerson(7, crop)), nullptr) << "crop " << crop;
}

// The name on a bust's face shows whole in the framed portrait of every crop: the person screen
// and the duel show the name of whoever wears the picture, never a part of it.
TEST_F(DemoPicturesTest, EveryBustsNameShowsWholeInEveryCropOfTheFramedPortrait) {
    // Counts the pixels whose 16 bits are all set, which in 565 is full white. The test relies on
    // the name being the white part of a bust.
    const auto whitePixels = [](const CSurface& surface) {
        constexpr std::uint16_t kWhite = 0xFFFF;
        const test::Picture565 picture = test::CaptureSurface(*surface.GetVideoSurface());
        return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), kWhite));
    };
    for (int portrait = 0; portrait < 256; ++portrait) {
        const std::unique_ptr<CSurface> bust = CreatePortrait(PortraitPerson(portrait, 0));
        ASSERT_NE(bust, nullptr) << portrait;
        // The bust's own count is the measure for its eight framed portraits. A crop that cut into
        // the name would lower the count, and white added by the frame would raise it.
        const int name = whitePixels(*bust);
        // Without this floor a bust with no white at all would pass, 0 being equal to 0.
        ASSERT_GT(name, 20) << "portrait " << portrait << " carries a name";
        for (int crop = 0; crop < 8; ++crop) {
            const std::unique_ptr<CSurface> framed =
                CreateFramedPortrait(PortraitPerson(portrait, crop));
            ASSERT_NE(framed, nullptr);
            EXPECT_EQ(whitePixels(*framed), name) << "portrait " << portrait << " crop " << crop;
        }
    }
}

TEST_F(DemoPicturesTest, TheScreenEffectsFindTheirDigitStrips) {
    CScreenEffect& effects = ScreenEffect();
    effects.Setup();
    for (int strip = 0; strip < CScreenEffect::kDigitStrips; ++strip) {
        const CSurface* digits = effects.GetDigitStrip(strip);
        ASSERT_NE(digits, nullptr) << strip;
        EXPECT_EQ(digits->GetWidth(), CScreenEffect::kDigitCell);
        // A strip is one cell wide and ten cells high, the cells standing one above another.
        EXPECT_EQ(digits->GetHeight(), 10 * CScreenEffect::kDigitCell);
        EXPECT_TRUE(digits->HasColorKey());
    }
    effects.Teardown();
}

TEST_F(DemoPicturesTest, ShipTypesHaveStillsAndCreaturesAnEmptyKeyedOne) {
    for (int type = 0; type < edition::kShipTypeCount; ++type) {
        const auto still = CreateStillPicture(GetShipTypeTable().GetShipType(type));
        ASSERT_NE(still, nullptr) << "type " << type;
        EXPECT_EQ(still->GetWidth(), 48);
        EXPECT_EQ(still->GetHeight(), 48);
        EXPECT_TRUE(still->HasColorKey()) << "type " << type;
        // The key is read from the surface itself, so the scan compares against whatever pixel
        // value this still uses as transparent.
        std::uint32_t key = 0;
        still->GetColorKey(&key);
        // A creature's still is all colour key; a ship's shows something else too.
        bool drawn = false;
        // Both loops test drawn, so the scan ends at the first pixel that is not the key; an empty
        // still has all 48 x 48 = 2304 pixels read.
        for (int y = 0; y < 48 && !drawn; ++y)
            for (int x = 0; x < 48 && !drawn; ++x)
                drawn = still->MatchColor({x, y}, -1) != key;
        // Types 0 to 33 have to show something and those from 34 on nothing, which agrees with the
        // 34 pictures counted for StlShip.nv7 above.
        EXPECT_EQ(drawn, type < 34) << "type " << type;
    }
}

}  // namespace
}  // namespace nv7
