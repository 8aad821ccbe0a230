// The strength menu: what it offers between picks, and the question that ends it.
#include "game/good_skill_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "game/new_game_screen_fixture.h"
#include "world/person/person.h"

namespace nv7 {
namespace {

using platform::Key;

TEST(GoodSkillMenuDataTest, PicksAreOfferedOncePerAttempt) {
    CGoodSkillMenuData menu;
    EXPECT_EQ(menu.GetCount(), 11);
    EXPECT_STREQ(menu.GetText(10), "取消");
    EXPECT_EQ(menu.GetCancelIndex(), 10);
    // The skill's name right-aligned in six bytes, then its description.
    const std::string name(GetSkillName(6));
    const std::string text = menu.GetText(6);
    EXPECT_EQ(text.find(name), 6 - name.size());
    EXPECT_NE(text.find("大砲的命中力"), std::string::npos);
    menu.AddPick(4);
    menu.AddPick(9);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(menu.IsEnabled(i), i == 4 || i == 9 ? 0 : 1) << i;
    menu.Clear();
    EXPECT_EQ(menu.IsEnabled(4), 1);
}

class ChooseGoodSkillsTest : public test::NewGameScreenTest {};

// A no offers every skill again; cancelling or quitting leaves the caller's picks alone.
TEST_F(ChooseGoodSkillsTest, NoStartsAgainAndCancelOrQuitChangeNothing) {
    SKIP_WITHOUT_TYPEFACE();
    std::array<int, 3> out{11, 11, 11};
    std::uint32_t t = Now() + 300;
    Tap(t, Key::Enter);  // message
    for (int pick = 0; pick < 3; ++pick)
        Tap(t + 600 + 600 * pick, Key::Enter);
    Tap(t + 2600, Key::Escape);  // no
    Tap(t + 3200, Key::Enter);   // message again
    for (int pick = 0; pick < 3; ++pick)
        Tap(t + 3800 + 600 * pick, Key::Enter);
    Tap(t + 5800, Key::Enter);  // yes
    EXPECT_EQ(ChooseGoodSkills(out), 1);
    // Skill 0 was offered again after the no.
    EXPECT_EQ(out, (std::array<int, 3>{0, 1, 2}));

    out = {11, 11, 11};
    Tap(Now() + 300, Key::Enter);
    Tap(Now() + 900, Key::Enter);
    Tap(Now() + 1500, Key::Escape);  // the second pick cancelled
    EXPECT_EQ(ChooseGoodSkills(out), 0);
    test::FrameScript quitter([] { SetGameState(GameState::Quit); });
    EXPECT_EQ(ChooseGoodSkills(out), 0);
    EXPECT_EQ(out, (std::array<int, 3>{11, 11, 11}));
}

}  // namespace
}  // namespace nv7
