// The profile's texts: where a long full name breaks, and the birthday line with its sign.
#include "game/title/profile_surface_sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "game/new_game_screen_fixture.h"
#include "support/golden_frame.h"
#include "world/game_seed.h"
#include "world/person/person.h"

namespace nv7 {
namespace {

// Pixels other than the transparent magenta in a band of rows of a surface.
int Written(CSurface& surface, int top, int bottom) {
    const SRect band{0, top, surface.GetWidth(), bottom};
    const test::Picture565 p = test::CaptureSurface(*surface.GetVideoSurface(), &band);
    int n = 0;
    for (std::uint16_t pixel : p.pixels)
        n += pixel != 0xF81F ? 1 : 0;
    return n;
}

class ProfileSpriteTest : public test::NewGameScreenTest {};

TEST_F(ProfileSpriteTest, FullNamesLongerThanThirtyFourBytesTakeTwoLines) {
    SKIP_WITHOUT_TYPEFACE();
    CProfileSurfaceSprite profile;
    ASSERT_EQ(profile.Create(), 1);
    CSurface& name = *profile.GetNameSprite();
    // Eight characters each for the first and last names; a middle name of one more makes the
    // full name longer than a line.
    for (const char* middle : {"", "海"}) {
        SGameSeed seed(1);
        SGameSeed::CopyName(seed.firstName, "一二三四五六七八");
        SGameSeed::CopyName(seed.middleName, middle);
        SGameSeed::CopyName(seed.lastName, "八七六五四三二一");
        const std::size_t length =
            JoinNameParts(seed.firstName.data(), seed.middleName.data(), seed.lastName.data())
                .size();
        const bool twoLines = length > CProfileSurfaceSprite::kOneLineName;
        ASSERT_EQ(twoLines, *middle != '\0') << length;
        profile.DrawName(seed);
        EXPECT_EQ(Written(name, 0, 16) > 0, twoLines) << length;
        EXPECT_GT(Written(name, 16, 32), 0);
    }
}

TEST_F(ProfileSpriteTest, BirthdayLineIsRedrawnInItsOwnRows) {
    SKIP_WITHOUT_TYPEFACE();
    CProfileSurfaceSprite profile;
    ASSERT_EQ(profile.Create(), 1);
    SGameSeed seed(2);
    profile.DrawProfile(seed);
    const int force = Written(profile, 0, 16);
    const int description = Written(profile, 56, 144);
    EXPECT_GT(force, 0);
    EXPECT_GT(description, 0);
    const int before = Written(profile, 24, 40);
    profile.DrawBirthday(11, 30);  // "１２月３１日", two more wide characters
    EXPECT_GT(Written(profile, 24, 40), before);
    EXPECT_EQ(Written(profile, 0, 16), force);
    EXPECT_EQ(Written(profile, 56, 144), description);
}

}  // namespace
}  // namespace nv7
