// The base edition's person panel and list: paging through the list wraps at both ends and an
// empty list is refused, a name over 44 bytes goes on two lines, the pages share one number,
// the rows show name and title, and the list answers a row that the caller maps to a person.
#include <gtest/gtest.h>

#include <string>

#include "base_edition/screens/person_list.h"
#include "base_edition/screens/person_panel.h"
#include "platform/input.h"
#include "screens/panel_fixture.h"
#include "support/running_frames.h"
#include "ui/text/text_area.h"

namespace nv7 {
namespace {

class BasePersonPanelTest : public test::PanelFixture {};

TEST_F(BasePersonPanelTest, PagingWrapsAtBothEndsAndAnEmptyListIsRefused) {
    const int persons[] = {40, 41, 42};
    base::CPersonInformationView panel;
    ASSERT_EQ(panel.Create(persons, 0, nullptr, 400), 1);
    const struct {
        int asked;
        int shown;
    } cases[] = {{-1, 2}, {3, 0}, {1, 1}, {1, 1}};
    for (const auto& c : cases) {
        panel.ShowListEntry(c.asked);
        EXPECT_EQ(panel.GetEntry(), c.shown) << c.asked;
    }
    panel.Release();
    base::CPersonInformationView empty;
    EXPECT_EQ(empty.Create({}, 0, nullptr, 400), 0);
    empty.ShowListEntry(-1);
    EXPECT_EQ(empty.GetEntry(), 0);
    EXPECT_EQ(base::ChoosePersonRow({}, 400), -1);
}

TEST_F(BasePersonPanelTest, ANameOver44BytesTakesTwoLines) {
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    ASSERT_TRUE(player.SetFirstName(std::string(16, 'A')));
    ASSERT_TRUE(player.SetMiddleName(std::string(16, 'B')));
    for (const int last : {8, 9}) {
        ASSERT_TRUE(player.SetLastName(std::string(static_cast<std::size_t>(last), 'C')));
        const auto lines = base::CPersonInformationView::NameLines(player);
        EXPECT_EQ(lines.size(), last == 8 ? 1U : 2U) << player.GetFullName().size();
        if (lines.size() == 2) {
            EXPECT_EQ(lines[1], std::string(9, 'C'));
        }
    }
}

TEST_F(BasePersonPanelTest, ThePageIsSharedAndDecidesThePageButtons) {
    Officer(40);
    const int persons[] = {40};
    {
        base::CPersonInformationView panel;
        ASSERT_EQ(panel.Create(persons, 0, nullptr, 400), 1);
        panel.ActivateView();
        panel.ShowPage(1);
        EXPECT_TRUE(panel.FindChild(base::CPersonInformationView::kFirstSkillId)->IsShown());
        EXPECT_TRUE(panel.FindChild(base::CPersonInformationView::kFirstEquipId)->IsShown());
        panel.Release();
    }
    base::CPersonInformationView next;
    ASSERT_EQ(next.Create(persons, 0, nullptr, 400), 1);
    next.ActivateView();
    EXPECT_EQ(base::CPersonInformationView::GetPage(), 1);
    next.ShowPage(0);
    EXPECT_FALSE(next.FindChild(base::CPersonInformationView::kFirstSkillId)->IsShown());
    next.Release();
}

// The skills' last row lies clear of the buttons at the foot: clicks on its two values (slots 3
// and 9) open nothing, while the buttons still page through the list and close the panel.
TEST_F(BasePersonPanelTest, TheLastRowOfSkillsLiesClearOfTheButtons) {
    using Panel = base::CPersonInformationView;
    using K = platform::ScriptedInputKind;
    Officer(40);
    Officer(41);
    const int persons[] = {40, 41};
    constexpr SPoint kAt{16, 24};
    test::RunningFrames frames;
    Panel panel;
    ASSERT_EQ(panel.Create(persons, 0, &kAt, 400), 1);
    panel.ActivateView();
    panel.ShowPage(1);
    const auto click = [&](std::uint32_t t, SPoint at) {
        const std::uint32_t start = test::RunningFrames::kStart + t;
        platform::ScriptInput(
            {start, K::MouseMove, platform::Key::Space, kAt.x + at.x, kAt.y + at.y, 0});
        platform::ScriptInput({start + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({start + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
    };
    // The values of slots 3 (64, 192) and 9 (184, 192), written from 4 pixels in, 2 down.
    click(300, {96, 202});
    click(700, {216, 202});
    click(1100, {416, 208});  // the close button
    EXPECT_EQ(panel.RunModal(-1), Panel::kCloseId);
    EXPECT_EQ(panel.GetEntry(), 0) << "a click on a skill value paged the list";
    EXPECT_EQ(Panel::GetPage(), 1) << "a click on a skill value turned the page";
    // "次" and "翻頁" at the foot's right.
    click(1500, {316, 208});
    click(1900, {364, 208});
    click(2300, {416, 208});
    EXPECT_EQ(panel.RunModal(-1), Panel::kCloseId);
    EXPECT_EQ(panel.GetEntry(), 1);
    EXPECT_EQ(Panel::GetPage(), 0);
    panel.Release();
}

}  // namespace
}  // namespace nv7
