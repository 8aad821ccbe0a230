// The deck posting screen on the demo folder: holding, seating, swapping and dropping officers,
// the candidates pop-up, the story's refusals, formations registered, rats by ship size,
// complaints once a day, the figures' poses, and the crew's pose at a boarding.
#include <gtest/gtest.h>

#include <vector>

#include "core/message_store.h"
#include "core/random.h"
#include "game/events/event.h"
#include "game/management_screens.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "screens/cabin_best_person_view.h"
#include "screens/deck_chara_anime.h"
#include "screens/deck_personnel_view.h"
#include "screens/deck_posting_rules.h"
#include "screens/panel_fixture.h"
#include "screens/posted_remark.h"
#include "ui/shell/app_activation.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

// The person list answers from a script and records what was shown.
class DeckPostingScreens final : public ManagementScreens {
public:
    int ChoosePerson(std::span<const int> persons, int /*sortKey*/, bool /*allowEquip*/,
                     std::uint32_t /*layer*/) override {
        offered.assign(persons.begin(), persons.end());
        return chosen;
    }
    void ShowPersonList(std::span<const int> persons, std::uint32_t /*layer*/) override {
        listed.assign(persons.begin(), persons.end());
    }
    void ShowPersonInformation(std::span<const int> persons, int start,
                               std::uint32_t /*layer*/) override {
        shown.push_back(persons[static_cast<std::size_t>(start)]);
    }
    void ShowPersonEquipment(int person, std::uint32_t /*layer*/) override {
        equipped.push_back(person);
    }
    int chosen = edition::kPersonNone;
    std::vector<int> offered;
    std::vector<int> listed;
    std::vector<int> shown;
    std::vector<int> equipped;
};

class DeckPostingScreenTest : public test::PanelFixture {
protected:
    static constexpr std::uint32_t kStart = 100000;
    static constexpr int kNone = edition::kPersonNone;

    void SetUp() override {
        PanelFixture::SetUp();
        if (IsSkipped()) return;
        platform::UseFakeClock(kStart);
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
    // A click at the point `dt` ms from now, and the frames until it has been dispatched.
    static void ClickSoon(SPoint at, std::uint32_t dt = 100) {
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
    // A figure drawn on the deck: on the sprite screen and visible.
    static bool Drawn(const CCharacter* figure) {
        return figure != nullptr && figure->IsShown() && figure->IsVisible();
    }
    std::vector<PresenterCall> Messages() const {
        return presenter_.CallsOf(PresenterCall::Kind::Message);
    }

    DeckPostingScreens screens_;
    ManagementScreens* previous_ = nullptr;
};

TEST_F(DeckPostingScreenTest, HeldOfficersSwapReturnAndDrop) {
    Officer(40);
    Officer(41);
    Seat(10, 40);  // sailors' room
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.ActivateView();
    EXPECT_TRUE(view.GetFormationButton(0)->IsShown());
    // Picked up: the formation buttons go and the mode button does nothing.
    Cell(view, 10);
    EXPECT_EQ(view.GetHeldPerson(), 40);
    EXPECT_EQ(view.GetHeldSlot(), 10);
    EXPECT_FALSE(view.GetFormationButton(0)->IsShown());
    ASSERT_NE(view.GetHeldFigure(), nullptr);
    EXPECT_FALSE(Drawn(view.GetFigureOf(40)));   // only the figure in hand shows him
    EXPECT_TRUE(view.GetBox(11)->IsVisible());   // the gun battery takes him
    EXPECT_FALSE(view.GetBox(14)->IsVisible());  // the captain's cabin does not
    Press(view, CDeckPersonnelView::kModeId);
    EXPECT_TRUE(view.IsPostingMode());
    // Let go: back into his own room.
    EXPECT_EQ(view.OnCancel(), 1);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    EXPECT_EQ(Data().GetPostPerson(10), 40);
    EXPECT_EQ(view.GetHeldFigure(), nullptr);
    EXPECT_TRUE(Drawn(view.GetFigureOf(40)));
    // Moved to an empty room: nobody in hand afterwards, his figure stands in the new room.
    Cell(view, 10);
    Cell(view, 11);
    EXPECT_EQ(Data().GetPostPerson(11), 40);
    EXPECT_EQ(Data().GetPostPerson(10), kNone);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    EXPECT_TRUE(Drawn(view.GetFigureOf(40)));
    EXPECT_EQ(view.GetFigureOf(40)->GetScreenRect().top, DeckCellPoint(11).y + 8);
    EXPECT_FALSE(Drawn(view.GetFigureOf(41)));  // unposted
    // From the unposted list onto him: an exchange, and cancelling drops the displaced one.
    screens_.chosen = 41;
    Press(view, CDeckPersonnelView::kNoPostId);
    EXPECT_EQ(screens_.offered, std::vector<int>{41});
    EXPECT_EQ(view.GetHeldSlot(), CDeckPersonnelView::kNoSlot);
    Cell(view, 11);
    EXPECT_EQ(Data().GetPostPerson(11), 41);
    EXPECT_EQ(view.GetHeldPerson(), 40);
    EXPECT_EQ(view.GetHeldSlot(), 11);
    EXPECT_TRUE(Drawn(view.GetFigureOf(41)));  // seated from the unposted list: now drawn
    EXPECT_FALSE(Drawn(view.GetFigureOf(40)));
    // Seated in the empty room 10 he stands there; picked up again he swaps with 41 in room
    // 11, and 41 goes to room 10: every seated figure stands in its room.
    Cell(view, 10);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    EXPECT_TRUE(Drawn(view.GetFigureOf(40)));
    EXPECT_TRUE(Drawn(view.GetFigureOf(41)));
    Cell(view, 10);
    Cell(view, 11);
    EXPECT_EQ(Data().GetPostPerson(11), 40);
    EXPECT_EQ(view.GetHeldPerson(), 41);
    EXPECT_TRUE(Drawn(view.GetFigureOf(40)));
    EXPECT_FALSE(Drawn(view.GetFigureOf(41)));
    Cell(view, 10);
    EXPECT_EQ(Data().GetPostPerson(10), 41);
    EXPECT_TRUE(Drawn(view.GetFigureOf(41)));
    EXPECT_EQ(view.GetFigureOf(41)->GetScreenRect().top, DeckCellPoint(10).y + 8);
    EXPECT_EQ(view.GetFigureOf(40)->GetScreenRect().top, DeckCellPoint(11).y + 8);
    // 41 into room 11 leaves 40 in hand for the drop.
    Cell(view, 10);
    Cell(view, 11);
    ASSERT_EQ(view.GetHeldPerson(), 40);
    view.OnCancel();
    EXPECT_EQ(Data().FindPersonSlot(40), kNoPostSlot);
    EXPECT_EQ(Data().GetPostPerson(11), 41);
    EXPECT_TRUE(view.GetNoPostButton()->HasAttention());
    view.Detach();
}

// A room's name stands along the top of its picture, where the figure posted in it (8 pixels
// down in the cell) leaves it in sight: the hero in the captain's cabin and officers in other
// rooms change nothing of the names' rows.
TEST_F(DeckPostingScreenTest, EveryRoomsNameShowsAboveTheFigurePostedInIt) {
    const std::vector<std::pair<int, int>> seats{{14, 0}, {10, 40}, {11, 41}, {12, 42}, {0, 43}};
    for (const auto& [slot, person] : seats) {
        if (person != 0) Officer(person);
        Seat(slot, person);
    }
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.UpdateFigures();
    view.ActivateView();
    const test::Picture565 with = Frame();
    for (const auto& [slot, person] : seats) {
        ASSERT_TRUE(Drawn(view.GetFigureOf(person))) << person;
        view.GetFigureOf(person)->SetVisible(0);
    }
    const test::Picture565 without = Frame();
    for (const auto& [slot, person] : seats) {
        const SPoint cell = DeckCellPoint(slot);
        int differing = 0;
        for (int y = cell.y; y < cell.y + 16; ++y)
            for (int x = cell.x; x < cell.x + 56; ++x)
                differing += with.At(x, y) != without.At(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "the name of the room at slot " << slot;
    }
    view.Detach();
}

TEST_F(DeckPostingScreenTest, RefusalsNeverChangeTheSlots) {
    Officer(15);
    CPerson& weak = Officer(41);
    for (int a = 0; a < 6; ++a)
        weak.SetAttribute(a, 0);
    Seat(10, 15);
    Data().SetPostPerson(12, 41);  // the galley, seated past the seat check
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.ActivateView();
    Cell(view, 10);
    const std::vector<int> before = [] {
        std::vector<int> posts;
        for (int s = 0; s < kPostSlotCount; ++s)
            posts.push_back(Data().GetPostPerson(s));
        return posts;
    }();
    Cell(view, 17);  // the chapel: person 15 says no
    Cell(view, 14);  // the captain's cabin: the player's alone
    ASSERT_EQ(view.OnCancel(), 1);
    Cell(view, 12);  // the weak one in hand: no skill for the mast
    Cell(view, 0);
    for (int s = 0; s < kPostSlotCount; ++s)
        EXPECT_EQ(Data().GetPostPerson(s), before[static_cast<std::size_t>(s)]) << s;
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_FALSE(talks.empty());
    EXPECT_EQ(talks[0].speaker, 15);
    EXPECT_EQ(talks[0].id, 1717);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages()[0].text, "艦長室只能配置%s。");
    const auto ids = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(ids[0].id, 94);
    view.Detach();
}

TEST_F(DeckPostingScreenTest, AnEmptyRoomOpensTheCandidatesPopUp) {
    for (const int n : {40, 41, 42})
        Officer(n);
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.ActivateView();
    std::vector<int> candidates;
    ListPostCandidates(candidates, 7);
    ASSERT_GE(candidates.size(), 3U);
    // Closed: the room stays empty and nobody is held.
    const int width = CCabinBestPersonView::WidthFor(static_cast<int>(candidates.size()));
    const int left = (640 - width) / 2;
    ClickSoon({left + width - 32, 80}, 300);
    Cell(view, 10);
    EXPECT_EQ(Data().GetPostPerson(10), kNone);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    // The second candidate chosen: seated at once.
    ClickSoon({left + 88 + 32, 28}, 300);
    Cell(view, 10);
    EXPECT_EQ(Data().GetPostPerson(10), candidates[1]);
    EXPECT_EQ(view.GetHeldPerson(), kNone);
    view.Detach();
}

TEST_F(DeckPostingScreenTest, PopUpWidthAndKindsWithoutSkill) {
    EXPECT_EQ(CCabinBestPersonView::WidthFor(1), 240);
    EXPECT_EQ(CCabinBestPersonView::WidthFor(5), 240);
    EXPECT_EQ(CCabinBestPersonView::WidthFor(8), 336);
    EXPECT_EQ(CCabinBestPersonView::Run(9, false, 401), kNone);  // the stores use no skill
    for (int n = 40; n < 50; ++n)
        Officer(n);
    CCabinBestPersonView many;
    ASSERT_EQ(many.Create(7, true, 401), 1);
    EXPECT_EQ(many.GetShownCount(), 8);
    EXPECT_EQ(many.CSurface::GetWidth(), 336);
    EXPECT_EQ(many.GetFigures().GetSlot(0)->GetAction(), 16);  // frightened by the rat
    many.Release();
    CCabinBestPersonView captain;
    ASSERT_EQ(captain.Create(5, false, 401), 1);
    EXPECT_EQ(captain.GetCandidates(), std::vector<int>{0});
    EXPECT_EQ(captain.CSurface::GetWidth(), 240);
    captain.Release();
}

TEST_F(DeckPostingScreenTest, TheScreenShowsRoomsFiguresAndThePopUp) {
    Officer(21);
    Seat(10, 21);
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.UpdateFigures();
    view.ActivateView();
    CCharacter* figure = view.GetFigureOf(21);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->IsShown());
    EXPECT_EQ(figure->GetAction(), 7);  // the sailors' room pose
    EXPECT_EQ(figure->GetScreenRect().top, DeckCellPoint(10).y + 8);
    CCabinBestPersonView popUp;
    ASSERT_EQ(popUp.Create(8, false, 401), 1);
    popUp.ActivateView();
    const test::Picture565 shot = Frame();
    // The pop-up's dark list background at the top; the hull and a room below it.
    const int left = (640 - popUp.CSurface::GetWidth()) / 2;
    EXPECT_EQ(shot.At(left + 4, 4), shot.At(left + popUp.CSurface::GetWidth() - 4, 90));
    EXPECT_NE(shot.At(DeckCellPoint(12).x + 28, DeckCellPoint(12).y + 50), shot.At(left + 4, 4));
    // The candidates' figures stand along its top, named (the pop-up hides the title).
    EXPECT_GT(Count(shot, {left + 59, 1, left + 59 + 32 + 56, 49}, kWhite), 10);
    popUp.Release();
    view.Detach();
}

TEST_F(DeckPostingScreenTest, PosesFollowConditionMoodAndRats) {
    for (const int n : {21, 22, 23})
        Officer(n);
    Seat(10, 21);
    Seat(11, 22);
    Seat(0, 23);
    Person(21).SetCondition(4);
    Person(22).SetMood(5);
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.UpdateFigures();
    EXPECT_EQ(view.GetFigureOf(21)->GetAction(), 17);
    EXPECT_EQ(view.GetFigureOf(22)->GetAction(), 16);
    EXPECT_EQ(view.GetFigureOf(23)->GetAction(), 1);  // the mast
    EXPECT_EQ(ActionForCabinKind(18), 14);
    EXPECT_EQ(ActionForCabinKind(10), 0);
    view.Detach();
}

TEST_F(DeckPostingScreenTest, RatsByShipSizeOnlyWhereRoomsAre) {
    // Size classes of the types the fixture's world knows.
    std::array<int, 3> typeOfSize{-1, -1, -1};
    for (int type = 0; type < 20; ++type) {
        CShip probe;
        probe.BuildFromType(type, kHomeTown);
        const int size = probe.GetSizeClass();
        if (size >= 0 && size < 3 && typeOfSize[static_cast<std::size_t>(size)] < 0)
            typeOfSize[static_cast<std::size_t>(size)] = type;
    }
    CShip& ship = GetShipTable().GetShip(0);
    for (int size = 0; size < 3; ++size) {
        ASSERT_GE(typeOfSize[static_cast<std::size_t>(size)], 0) << size;
        ship.BuildFromType(typeOfSize[static_cast<std::size_t>(size)], kHomeTown);
        for (int p = 0; p < kPostSlotCount; ++p)
            ship.SetCabinKind(p, kLayout[static_cast<std::size_t>(p)]);
        // Positions 25-30 hold no room: a large ship's third rat has nowhere to go.
        const std::vector<int> rats = PlaceDeckRats(ship);
        EXPECT_EQ(static_cast<int>(rats.size()), std::min(size + 1, 2)) << size;
        for (std::size_t i = 0; i < rats.size(); ++i) {
            EXPECT_NE(ship.GetCabinKind(rats[i]), kNoCabinKind);
            EXPECT_GE(rats[i], i == 0 ? 4 : 18);
            EXPECT_LE(rats[i], i == 0 ? 16 : 23);
        }
    }
    // No room at all in the first range: that rat stays away, and nothing hangs.
    for (int p = 4; p <= 16; ++p)
        ship.SetCabinKind(p, kNoCabinKind);
    const std::vector<int> rats = PlaceDeckRats(ship);
    for (const int r : rats)
        EXPECT_GE(r, 18);
    // On the screen: rats stand in rooms during the event and frighten who sits there.
    for (int p = 0; p < kPostSlotCount; ++p)
        ship.SetCabinKind(p, kLayout[static_cast<std::size_t>(p)]);
    ASSERT_TRUE(Data().StartSeaEvent(kSeaEventRats));
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    ASSERT_GE(view.GetRatCount(), 1);
    const int rat = view.GetRatPosition(0);
    EXPECT_TRUE(view.HasRat(rat));
    Officer(40);
    Data().SetPostPerson(rat, 40);
    // The rat's squeak, not the remark of the officer it frightens.
    const std::string squeak = GetMessageText(1706);
    ASSERT_FALSE(squeak.empty());
    EXPECT_EQ(view.CellRemark(rat, 40), squeak);
    view.Detach();
    Data().EndSeaEvent();
}

TEST_F(DeckPostingScreenTest, ComplaintsComeOnceAfterTwentyDays) {
    const std::array<int, 8> complainers{18, 17, 25, 14, 23, 9, 34, 37};
    const std::array<int, 8> rooms{0, 1, 2, 3, 4, 10, 11, 13};
    for (std::size_t i = 0; i < complainers.size(); ++i) {
        Officer(complainers[i]);
        ASSERT_TRUE(Data().SetPostPerson(rooms[i], complainers[i]));
    }
    GetWorld().SetTickCount(1000);
    Data().SetDepartureTickNow();
    Data().SetPostingReviewTickNow();
    GetWorld().SetTickCount(1000 + 960);
    int shows = 0;
    for (int seed = 0; seed < 20 && shows == 0; ++seed) {
        SetRandomState(static_cast<std::uint32_t>(seed));
        Data().SetPostingReviewTickNow();
        GetWorld().SetTickCount(GetWorld().GetTickCount() + 960);
        CDeckPersonnelView view;
        ASSERT_EQ(view.Create(1), 1);
        view.ActivateView();
        view.ReviewPostings();
        if (!view.GetComplainers().empty()) {
            ++shows;
            EXPECT_EQ(view.GetTalkMode(), kTalkAfterComplaints);
            for (const int p : view.GetComplainers())
                EXPECT_EQ(view.GetFigureOf(p)->GetAction(), 12) << p;
            const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
            ASSERT_GE(talks.size(), 2U);
            EXPECT_EQ(talks[talks.size() - 2].id, 2114);
            EXPECT_EQ(talks.back().id, 2121);
        }
        view.Detach();
    }
    ASSERT_EQ(shows, 1);
    // The same day again: the first opening set the review tick.
    CDeckPersonnelView again;
    ASSERT_EQ(again.Create(1), 1);
    again.ReviewPostings();
    EXPECT_TRUE(again.GetComplainers().empty());
    EXPECT_EQ(again.GetTalkMode(), kTalkNormal);
    again.Detach();
}

TEST_F(DeckPostingScreenTest, FormationsRegisterApplyAndAutoPost) {
    Officer(40);
    CDeckPersonnelView view;
    ASSERT_EQ(view.Create(1), 1);
    view.ActivateView();
    EXPECT_FALSE(view.GetFormationButton(3)->IsShown());
    // "戰鬥" without a saved formation posts automatically.
    Press(view, CDeckPersonnelView::kFirstFormationId + 1);
    EXPECT_NE(Data().FindPersonSlot(40), kNoPostSlot);
    presenter_.answers = {3};
    Press(view, CDeckPersonnelView::kRegisterId);
    EXPECT_TRUE(view.GetFormationButton(3)->IsShown());
    for (int s = 0; s < kPostSlotCount; ++s)
        Data().ClearPost(s);
    presenter_.answers = {3, 1};
    Press(view, CDeckPersonnelView::kRegisterId);
    Press(view, CDeckPersonnelView::kRegisterId);
    EXPECT_FALSE(view.GetFormationButton(3)->IsShown());
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[0].text, "向%s登錄了。");
    EXPECT_EQ(messages[1].text, "解除了%s的登錄。");
    EXPECT_EQ(messages[2].text, "誰也沒有配置，\n所以無法登錄。");
    // The list and the person screen belong to the information mode.
    Press(view, CDeckPersonnelView::kModeId);
    EXPECT_FALSE(view.IsPostingMode());
    Seat(10, 40);
    Press(view, CDeckPersonnelView::kListId);
    EXPECT_FALSE(screens_.listed.empty());
    Cell(view, 10);
    EXPECT_EQ(screens_.equipped, std::vector<int>{40});  // the equipment command offered
    EXPECT_TRUE(screens_.shown.empty());
    view.Detach();
}

TEST_F(DeckPostingScreenTest, TheCrewStandsInPoseAtABoarding) {
    Officer(40);
    Officer(21);
    Seat(10, 21);
    CDeckCharaAnime anime;
    ASSERT_EQ(anime.Create(), 1);
    anime.BlendIn();
    anime.PlaceFigures(CDeckCharaAnime::kCheerAction);
    CCharacterManager& figures = anime.GetFigures();
    int shown = 0;
    for (int i = 0; i < figures.GetCount(); ++i) {
        CCharacter* figure = figures.GetSlot(i);
        if (figure == nullptr || !figure->IsShown()) continue;
        ++shown;
        EXPECT_EQ(figure->GetAction(), CDeckCharaAnime::kCheerAction);
    }
    EXPECT_EQ(shown, 2);  // the player and the posted officer; 40 holds no post
    // Stores and cargo holds are drawn but inert.
    EXPECT_FALSE(anime.GetShipView()->GetCabinButton(20)->IsShown());
    const test::Picture565 shot = Frame();
    const SPoint room = DeckCellPoint(10);
    EXPECT_NE(shot.At(room.x + 28, room.y + 30), shot.At(room.x + 28, room.y + 2));
    anime.Release();
    // The whole run ends by itself and leaves nothing behind.
    RunDeckCharaAnime();
    EXPECT_EQ(ViewManager().HeadChild(), nullptr);
}

}  // namespace
}  // namespace nv7
