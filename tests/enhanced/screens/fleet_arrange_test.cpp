// The dock's arrangement screens on the ship arrangement view: the two columns' moves (a short
// list, a list scrolled to its end, gaps filled first, a full fleet, a full list, the focus
// following the ship that scrolls in), and the books of the fleet change, the formation and the
// proxy fleet: every ship in the hero's fleet or the town's dock at every step, sailors and
// captains as they should be, the world written only when it should be, and a save after the
// changes that loads and saves the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/management_screens.h"
#include "screens/fleet_arrange_views.h"
#include "screens/screen_world_fixture.h"
#include "world/game_context.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7 {
namespace {

constexpr int kNone = edition::kShipNone;

// The sailor screen as a player who puts 99 sailors on every ship of the fleet.
class FleetArrangeCrewScreens final : public ManagementScreens {
public:
    // Runs on the hero's fleet in the world, not on the view's model, so the ships that end up
    // with 99 sailors show which fleet the view had written before it opened this screen. Empty
    // places find no ship and are skipped.
    int RunCrewView(int, std::uint32_t) override {
        ++runs;
        if (const CFleet* fleet = GetHeroFleet())
            for (int k = 0; k < kFleetShipPlaces; ++k)
                if (CShip* ship = GetShipTable().FindShip(fleet->GetShipIndex(k)))
                    ship->SetSailors(99);
        return 1;
    }
    int runs = 0;
};

// The arrangement view with nothing to confirm, its model opened up.
class FleetArrangeProbe final : public CShipArrangeView {
public:
    // Ends the modal run with the confirmed result and writes nothing, so tests on the probe look
    // at the columns alone.
    void Apply() override { EndModal(1); }
    // Loads the view's model the way an opening screen would: button, fleetShips_ and fleetCount_
    // must agree for each place. The ships go in from slot 0 without gaps. The count is added to,
    // not reset, so call this once per view and with at most kSlots ships.
    void Fill(std::span<const int> fleet, int town) {
        for (std::size_t k = 0; k < fleet.size(); ++k) {
            SlotButton(static_cast<int>(k))->SetShip(fleet[k]);
            fleetShips_[k] = fleet[k];
            ++fleetCount_;
        }
        FillDock(town);
        UpdateScrollButtons();
    }
    // Changes the count alone and leaves the rows as they are, which makes the list look full
    // without docking kDockCapacity ships.
    void SetDockCount(int n) { dockCount_ = n; }
};

class FleetArrangeTest : public test::ScreenWorldTest {
protected:
    // Puts the hero's fleet in the home town, where the screens look for docked ships. Ship 0, the
    // flagship, must carry no dock town, or ExpectBooks would find it in the fleet and in the dock
    // at once.
    FleetArrangeTest() {
        Fleet().SetTownByte(kHomeTown);
        GetShipTable().GetShip(0).SetDockTown(edition::kTownNone);
        GetShipTable().GetShip(0).SetCaptain(Player());
    }
    static int Player() { return GetGameContext().CurrentHero(); }
    // Ships first..first + n - 1 lying in the home town's dock, each with its number as sailors.
    static void Dock(int first, int n) {
        // The sailors equal the ship number (ship 10 has 10), so a test can tell whose crew it
        // reads and whether a cancel brought the old figure back.
        for (int s = first; s < first + n; ++s) {
            GetShipTable().GetShip(s).BuildFromType(8, kHomeTown);
            GetShipTable().GetShip(s).SetSailors(s);
        }
    }
    // Ship s built into the hero's fleet at the place.
    static void Join(int place, int s) {
        GetShipTable().GetShip(s).BuildFromType(8, kHomeTown);
        // A failed ASSERT returns from this helper only; the calling test goes on with the ship
        // missing from the fleet.
        ASSERT_EQ(Fleet().AddShip(s, place), 1);
    }
    // Empty places stay in the result as kNone, so a comparison covers the order and the gaps as
    // well as the ships.
    static std::vector<int> FleetShips() {
        std::vector<int> ships;
        for (int k = 0; k < kFleetShipPlaces; ++k)
            ships.push_back(Fleet().GetShipIndex(k));
        return ships;
    }
    // Every ship in use lies in the fleet or in the home dock, never both.
    static void ExpectBooks() {
        for (int s = 0; s < kSavedShipCount; ++s) {
            const CShip& ship = GetShipTable().GetShip(s);
            if (!ship.IsShipPresent()) continue;
            bool inFleet = false;
            for (int k = 0; k < kFleetShipPlaces; ++k)
                inFleet = inFleet || Fleet().GetShipIndex(k) == s;
            // The two flags must differ, which is an exclusive or: a ship in both places gives
            // true and true, a ship in neither gives false and false, and both cases fail. Ship
            // numbers not in use were skipped above.
            EXPECT_NE(inFleet, ship.GetDockTown() == kHomeTown) << "ship " << s;
        }
    }
    // Sends the command a click on the ship would send. The id comes from the button's own index,
    // not from its slot or row, so callers look the button up by place again for each press, after
    // the last move has settled.
    static void Press(CShipArrangeView& view, CShipMoveButton* button) {
        ASSERT_NE(button, nullptr);
        view.OnChildCommand(nullptr, CShipArrangeView::kFirstShipId + button->GetIndex(),
                            STriggerState{});
    }
    // The ships in the five visible rows from the scroll position down, with kNone for an empty
    // row. Ships scrolled out of sight are not in it.
    static std::vector<int> Rows(const CShipArrangeView& view) {
        std::vector<int> rows;
        for (int r = 0; r < CShipArrangeView::kRows; ++r)
            rows.push_back(view.RowButton(r)->GetShip());
        return rows;
    }
    static std::vector<int> Slots(const CShipArrangeView& view) {
        std::vector<int> slots;
        for (int k = 0; k < CShipArrangeView::kSlots; ++k)
            slots.push_back(view.SlotButton(k)->GetShip());
        return slots;
    }
    // A child that does not exist counts as hidden, the same as one that is there but not shown.
    static bool Shown(CShipArrangeView& view, int id) {
        CView* child = view.FindChild(id);
        return child != nullptr && child->IsShown();
    }
};

// --- The arrangement view ------------------------------------------------------------------

TEST_F(FleetArrangeTest, AShortListKeepsItsArrowsHiddenAndTakingLeavesTheLastRowEmpty) {
    // Three ships fit into five rows, so there is nothing to scroll to. Taking ship 11 from the
    // second row moves 12 up and brings the list from three ships to two.
    Dock(10, 3);
    FleetArrangeProbe view;
    ASSERT_EQ(view.Create(1), 1);
    view.Fill(std::vector<int>{0}, kHomeTown);
    view.ActivateView();
    EXPECT_FALSE(Shown(view, CShipArrangeView::kUpId));
    EXPECT_FALSE(Shown(view, CShipArrangeView::kDownId));
    Press(view, view.RowButton(1));
    EXPECT_EQ(Slots(view), (std::vector<int>{0, 11, kNone, kNone, kNone}));
    EXPECT_EQ(Rows(view), (std::vector<int>{10, 12, kNone, kNone, kNone}));
    EXPECT_EQ(view.GetDockCount(), 2);
    // Back to the list: it shows up in the first row.
    Press(view, view.SlotButton(1));
    // A returning ship goes to the top of the list, not to its number's place: 11 now stands
    // before 10.
    EXPECT_EQ(Rows(view), (std::vector<int>{11, 10, 12, kNone, kNone}));
    EXPECT_EQ(view.GetFleetShip(1), kNone);
    // Every button stands at its slot or row.
    for (int k = 0; k < 5; ++k) {
        // Slots are 64 pixels apart from y 48, so the last one stands at 304. The check comes
        // after two moves, so it also covers buttons that changed columns.
        EXPECT_EQ(view.SlotButton(k)->GetPosition().y, 48 + 64 * k);
        EXPECT_EQ(view.RowButton(k)->GetPosition().x, 360);
    }
}

TEST_F(FleetArrangeTest, AtTheListsEndTheShipBeforeComesInFromTheTopElseTheNextFromBelow) {
    // Ships 10 to 16 for five rows: two are out of sight at the start, and the list can scroll
    // down by two.
    Dock(10, 7);
    FleetArrangeProbe view;
    ASSERT_EQ(view.Create(1), 1);
    view.Fill(std::vector<int>{0}, kHomeTown);
    view.ActivateView();
    EXPECT_TRUE(Shown(view, CShipArrangeView::kDownId));
    // Elsewhere the next ship comes in below.
    Press(view, view.RowButton(0));
    EXPECT_EQ(Rows(view), (std::vector<int>{11, 12, 13, 14, 15}));
    // Six ships are left, 11 to 16, so one step down shows 12 to 16 and reaches the end. That is
    // why the down arrow goes away here.
    view.OnChildCommand(nullptr, CShipArrangeView::kDownId, STriggerState{});
    EXPECT_EQ(view.GetDockTop(), 1);
    EXPECT_EQ(view.GetFocusChild(), view.RowButton(4)) << "the focus follows the ship";
    EXPECT_FALSE(Shown(view, CShipArrangeView::kDownId));
    // Scrolled to the end: the ship before comes in from the top.
    Press(view, view.RowButton(4));
    // Taking 16 leaves five ships. Keeping the top at 1 would leave an empty row while 11 is
    // hidden above, so the top drops to 0 and 11 comes in.
    EXPECT_EQ(view.GetDockTop(), 0);
    EXPECT_EQ(Rows(view), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_EQ(Slots(view), (std::vector<int>{0, 10, 16, kNone, kNone}));
}

TEST_F(FleetArrangeTest, GapsFillFirstAFullFleetTakesNothingAndAFullListKeepsTheShip) {
    for (int s = 1; s < 4; ++s)
        Join(s, s);
    Dock(10, 3);
    FleetArrangeProbe view;
    ASSERT_EQ(view.Create(1), 1);
    view.Fill(std::vector<int>{0, 1, 2, 3}, kHomeTown);
    // Ship 1 goes back to the top of the list, giving 1, 10, 11, 12, and leaves slot 1 empty. The
    // third row is then ship 11, which takes that gap and not the free slot 4 behind ship 3.
    Press(view, view.SlotButton(1));
    Press(view, view.RowButton(2));
    EXPECT_EQ(Slots(view), (std::vector<int>{0, 11, 2, 3, kNone}));
    // The first row is ship 1 again; it takes slot 4, the last free one, and the fleet is full.
    Press(view, view.RowButton(0));
    EXPECT_EQ(view.GetFleetCount(), 5);
    const std::vector<int> rows = Rows(view);
    Press(view, view.RowButton(0));
    EXPECT_EQ(Rows(view), rows) << "five ships: nothing moves";
    view.SetDockCount(CShipArrangeView::kDockCapacity);
    Press(view, view.SlotButton(4));
    EXPECT_EQ(view.GetFleetShip(4), view.SlotButton(4)->GetShip()) << "the list is full";
    EXPECT_EQ(view.GetFleetCount(), 5);
}

TEST_F(FleetArrangeTest, AnArrowHiddenWithTheFocusHandsItToTheOther) {
    Dock(10, 7);
    FleetArrangeProbe view;
    ASSERT_EQ(view.Create(1), 1);
    view.Fill(std::vector<int>{0}, kHomeTown);
    view.ActivateView();
    // One step down from the top of seven ships leaves one hidden above and one below, so both
    // arrows show.
    view.OnChildCommand(nullptr, CShipArrangeView::kDownId, STriggerState{});
    ASSERT_TRUE(Shown(view, CShipArrangeView::kDownId));
    view.SetFocus(view.FindChild(CShipArrangeView::kDownId));
    // Taking ship 11 leaves six, and with the top at 1 the last one is now in sight. The down
    // arrow hides while it holds the focus, which must move to a control that is still shown.
    Press(view, view.RowButton(0));
    EXPECT_FALSE(Shown(view, CShipArrangeView::kDownId));
    EXPECT_EQ(view.GetFocusChild(), view.FindChild(CShipArrangeView::kUpId));
}

// --- Fleet change --------------------------------------------------------------------------

TEST_F(FleetArrangeTest, CancellingAfterTheSailorScreenRestoresFleetAndSailors) {
    Join(1, 1);
    GetShipTable().GetShip(1).SetSailors(5);
    Dock(10, 2);
    FleetArrangeCrewScreens crew;
    // The binding points at a local object, so the previous screens are bound again at the end of
    // the test.
    ManagementScreens* previous = BindManagementScreens(&crew);
    CShipChangeView view;
    ASSERT_EQ(view.Create(), 1);
    Press(view, view.SlotButton(1));
    Press(view, view.RowButton(1));  // ship 10, below ship 1 that just came in
    // Opening the sailor screen writes the unconfirmed fleet, 0 and 10, to the world first. From
    // here on a cancel has real changes to take back.
    view.OnChildCommand(nullptr, CShipArrangeView::kExtraId, STriggerState{});
    EXPECT_EQ(crew.runs, 1);
    EXPECT_EQ(FleetShips(), (std::vector<int>{0, 10, kNone, kNone, kNone}))
        << "the sailor screen sees the fleet as it stands";
    EXPECT_EQ(GetShipTable().GetShip(10).GetSailors(), 99);
    ExpectBooks();
    // Cancelling has to undo two things: the fleet written for the sailor screen and the 99
    // sailors set there. Ship 1 returns with its 5, ship 10 goes back to the dock with its 10.
    view.OnChildCommand(nullptr, CShipArrangeView::kCancelId, STriggerState{});
    EXPECT_EQ(view.GetModalResult(), 2);
    EXPECT_EQ(FleetShips(), (std::vector<int>{0, 1, kNone, kNone, kNone}));
    EXPECT_EQ(GetShipTable().GetShip(1).GetSailors(), 5);
    EXPECT_EQ(GetShipTable().GetShip(10).GetSailors(), 10);
    ExpectBooks();
    BindManagementScreens(previous);
}

TEST_F(FleetArrangeTest, ConfirmingTakesCaptainsFromLeaversAndTheHeroCaptainsOnlyTheFlagship) {
    Join(1, 1);
    Join(2, 2);
    GetShipTable().GetShip(1).SetCaptain(7);
    GetShipTable().GetShip(2).SetCaptain(8);
    Dock(10, 1);
    // The docked ship already names the hero as captain. When it joins behind ship 0 it must lose
    // him, since he stays on the flagship.
    GetShipTable().GetShip(10).SetCaptain(Player());
    CShipChangeView view;
    ASSERT_EQ(view.Create(), 1);
    // Ship 1 leaves slot 1 for the first row, which pushes ship 10 to the second; ship 10 then
    // fills the gap between 0 and 2.
    Press(view, view.SlotButton(1));
    Press(view, view.RowButton(1));
    view.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    EXPECT_EQ(view.GetModalResult(), 1);
    EXPECT_EQ(FleetShips(), (std::vector<int>{0, 10, 2, kNone, kNone}));
    EXPECT_EQ(GetShipTable().GetShip(1).GetStoredCaptain(), edition::kPersonNone) << "it left";
    EXPECT_EQ(GetShipTable().GetShip(2).GetStoredCaptain(), 8) << "it stayed";
    EXPECT_EQ(GetShipTable().GetShip(10).GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(GetShipTable().GetShip(0).GetCaptain(), Player());
    ExpectBooks();
}

TEST_F(FleetArrangeTest, ANewFlagshipNeedsTheYesAndAnEmptyFleetCannotBeConfirmed) {
    Dock(10, 1);
    CShipChangeView view;
    ASSERT_EQ(view.Create(), 1);
    // Ship 0 is the whole fleet, so this empties it. The confirm button and the sailor button must
    // both go grey.
    Press(view, view.SlotButton(0));
    EXPECT_FALSE(view.GetConfirmButton()->IsEnabled());
    EXPECT_FALSE(dynamic_cast<CSurfaceSpritePushButton*>(view.FindChild(CShipArrangeView::kExtraId))
                     ->IsEnabled());
    Press(view, view.RowButton(1));  // ship 10
    // The answer is queued before the press because the question is asked inside the command: 0 is
    // no, 1 is yes.
    presenter_.answers = {0};
    view.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    EXPECT_EQ(FleetShips()[0], 0) << "no: the screen stays, nothing changed";
    ASSERT_FALSE(presenter_.calls.empty());
    EXPECT_EQ(presenter_.calls.back().id, 265);
    presenter_.answers = {1};
    view.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    EXPECT_EQ(FleetShips(), (std::vector<int>{10, kNone, kNone, kNone, kNone}));
    EXPECT_EQ(GetShipTable().GetShip(10).GetCaptain(), Player());
    EXPECT_EQ(GetShipTable().GetShip(0).GetStoredCaptain(), edition::kPersonNone);
    ExpectBooks();
}

// --- Formation -----------------------------------------------------------------------------

TEST_F(FleetArrangeTest, FormationWritesOnlyOnConfirmationWithEveryShipPlaced) {
    Join(1, 1);
    Join(2, 2);
    CChangeFormationView view;
    ASSERT_EQ(view.Create(), 1);
    EXPECT_FALSE(view.GetConfirmButton()->IsEnabled());
    // The flagship starts in slot 0, and the other ships wait in the row of their fleet place, so
    // the first row is empty.
    EXPECT_EQ(Rows(view), (std::vector<int>{kNone, 1, 2, kNone, kNone}));
    // Pressing row 2 and then row 1 gives the order 0, 2, 1. The confirm button comes on with the
    // last ship placed.
    Press(view, view.RowButton(2));
    EXPECT_FALSE(view.GetConfirmButton()->IsEnabled());
    Press(view, view.RowButton(1));
    EXPECT_TRUE(view.GetConfirmButton()->IsEnabled());
    // Taking one back out returns it to its old row and closes the gap.
    Press(view, view.SlotButton(1));
    // Unlike the dock's list, where a gap stays open, the formation closes up: ship 1 moves from
    // slot 2 to slot 1.
    EXPECT_EQ(Slots(view), (std::vector<int>{0, 1, kNone, kNone, kNone}));
    EXPECT_EQ(Rows(view), (std::vector<int>{kNone, kNone, 2, kNone, kNone}));
    Press(view, view.RowButton(2));
    EXPECT_EQ(FleetShips(), (std::vector<int>{0, 1, 2, kNone, kNone})) << "not yet";
    view.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    EXPECT_EQ(view.GetModalResult(), 1);
    EXPECT_EQ(FleetShips(), (std::vector<int>{0, 1, 2, kNone, kNone}));
    ExpectBooks();
}

TEST_F(FleetArrangeTest, AOneShipFormationIsConfirmedOnlyAfterTheFlagshipWentOutAndBack) {
    CChangeFormationView view;
    ASSERT_EQ(view.Create(), 1);
    EXPECT_FALSE(view.GetConfirmButton()->IsEnabled());
    // With one ship the opening order is already complete, yet the button starts grey. Taking the
    // ship out and putting it back is what enables it.
    Press(view, view.SlotButton(0));
    EXPECT_EQ(Rows(view)[0], 0);
    EXPECT_FALSE(view.GetConfirmButton()->IsEnabled());
    Press(view, view.RowButton(0));
    EXPECT_TRUE(view.GetConfirmButton()->IsEnabled());
}

// --- Proxy fleet ---------------------------------------------------------------------------

TEST_F(FleetArrangeTest, ProxyShipsArePackedAndWrittenOnlyOnTheYes) {
    Dock(10, 2);
    Dock(20, 2);
    std::array<int, 5> ships{kNone, 20, kNone, 21, kNone};
    CChangeProxyFleetView view;
    // The view shows the ships packed into the first slots, but the caller's array keeps its gaps
    // until the yes. The array is written back through, so it must outlive the view.
    ASSERT_EQ(view.Create(5, ships, false), 1);
    presenter_.answers = {0};
    view.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    EXPECT_EQ(presenter_.calls.back().text, "這樣可以嗎？");
    EXPECT_EQ(ships, (std::array<int, 5>{kNone, 20, kNone, 21, kNone})) << "a no writes nothing";
    EXPECT_EQ(Slots(view), (std::vector<int>{20, 21, kNone, kNone, kNone}));
    presenter_.answers = {1};
    view.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    EXPECT_EQ(view.GetModalResult(), 1);
    EXPECT_EQ(ships, (std::array<int, 5>{20, 21, kNone, kNone, kNone}));
    // The screen never writes the world.
    EXPECT_EQ(GetShipTable().GetShip(20).GetDockTown(), kHomeTown);
    EXPECT_EQ(FleetShips()[1], kNone);
}

TEST_F(FleetArrangeTest, ASaveAfterTheChangesLoadsAndSavesTheSameBytes) {
    Join(1, 1);
    Dock(10, 2);
    {
        // Each screen reads its ships when created, so the views are opened one after another,
        // each on the world the last one left. Ship 10 joins here as the third ship.
        CShipChangeView change;
        ASSERT_EQ(change.Create(), 1);
        Press(change, change.RowButton(0));
        change.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    }
    {
        CChangeFormationView formation;
        ASSERT_EQ(formation.Create(), 1);
        // Ship 10 is placed before ship 1, which turns 0, 1, 10 into 0, 10, 1.
        Press(formation, formation.RowButton(2));
        Press(formation, formation.RowButton(1));
        formation.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    }
    EXPECT_EQ(FleetShips(), (std::vector<int>{0, 10, 1, kNone, kNone}));
    std::array<int, 5> ships{kNone, kNone, kNone, kNone, kNone};
    {
        CChangeProxyFleetView proxy;
        ASSERT_EQ(proxy.Create(5, ships, true), 1);
        Press(proxy, proxy.RowButton(0));
        presenter_.answers = {1};
        proxy.OnChildCommand(nullptr, CShipArrangeView::kConfirmId, STriggerState{});
    }
    // The proxy screen fills the array and leaves the world alone, so the test forms the last
    // fleet itself and adds the chosen ship. The save then holds a proxy fleet too.
    CFleet& fleet = GetFleetTable().GetFleet(edition::kFleetCount - 1);
    fleet.Form(5, kHomeTown);
    fleet.AddShip(ships[0], 0);
    SSaveSummary summary;
    summary.hero = 0;
    const std::vector<std::uint8_t> first = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(first, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    // The world has been replaced by the loaded one, and the summary is the same, so equal bytes
    // mean that loading kept everything the save writes.
    EXPECT_EQ(SaveWorldToBytes(summary, false), first);
}

}  // namespace
}  // namespace nv7
