// A round of the deck posting screen as a player plays it: officers posted by hand from the
// unposted list, moved between rooms, a room filled from the candidates pop-up by a click, the
// seating registered as a formation, the crew taken off and posted automatically for battle,
// then the formation applied again. The end state is the registered seating, with nobody in two
// rooms, and a game saved there loads and saves byte-identically.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/events/event.h"
#include "game/management_screens.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "screens/cabin_best_person_view.h"
#include "screens/deck_personnel_view.h"
#include "screens/deck_posting_rules.h"
#include "screens/panel_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/save/game_image.h"

namespace nv7 {
namespace {

// The unposted list answers the person the test names.
class DeckLoopScreens final : public ManagementScreens {
public:
    int ChoosePerson(std::span<const int> persons, int, bool, std::uint32_t) override {
        offered.assign(persons.begin(), persons.end());
        return chosen;
    }
    int chosen = edition::kPersonNone;
    std::vector<int> offered;
};

class DeckPostingLoopTest : public test::PanelFixture {
protected:
    static constexpr int kNone = edition::kPersonNone;

    void SetUp() override {
        PanelFixture::SetUp();
        if (IsSkipped()) return;
        platform::UseFakeClock(100000);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
        previous_ = BindManagementScreens(&screens_);
        TheEvent().GetFlagSet().Set(2, false);
    }
    void TearDown() override {
        BindManagementScreens(previous_);
        ViewManager().Reset();
        InputManager().Release();
        platform::ResetHeadlessInput();
        PanelFixture::TearDown();
    }
    static void ClickSoon(SPoint at, std::uint32_t dt) {
        using K = platform::ScriptedInputKind;
        const std::uint32_t t = platform::TickCount() + dt;
        platform::ScriptInput({t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        platform::ScriptInput({t + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({t + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
    }
    static void Cell(CDeckPersonnelView& view, int position) {
        view.OnChildCommand(nullptr, kFirstCabinButtonId + position, {});
    }
    static void Press(CDeckPersonnelView& view, int id) { view.OnChildCommand(nullptr, id, {}); }
    static std::array<int, kPostSlotCount> Posts() {
        std::array<int, kPostSlotCount> posts{};
        for (int s = 0; s < kPostSlotCount; ++s)
            posts[static_cast<std::size_t>(s)] = Data().GetPostPerson(s);
        return posts;
    }
    // Nobody sits in two rooms.
    static void ExpectNobodyTwice(const char* when) {
        const std::array<int, kPostSlotCount> posts = Posts();
        for (int s = 0; s < kPostSlotCount; ++s) {
            const int p = posts[static_cast<std::size_t>(s)];
            if (p == kNone) continue;
            EXPECT_EQ(std::count(posts.begin(), posts.end(), p), 1) << p << " " << when;
            EXPECT_EQ(Data().FindPersonSlot(p), s) << when;
        }
    }

    DeckLoopScreens screens_;
    ManagementScreens* previous_ = nullptr;
};

TEST_F(DeckPostingLoopTest, ARoundOfPostingsEndsInTheRegisteredSeatingAndSavesByteIdentically) {
    for (int n = 40; n < 45; ++n)
        Officer(n);
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.ActivateView();

    // By hand: 40 from the unposted list into the sailors' room, then on to the next room.
    screens_.chosen = 40;
    Press(view, CDeckPersonnelView::kNoPostId);
    ASSERT_EQ(view.GetHeldPerson(), 40);
    Cell(view, 10);
    EXPECT_EQ(Data().GetPostPerson(10), 40);
    Cell(view, 10);
    Cell(view, 11);
    EXPECT_EQ(Data().GetPostPerson(11), 40);
    EXPECT_EQ(Data().GetPostPerson(10), kNone);
    ExpectNobodyTwice("the moves by hand");

    // By the candidates: the empty room opens the pop-up and a click takes the first entry
    // that holds no room yet.
    std::vector<int> candidates;
    ListPostCandidates(candidates, kLayout[10]);
    const auto free = std::find_if(candidates.begin(), candidates.end(),
                                   [](int p) { return Data().FindPersonSlot(p) == kNoPostSlot; });
    ASSERT_NE(free, candidates.end());
    const int entry = static_cast<int>(free - candidates.begin());
    const int chosen = *free;
    const int width = CCabinBestPersonView::WidthFor(static_cast<int>(candidates.size()));
    ClickSoon({(640 - width) / 2 + 76 + 32 * entry + 12, 28}, 300);
    Cell(view, 10);
    EXPECT_EQ(Data().GetPostPerson(10), chosen);
    EXPECT_EQ(Data().GetPostPerson(11), 40);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    ExpectNobodyTwice("the candidate");

    // Registered as the trade formation.
    const std::array<int, kPostSlotCount> registered = Posts();
    presenter_.answers = {0};
    Press(view, CDeckPersonnelView::kRegisterId);
    ASSERT_TRUE(Data().HasFormation(0));

    // 40 dropped by hand; then "戰鬥", not registered, posts everyone automatically.
    ASSERT_EQ(Data().GetPostPerson(11), 40) << "an empty room would open the pop-up";
    Cell(view, 11);
    Press(view, CDeckPersonnelView::kNoPostId);
    EXPECT_EQ(Data().FindPersonSlot(40), kNoPostSlot);
    Press(view, CDeckPersonnelView::kFirstFormationId + 1);
    EXPECT_FALSE(Data().HasFormation(1)) << "posting automatically registers nothing";
    for (int n = 40; n < 45; ++n)
        EXPECT_NE(Data().FindPersonSlot(n), kNoPostSlot) << n;
    ExpectNobodyTwice("the battle posting");
    EXPECT_NE(Posts(), registered);

    // The trade formation brings the registered seating back.
    Press(view, CDeckPersonnelView::kFirstFormationId + 0);
    EXPECT_EQ(Posts(), registered);
    EXPECT_EQ(Data().GetPostPerson(kPlayerPostSlot), 0);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    Press(view, CDeckPersonnelView::kCloseId);
    view.Detach();

    const std::vector<std::uint8_t> saved = test::SaveGameImage();
    ASSERT_TRUE(test::LoadGameImage(saved));
    EXPECT_EQ(test::SaveGameImage(), saved);
    EXPECT_EQ(Posts(), registered);
    EXPECT_TRUE(Data().HasFormation(0));
    EXPECT_FALSE(Data().HasFormation(1));
    EXPECT_EQ(Data().GetFormationEntry(0, 11).person, 40);
    EXPECT_EQ(Data().GetFormationEntry(0, 10).person, chosen);
}

}  // namespace
}  // namespace nv7
