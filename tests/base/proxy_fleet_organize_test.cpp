// The local fleet windows on the demo folder's pictures: the organising window's columns, its
// dock list of four row grounds that scrolls, and the moves its buttons make (neither flagship
// leaves, neither fleet takes a sixth ship, a local ship for a full hero's fleet goes to the dock,
// a local ship taken by the hero moves alone with its new captain); the local fleet panel's
// picture; and both windows leave the view tree as they found it.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "base_edition/dock/dock_visit.h"
#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/dock/proxy_fleet_organize.h"
#include "base_edition/dock/proxy_fleet_panel.h"
#include "platform/window_backend.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "ui/views/scroll_bar.h"
#include "world/game_context.h"
#include "world/person/person_element.h"

namespace nv7 {
namespace {

using Window = base::COrganizeProxyFleetView;

// Answers the captain's choice with the row of a named person; none cancels.
class OrganizeCaptainChoice final : public base::DockQuestions {
public:
    OrganizeCaptainChoice() { base::BindDockQuestions(this); }
    ~OrganizeCaptainChoice() override { base::BindDockQuestions(nullptr); }
    int ChoosePersonRow(std::span<int> persons) override {
        lists.emplace_back(persons.begin(), persons.end());
        for (std::size_t row = 0; row < persons.size(); ++row)
            if (persons[row] == wanted) return static_cast<int>(row);
        return -1;
    }
    int ChooseCaptainSlot() override { return base::kNoFleetSlot; }
    void RunFleetOrderMenu(int, bool) override {}
    void RunShipArrangement() override {}
    void RunChangeLine() override {}
    void RunOrganizeWindow(int) override {}
    void ShowLocalFleetPanel(int) override {}

    int wanted = edition::kPersonNone;
    std::vector<std::vector<int>> lists;
};

class BaseOrganizeLocalFleetTest : public test::PanelFixture {
protected:
    static constexpr int kLocal = kFirstProxyFleet;

    void SetUp() override {
        test::PanelFixture::SetUp();
        upCalls_.currentTown = kHomeTown;
        GetShipTable().GetShip(0).SetDockTown(kNoTown);
    }

    // A ship of the hero's fleet, which lies in no dock.
    static CShip& Escort(int place, int ship, int captain) {
        CShip& s = AddShip(place, ship, captain);
        s.SetDockTown(kNoTown);
        return s;
    }

    // The local fleet under the commander in the home town, with new ships in its first places.
    static CFleet& Local(int commander, std::initializer_list<int> ships) {
        Officer(commander);
        CFleet& fleet = GetFleetTable().GetFleet(kLocal);
        EXPECT_EQ(fleet.Form(commander, kHomeTown), 1);
        int place = 0;
        for (const int ship : ships)
            ShipIn(fleet, place++, ship);
        return fleet;
    }
    static void Docked(std::initializer_list<int> ships) {
        for (const int ship : ships)
            GetShipTable().GetShip(ship).BuildFromType(3, kHomeTown);
    }
    static std::array<int, kFleetShipPlaces> Slots(const CFleet& fleet) {
        std::array<int, kFleetShipPlaces> ships{};
        for (int s = 0; s < kFleetShipPlaces; ++s)
            ships[static_cast<std::size_t>(s)] = fleet.GetShipIndex(s);
        return ships;
    }
    std::vector<int> Lines() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.calls)
            if (call.id >= 0) ids.push_back(call.id);
        return ids;
    }
    static int CountChildren(CView& view) {
        int n = 0;
        for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
            ++n;
        return n;
    }
};

TEST_F(BaseOrganizeLocalFleetTest, TheWindowShowsThreeColumnsAndFourDockRows) {
    Local(41, {30, 31});
    Escort(1, 20, edition::kPersonNone);
    Docked({40, 41, 42, 43, 44, 45});
    const int rootChildren = CountChildren(ViewManager());
    {
        Window window;
        ASSERT_EQ(window.Create(kLocal, 401), 1);
        window.ActivateView();
        EXPECT_EQ(window.GetProxyCount(), 2);
        EXPECT_EQ(window.GetHeroCount(), 2);
        EXPECT_EQ(window.GetDockCount(), 6);
        ASSERT_NE(window.GetDockList(), nullptr);
        EXPECT_EQ(window.GetDockList()->GetVisibleRows(), 4) << "six ships, four rows, a scroll";
        EXPECT_EQ(ShownIds(window), (std::set<int>{0, 2, 3, 7, 8, 12}));
        const test::Picture565 shot = Frame();
        const auto at = [](int x, int y, int w, int h) {
            return SRect{Window::kRect.left + x, Window::kRect.top + y, Window::kRect.left + x + w,
                         Window::kRect.top + y + h};
        };
        // The three titles and the ship names of both columns, in white.
        EXPECT_GT(Count(shot, at(24, 18, 100, 12), kWhite), 10);
        EXPECT_GT(Count(shot, at(216, 18, 100, 12), kWhite), 10);
        EXPECT_GT(Count(shot, at(468, 18, 24, 12), kWhite), 10);
        for (const int x : {33, 224})
            for (int k = 0; k < 3; ++k) {
                const int names = Count(shot, at(x, 98 + 80 * k, 120, 12), kWhite);
                if (k < 2)
                    EXPECT_GT(names, 5) << x << " " << k;
                else
                    EXPECT_EQ(names, 0) << x << " " << k;
            }
        EXPECT_TRUE(test::MatchesGolden(
            "base_organize_local_fleet",
            test::CropPicture(shot, {Window::kRect.left, Window::kRect.top, Window::kRect.right,
                                     Window::kRect.bottom})));
        window.Release();
        EXPECT_EQ(window.GetDockList(), nullptr);
        EXPECT_EQ(CountChildren(ViewManager()), rootChildren);
    }
    EXPECT_EQ(CountChildren(ViewManager()), rootChildren);
    Window none;
    EXPECT_EQ(none.Create(edition::kFleetNone, 401), 0);
    EXPECT_EQ(none.Create(kLocal + 1, 401), 0) << "a local fleet out of use";
    EXPECT_EQ(CountChildren(ViewManager()), rootChildren);
}

TEST_F(BaseOrganizeLocalFleetTest, FlagshipsNeverLeaveAndFullFleetsTakeNoMore) {
    CFleet& local = Local(41, {30, 31, 32, 33, 34});
    Escort(1, 20, edition::kPersonNone);
    Docked({40});
    Window window;
    ASSERT_EQ(window.Create(kLocal, 401), 1);
    window.ActivateView();
    const auto local0 = Slots(local);
    const auto hero0 = Slots(Fleet());
    presenter_.calls.clear();
    window.MoveHeroShipToProxy(0);
    window.MoveProxyShipOut(0);
    window.MoveHeroShipToProxy(1);  // the local fleet is full
    ASSERT_NE(window.GetDockList(), nullptr);
    window.GetDockList()->SelectRow(0);
    window.OnChildCommand(window.GetDockList(), Window::kDockListId, NoTrigger());
    EXPECT_EQ(Lines(), (std::vector<int>{181, 181, 156, 156}));
    window.RedrawIfNeeded();
    EXPECT_EQ(Slots(local), local0);
    EXPECT_EQ(Slots(Fleet()), hero0);
    EXPECT_EQ(GetShipTable().GetShip(40).GetDockTown(), kHomeTown);
    window.Release();
}

TEST_F(BaseOrganizeLocalFleetTest, ALocalShipForAFullHeroFleetGoesToTheDock) {
    CFleet& local = Local(41, {30, 31, 32});
    for (int place = 1; place < kFleetShipPlaces; ++place)
        Escort(place, 19 + place, edition::kPersonNone);
    Window window;
    ASSERT_EQ(window.Create(kLocal, 401), 1);
    window.ActivateView();
    presenter_.calls.clear();
    window.MoveProxyShipOut(1);
    EXPECT_EQ(Lines(), std::vector<int>{169});
    EXPECT_EQ(Slots(local), (std::array<int, 5>{30, 32, kNoShip, kNoShip, kNoShip}));
    EXPECT_EQ(GetShipTable().GetShip(31).GetDockTown(), kHomeTown);
    window.RedrawIfNeeded();
    EXPECT_EQ(window.GetProxyCount(), 2);
    EXPECT_EQ(window.GetDockCount(), 1);
    window.Release();
}

TEST_F(BaseOrganizeLocalFleetTest, ShipsMoveOneAtATimeWithTheirCaptains) {
    CFleet& local = Local(41, {30, 31, 32});
    CShip& escort = Escort(1, 20, 43);
    Officer(43);
    Officer(44);
    Seat(4, 44);
    OrganizeCaptainChoice choice;
    choice.wanted = 44;
    Window window;
    ASSERT_EQ(window.Create(kLocal, 401), 1);
    window.ActivateView();

    // The middle local ship goes to the hero under person 44, who leaves his seat.
    presenter_.calls.clear();
    presenter_.answers = {0};  // "主角艦隊"
    window.MoveProxyShipOut(1);
    EXPECT_EQ(Slots(local), (std::array<int, 5>{30, 32, kNoShip, kNoShip, kNoShip}));
    EXPECT_EQ(Slots(Fleet()), (std::array<int, 5>{0, 20, 31, kNoShip, kNoShip}));
    EXPECT_EQ(GetShipTable().GetShip(31).GetStoredCaptain(), 44);
    EXPECT_EQ(Data().FindPersonSlot(44), kNoPostSlot);
    ASSERT_FALSE(choice.lists.empty());
    for (const int person : choice.lists.back())
        EXPECT_NE(person, 43) << "a captain is not asked to captain another ship";
    window.RedrawIfNeeded();

    // The hero's escort goes over; its captain stays with the hero and says so.
    presenter_.calls.clear();
    window.MoveHeroShipToProxy(1);
    EXPECT_EQ(Lines(), std::vector<int>{163});
    EXPECT_EQ(escort.GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(Slots(local), (std::array<int, 5>{30, 32, 20, kNoShip, kNoShip}));
    EXPECT_EQ(Slots(Fleet()), (std::array<int, 5>{0, 31, kNoShip, kNoShip, kNoShip}));
    window.RedrawIfNeeded();

    // "船塢" sends the local ship to the dock; a cancelled menu changes nothing.
    presenter_.answers = {1, -1};
    window.MoveProxyShipOut(1);
    window.MoveProxyShipOut(1);
    EXPECT_EQ(Slots(local), (std::array<int, 5>{30, 20, kNoShip, kNoShip, kNoShip}));
    EXPECT_EQ(GetShipTable().GetShip(32).GetDockTown(), kHomeTown);

    // Closing asks first.
    window.EndModal(-1);
    presenter_.answers = {0, 1};
    window.OnChildCommand(nullptr, Window::kCloseId, NoTrigger());
    EXPECT_EQ(window.GetModalResult(), -1);
    window.OnChildCommand(nullptr, Window::kCloseId, NoTrigger());
    EXPECT_EQ(window.GetModalResult(), Window::kCloseId);
    window.Release();
}

// Counts the frames' event pumps and leaves play at the sixth, as a player quitting would.
constexpr int kOrganizeIdlePumps = 6;
int g_organizePumps = 0;
void QuitAtTheSixthPump() {
    if (++g_organizePumps == kOrganizeIdlePumps) GetGameContext().SetGameState(GameState::Quit);
}

// The window runs frame after frame until it is closed: frames in which the player does
// nothing (no pointer or key to dispatch) keep it open, and only leaving play ends it unasked.
TEST_F(BaseOrganizeLocalFleetTest, TheWindowStaysOpenThroughIdleFramesUntilPlayEnds) {
    Local(41, {30});
    Docked({40});
    const int rootChildren = CountChildren(ViewManager());
    GetGameContext().SetGameState(GameState::Playing);
    g_organizePumps = 0;
    platform::detail::AddPumpTask(QuitAtTheSixthPump);
    {
        Window window;
        ASSERT_EQ(window.Create(kLocal, 401), 1);
        window.Run();
        EXPECT_EQ(GetGameContext().GetGameState(), GameState::Quit)
            << "the window ended while still in play";
        EXPECT_GE(g_organizePumps, kOrganizeIdlePumps);
        EXPECT_EQ(Lines(), std::vector<int>{168}) << "no close was asked for";
        window.Release();
    }
    platform::detail::RemovePumpTask(QuitAtTheSixthPump);
    EXPECT_EQ(CountChildren(ViewManager()), rootChildren);
}

TEST_F(BaseOrganizeLocalFleetTest, TheLocalFleetPanelShowsItsBooksAndShips) {
    CFleet& local = Local(41, {30, 31});
    local.SetOrder(kOrderTrade, kHomeTown);
    local.GetProxyFleetReport()->Add(CProxyFleetReport::kIncome, 54321);
    local.GetProxyFleetReport()->Add(CProxyFleetReport::kExpenses, 1234);
    const int rootChildren = CountChildren(ViewManager());
    base::CProxyFleetDissolutionView panel;
    ASSERT_EQ(base::RunProxyFleetDissolution(panel, kLocal, 401), 1);
    panel.ActivateView();
    const test::Picture565 shot = Frame();
    const SRect& r = base::CProxyFleetDissolutionView::kRect;
    EXPECT_TRUE(test::MatchesGolden("base_local_fleet_panel",
                                    test::CropPicture(shot, {r.left, r.top, r.right, r.bottom})));
    panel.Release();
    EXPECT_EQ(CountChildren(ViewManager()), rootChildren);
}

}  // namespace
}  // namespace nv7
