/*
 * Drives the route maps from their plain rules up to whole modal runs with scripted clicks. The
 * rule tests set towns, shares, relations and posts in the global tables, call one function and
 * read its result or the ids the headless presenter recorded. The tests that click first call
 * StartScriptedInput, queue events at absolute times on the fake clock, then step frames or enter
 * a modal loop and look at what is left behind; a QuitAt alive around such a loop bounds it.
 * Clock, input, view manager and bound factories are global, so those tests put them back at their
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/rect.h"
#include "core/ring_string.h"
#include "game/scene_manager.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/text_face.h"
#include "sea/maps/route_map.h"
#include "sea/maps/route_map_bars.h"
#include "sea/maps/sea_area_map_objects.h"
#include "sea/maps/sea_area_map_view.h"
#include "sea/maps/sea_area_scene.h"
#include "sea/maps/select_town_route_map.h"
#include "sea/sea_view_fixture.h"
#include "support/stand_in_scenes.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/message_writer.h"
#include "town/exchange/exchange_facility.h"
#include "town/town_info.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/text/font.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "ui/views/menu.h"
#include "world/force/force_element.h"
#include "world/geometry.h"
#include "world/headless_services.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

namespace rc = route_command;

// The first town of the sea area, or the town none.
int TownIn(int area, int skip = -1) {
    // The scan goes by index and looks at the area alone, so the town found may be unused or
    // undiscovered. A test that wants its marker on a map has to set both flags itself.
    for (int t = 0; t < edition::kTownCount; ++t)
        if (t != skip && GetTownTable().GetTown(t).GetSeaAreaIndex() == area) return t;
    return edition::kTownNone;
}

// Removes the share of every force in turn, whether it holds one or not, so the town ends up
// unheld whatever the loaded world data gave it.
void ClearShares(int town) {
    for (int f = 0; f < edition::kForceCount; ++f)
        GetTownTable().GetTown(town).RemoveForceShare(f);
}

// An ASSERT in a helper leaves only the helper, so after a refused raise the calling test still
// runs on, already marked as failed. ASSERT also requires the helper to return void.
void Hold(int town, int force, int share = 30) {
    ASSERT_TRUE(GetTownTable().GetTown(town).RaiseShare(force, share, false, false));
}

// ---- areas of places and fleets ----

class RouteMapPlaces : public test::FleetTest {};

// The table pairs a town with a point. The point (20000, 8100) lies in two areas at once, which
// makes it the one place where the town can change the answer; 500 stands for a town number beyond
// the table and is treated like no town.
TEST_F(RouteMapPlaces, AreaForPlaceTakesTheTownsAreaOnlyWhileThePointLiesInIt) {
    const int africa = TownIn(kSeaAreaAfrica);
    const int indian = TownIn(kSeaAreaIndianOcean);
    ASSERT_NE(africa, edition::kTownNone);
    ASSERT_NE(indian, edition::kTownNone);
    const struct {
        int town;
        SWorldPoint at;
        int area;
    } cases[] = {
        // In the overlap of the Mediterranean and Africa: the town decides, else the order.
        {africa, {20000, 8100}, kSeaAreaAfrica},
        {edition::kTownNone, {20000, 8100}, kSeaAreaMediterranean},
        {500, {20000, 8100}, kSeaAreaMediterranean},
        // Outside the town's own rectangle the point alone counts.
        {indian, {20000, 4000}, kSeaAreaNorthSea},
        {indian, {26000, 7000}, kSeaAreaIndianOcean},
        // Outside every rectangle: the whole world; a right edge is outside.
        {edition::kTownNone, {1000, 1000}, kSeaAreaWholeWorld},
        {edition::kTownNone, {35840, 6000}, kSeaAreaWholeWorld},
    };
    // The message prints town and point because several rows share one or the other.
    for (const auto& c : cases)
        EXPECT_EQ(AreaForPlace(c.town, c.at), c.area) << c.town << " " << c.at.x << "," << c.at.y;

    // The hero's fleet at sea: the town it left and where it is now.
    Fleet().SetTownByte(africa);
    // The town byte stays on the African town for both positions. Inside the overlap it tips the
    // answer to Africa; at (1000, 1000) the same byte no longer counts, because the point has left
    // that town's area.
    Fleet().SetPosition({20000, 8100});
    EXPECT_EQ(GetFleetMapArea(edition::kFleetNone), kSeaAreaAfrica);
    Fleet().SetPosition({1000, 1000});
    EXPECT_EQ(GetFleetMapArea(edition::kFleetNone), kSeaAreaWholeWorld);
    // A fleet number past the end of the table gives the whole world instead of reading outside
    // the table.
    EXPECT_EQ(GetFleetMapArea(edition::kFleetCount + 5), kSeaAreaWholeWorld);
}

// The staircase is kept on a 640 by 480 screen by moving its first entry, and each axis is limited
// on its own. Three entries of 80 by 24 take 80 + 2 * 16 = 112 across and 3 * 24 + 2 * 4 = 80
// down, so the first entry may stand at (528, 400) at the furthest.
TEST(RoutePileMenu, CascadesStayOnTheScreen) {
    // The pile can stay empty because GetItemPosition is told the number of entries, three, as an
    // argument.
    CPileMaster none;
    const SSize entry{80, 24};
    // Anchor (630, 470) is pushed back on both axes to (528, 400), (600, 10) only across to (528,
    // 10), and (-4, 0) is raised to 0 on the left.
    const struct {
        SPoint anchor;
        SPoint first;
    } cases[] = {{{100, 100}, {100, 100}},
                 {{630, 470}, {640 - (80 + 32), 480 - (3 * 24 + 8)}},
                 {{-4, 0}, {0, 0}},
                 {{600, 10}, {528, 10}}};
    for (const auto& c : cases) {
        CPileMenuData menu(none, c.anchor);
        // Three entries (two objects and the cancel entry): 16 right and 4 down each.
        EXPECT_EQ(menu.GetItemPosition(0, 3, entry), c.first) << c.anchor.x << "," << c.anchor.y;
        // The third entry is two steps on: 2 * 16 = 32 right and 2 * (24 + 4) = 56 down. The steps
        // stay whole after the shift, so the staircase moves as one piece and is not squeezed.
        EXPECT_EQ(menu.GetItemPosition(2, 3, entry), (SPoint{c.first.x + 32, c.first.y + 56}));
    }
}

TEST(RouteColours, HighlightAndForces) {
    // A highlighted route without a force and a plain route of force 3 get the same colour, so
    // colour alone does not tell the two apart.
    EXPECT_EQ(GetRouteColour(false, kRouteForceNone), MakeColorRef(0, 32, 0));
    EXPECT_EQ(GetRouteColour(true, kRouteForceNone), MakeColorRef(255, 64, 64));
    EXPECT_EQ(GetRouteColour(false, 3), MakeColorRef(255, 64, 64));
    // Towns and fleets can be part of a pile, villages cannot, although their identifiers lie
    // between the two. kEnd is the first number past the range, so kEnd - 1 still counts.
    EXPECT_TRUE(IsPileObjectId(rc::kFirstTown));
    EXPECT_TRUE(IsPileObjectId(rc::kEnd - 1));
    EXPECT_FALSE(IsPileObjectId(rc::kFirstVillage));
    EXPECT_FALSE(IsPileObjectId(rc::kEnd));
    // These identifiers differ between the editions, and the screen tests compute marker
    // identifiers from them as kFirstTown + town. In the base edition the villages start at 128
    // and the fleets at 152, so 151 is the last number before the fleets.
    EXPECT_EQ(rc::kFirstTown, edition::kIsBase ? 42 : 47);
    EXPECT_EQ(rc::kFirstVillage, edition::kIsBase ? 128 : 144);
    EXPECT_EQ(rc::kFirstFleet, edition::kIsBase ? 152 : 168);
    EXPECT_EQ(rc::kEnd, edition::kIsBase ? 208 : 237);
}

// ---- auto-move and fleet orders ----

class RouteMapRules : public test::FleetTest {
protected:
    // The services hold the address of the presenter, which is why bound_ is declared after it:
    // members are destroyed in reverse order, so the binding goes before the object it points to.
    // The other three services stay null for these tests.
    RouteMapRules() : bound_({&presenter, nullptr, nullptr, nullptr}) {}

    // Repeated ids are kept, so a comparison with a one-element vector also proves that nothing
    // was said twice.
    std::vector<int> Said(PresenterCall::Kind kind) const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter.CallsOf(kind))
            ids.push_back(call.id);
        return ids;
    }

    HeadlessPresenter presenter;
    ScopedWorldServices bound_;
};

// Begins with every obstacle in place and removes them one at a time, so each expected value shows
// which check comes first: the route, then the surveyor, then the captain.
TEST_F(RouteMapRules, AutoMoveRefusalsComeInOrder) {
    // The two ends of a single segment are joined directly, so holding shares in just these two
    // towns is enough for a route and no third town has to be prepared.
    const SRouteSegment* segment = GetRouteSegment(0);
    ASSERT_NE(segment, nullptr);
    const int from = segment->GetTownA();
    const int to = segment->GetTownB();
    ASSERT_NE(from, to);
    // Both towns are put in use and stripped of shares first, so the answers depend on the shares
    // given below and not on the loaded world.
    GetTownTable().GetTown(from).SetInUse(true);
    GetTownTable().GetTown(to).SetInUse(true);
    ClearShares(from);
    ClearShares(to);
    // Nobody in the surveyor's cabin, the captain's cabin taken by the player.
    EXPECT_EQ(CSeaAreaScene::CheckAutoMove(from, to), kAutoMoveNoRoute);
    // A share at the starting town alone is still no route; both ends need one.
    Hold(from, kHeroForce);
    EXPECT_EQ(CSeaAreaScene::CheckAutoMove(from, to), kAutoMoveNoRoute);
    Hold(to, kHeroForce);
    EXPECT_EQ(CSeaAreaScene::CheckAutoMove(from, to), kAutoMoveNoSurveyor);
    // The captain's cabin is emptied in the same step that fills the surveyor's. With only the
    // surveyor seated the move would be allowed at once and the captain's refusal would not be
    // seen.
    Data().ClearPost(kPlayerPostSlot);
    Seat(9, Officer(40).GetIndex());  // the surveyor's cabin
    EXPECT_EQ(CSeaAreaScene::CheckAutoMove(from, to), kAutoMoveNoCaptain);
    Seat(kPlayerPostSlot, 0);
    EXPECT_EQ(CSeaAreaScene::CheckAutoMove(from, to), kAutoMoveAllowed);

    // Each refusal is a crew member's line of its own table.
    const std::set<int> tables[] = {
        edition::kIsBase ? std::set<int>{587, 588, 589, 590, 591, 592, 593, 594, 595}
                         : std::set<int>{710, 711, 712, 713, 714, 715, 716, 717, 718},
        edition::kIsBase ? std::set<int>{595, 596, 597, 598, 599, 600, 601, 602}
                         : std::set<int>{719, 720, 721, 722, 723, 724, 725, 726},
        edition::kIsBase ? std::set<int>{579, 580, 581, 582, 583, 584, 585, 586, 587}
                         : std::set<int>{701, 702, 703, 704, 705, 706, 707, 708, 709}};
    // The row is the refusal's value minus one, so the rows follow the enum's values and not the
    // order in which CheckAutoMove tests them. A new refusal inside this range needs a row of its
    // own.
    for (int refusal = kAutoMoveNoRoute; refusal <= kAutoMoveNoSurveyor; ++refusal) {
        // Earlier lines have to be dropped, or the count of one below would include those of the
        // previous refusal.
        presenter.calls.clear();
        CSeaAreaScene::SayAutoMoveRefusal(static_cast<AutoMoveRefusal>(refusal));
        const std::vector<int> said = Said(PresenterCall::Kind::Talk);
        ASSERT_EQ(said.size(), 1u) << refusal;
        // Membership in the row is tested, not one fixed number, because a refusal may use any
        // line of its table.
        EXPECT_TRUE(tables[refusal - 1].count(said[0])) << refusal << ": " << said[0];
    }
}

// Every row gives the town's holders, whether the hero is at war with the other force, and the
// order. Success returns 1, stores the order and its target and shows no message; refusal returns
// 0, shows exactly one message and leaves the fleet's order alone.
TEST_F(RouteMapRules, FleetOrdersAreRefusedWithTheirReasons) {
    constexpr int kOwn = 1;
    constexpr int kOther = 2;
    Force(kOwn, 12, 62);
    Force(kOther, 14, 63);
    CFleet& fleet = FleetOf(20, 64, kOwn);
    const int town = 30;
    struct Msg {
        int noShare, ownShare, peaceful, unheld;
    };
    // The four reasons have different message numbers in the two editions, so the rows name them
    // through this struct.
    const Msg m = edition::kIsBase ? Msg{15, 21, 22, 23} : Msg{134, 138, 139, 140};
    // An attack needs a town held by others, all of them enemies. In the row with the hero's own
    // share, force 2 is an enemy with 30, yet the hero's 10 in the same town is enough to give the
    // answer for a peaceful holder.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> holders;
        bool otherAtWar;
        int order;
        int message;  // -1: accepted
    } cases[] = {
        {"delegation without a share", {{kOther, 30}}, false, kFleetOrderAreaDelegation, m.noShare},
        {"patrol with a share", {{kOwn, 30}}, false, kFleetOrderPatrol, -1},
        {"attack on its own town", {{kOwn, 30}}, false, kFleetOrderAttackCity, m.ownShare},
        {"attack on an unheld town", {}, false, kFleetOrderAttackCity, m.unheld},
        {"attack on a peaceful holder", {{kOther, 30}}, false, kFleetOrderAttackCity, m.peaceful},
        {"attack on the hero's own share",
         {{kHeroForce, 10}, {kOther, 30}},
         true,
         kFleetOrderAttackCity,
         m.peaceful},
        {"attack on an enemy", {{kOther, 30}}, true, kFleetOrderAttackCity, -1},
    };
    // The same town, forces and fleet serve all rows, so holders, relations, order and recorded
    // calls are set anew at the top of each round; otherwise a row would inherit the war or the
    // shares of the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearShares(town);
        for (const auto& [force, share] : c.holders)
            Hold(town, force, share);
        // Each force keeps its own byte for the other, so the relation is written from both sides.
        // Setting one alone would leave the two forces disagreeing about the war.
        GetForceTable().GetForce(kOther).SetRelationByte(
            kHeroForce, c.otherAtWar ? kRelationWar : kRelationNormal);
        GetForceTable()
            .GetForce(kHeroForce)
            .SetRelationByte(kOther, c.otherAtWar ? kRelationWar : kRelationNormal);
        // Order 0 is the known starting value that a refused row is compared with afterwards.
        fleet.SetOrder(0, edition::kTownNone);
        presenter.calls.clear();
        EXPECT_EQ(ApplyFleetOrder(20, c.order, town), c.message == -1 ? 1 : 0);
        if (c.message == -1) {
            EXPECT_TRUE(Said(PresenterCall::Kind::MessageId).empty());
            EXPECT_EQ(fleet.GetOrder(), c.order);
            EXPECT_EQ(fleet.GetOrderTarget(), town);
        } else {
            EXPECT_EQ(Said(PresenterCall::Kind::MessageId), std::vector<int>{c.message});
            EXPECT_EQ(fleet.GetOrder(), 0);
        }
    }
    // Of the two prompts only the one for entering a port produces a message; order 2 has none, so
    // a single id is expected from two calls.
    presenter.calls.clear();
    ShowFleetOrderPrompt(kFleetOrderEnterPort);
    ShowFleetOrderPrompt(2);
    EXPECT_EQ(Said(PresenterCall::Kind::MessageId), std::vector<int>{edition::kIsBase ? 19 : 136});
}

// The first argument is the town whose prices are viewed, the second the town where the viewer is.
// Viewing from the same town costs nothing, from elsewhere 200, and a share of the hero's force in
// the viewed town lowers that to 50.
TEST_F(RouteMapRules, ViewingFeesFollowTheTownAndTheShare) {
    ClearShares(6);
    EXPECT_EQ(MarketViewingFee(6, 6), 0);
    EXPECT_EQ(MarketViewingFee(6, 5), 200);
    // Being in no town counts as being elsewhere, so the full fee applies.
    EXPECT_EQ(MarketViewingFee(6, edition::kTownNone), 200);
    Hold(6, kHeroForce);
    EXPECT_EQ(MarketViewingFee(6, 5), 50);
}

// ---- the map on the screen ----

class RouteMapScreen : public test::SeaViewTest {
protected:
    // The order matters: the base class prepares the world and display first, then the game folder
    // is chosen, and services, message boxes and font follow before a test builds its first map.
    void SetUp() override {
        SeaViewTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // here before going on with a half-prepared fixture.
        if (IsSkipped()) return;
        // The route maps read the box and bar pictures in their edition's own numbering.
        if constexpr (edition::kIsBase) {
            // One known picture file stands for the whole folder: without it the base edition's
            // tests are skipped, not failed.
            if (!std::filesystem::exists(std::filesystem::path(test::BaseDemoDataDir()) /
                                         "infobox2.nv7"))
                GTEST_SKIP() << "no base demo folder";
            platform::SetGameFolder(test::BaseDemoDataDir());
        }
        context.place = SSceneDesc::ForSeaArea(1);
        bound.emplace(WorldServices{&presenter, nullptr, &context, nullptr});
        platform::UseHeadlessMessageBoxes();
        ProgramFont().Create(kProgramFontCell);
        SetGameState(GameState::Playing);
        // With all towns undiscovered, the town markers on a map come from what the test itself
        // reveals.
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetDiscovered(false);
    }
    void TearDown() override {
        // The services are unbound before the base class takes down what they may still refer to.
        // When SetUp was skipped the optional is empty and reset does nothing.
        bound.reset();
        SeaViewTest::TearDown();
    }

    // Input from a script on a fake clock that starts at `start`, as the pointer tests play it.
    static bool StartScriptedInput(std::uint32_t start) {
        // The fake clock is in place before input starts, since scripted events are due at
        // absolute times on it, and the reset drops events an earlier test left unplayed. Callers
        // undo this at their end with InputManager().Release(), SetTracking(false) and
        // ResetHeadlessInput().
        platform::UseFakeClock(start);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        return InputManager().Initialize(false) == 1;
    }

    // Identifiers of the shown children of a view.
    static std::set<int> ShownIds(CView& view) {
        // Looks at direct children only, and a set compares without regard to the order in which
        // the children were linked.
        std::set<int> ids;
        for (CView* c = view.HeadChild(); c != nullptr; c = c->NextSibling())
            if (c->IsShown()) ids.insert(c->GetId());
        return ids;
    }

    // The range is half open, so the first identifier of the next kind can be passed as its end.
    static int CountIn(const std::set<int>& ids, int first, int end) {
        int n = 0;
        for (int id : ids)
            n += id >= first && id < end ? 1 : 0;
        return n;
    }

    // The presenter and the context are declared before the binding that points to them, so they
    // outlive it.
    HeadlessPresenter presenter;
    HeadlessGameContext context;
    std::optional<ScopedWorldServices> bound;
};

TEST_F(RouteMapScreen, TheDialogShowsTheAreaAndSwitchesAreas) {
    const int town = TownIn(kSeaAreaMediterranean);
    ASSERT_NE(town, edition::kTownNone);
    // The town needs both flags before the map is created, or no marker for it would be found
    // below.
    GetTownTable().GetTown(town).SetInUse(true);
    GetTownTable().GetTown(town).SetDiscovered(true);
    CRouteMap routeMap;
    ASSERT_EQ(routeMap.Create(kSeaAreaMediterranean, 1, 0), 1);
    routeMap.ActivateView();
    EXPECT_EQ(routeMap.GetArea(), kSeaAreaMediterranean);
    EXPECT_NE(routeMap.GetMoneyBox(), nullptr);
    // Only the close button on the bar; the neighbours north, south and west and the world.
    EXPECT_EQ(ShownIds(*routeMap.GetCommandBar()), std::set<int>{rc::kEnterPort});
    ASSERT_NE(routeMap.GetNextAreaView(), nullptr);
    // A neighbour button's identifier is kFirstNeighbour plus its direction: 0 is north, 4 south
    // and 6 west. There is no button with 2 here because nothing is shown to the east of this
    // area.
    EXPECT_EQ(ShownIds(*routeMap.GetNextAreaView()),
              (std::set<int>{rc::kFirstNeighbour, rc::kFirstNeighbour + 4, rc::kFirstNeighbour + 6,
                             rc::kWholeWorld}));
    EXPECT_NE(routeMap.GetForceStrip(), nullptr);
    ASSERT_NE(routeMap.GetMapView(), nullptr);
    EXPECT_TRUE(ShownIds(*routeMap.GetMapView()).count(rc::kFirstTown + town));
    GetDisplay().DisplayFrame();
    GetDisplay().DisplayFrame();
    // The picture contains text, so it is compared only where a face to draw it with is available.
    if (platform::TextFaceAvailable()) {
        EXPECT_TRUE(test::MatchesGolden(GoldenName("route_map_dialog"), test::CaptureFrame(sink)));
    }

    // North leads to the North Sea; the world map has its area buttons and nothing else.
    EXPECT_EQ(routeMap.DispatchCommand(rc::kFirstNeighbour), 1);
    EXPECT_EQ(routeMap.GetArea(), kSeaAreaNorthSea);
    EXPECT_EQ(routeMap.DispatchCommand(rc::kWholeWorld), 1);
    EXPECT_EQ(routeMap.GetArea(), kSeaAreaWholeWorld);
    // Changing to the world map removes the neighbour buttons and the force strip altogether, so
    // pointers taken from these getters must not be kept across a change of area.
    EXPECT_EQ(routeMap.GetNextAreaView(), nullptr);
    EXPECT_EQ(routeMap.GetForceStrip(), nullptr);
    const std::set<int> world = ShownIds(*routeMap.GetMapView());
    EXPECT_EQ(CountIn(world, rc::kFirstArea, rc::kFirstArea + 7), 7);
    // The discovered Mediterranean town does not show here: the world map carries no town markers
    // at all.
    EXPECT_EQ(CountIn(world, rc::kFirstTown, rc::kFirstVillage), 0);
    EXPECT_EQ(routeMap.DispatchCommand(rc::kFirstArea + kSeaAreaIndianOcean), 1);
    EXPECT_EQ(routeMap.GetArea(), kSeaAreaIndianOcean);
    // Outside the table nothing happens; the close command ends the dialog.
    EXPECT_EQ(routeMap.DispatchCommand(rc::kEnd), -1);
    // The command only reports that the dialog should end. Its views stay until Teardown, after
    // which the getters return null.
    EXPECT_EQ(routeMap.DispatchCommand(rc::kEnterPort), 0);
    routeMap.Teardown();
    EXPECT_EQ(routeMap.GetMapView(), nullptr);
    EXPECT_EQ(routeMap.GetCommandBar(), nullptr);
}

// The frame of the area buttons takes no click beside its buttons, so that the map under it gets
// them; its buttons answer the mouse.
TEST_F(RouteMapScreen, TheAreaButtonsAnswerAClick) {
    using K = platform::ScriptedInputKind;
    constexpr std::uint32_t kStart = 200000;
    const SSeaArea* mediterranean = GetSeaArea(kSeaAreaMediterranean);
    ASSERT_NE(mediterranean, nullptr);
    const struct {
        SPoint at;
        int area;
    } cases[] = {
        {{560, 56}, kSeaAreaWholeWorld},            // "去全世界" at the top right of the frame
        {{320, 56}, mediterranean->neighbours[0]},  // the north button
        {{8, 264}, mediterranean->neighbours[6]},   // the west button, written downwards
    };
    ASSERT_TRUE(StartScriptedInput(kStart));
    // The time runs on across all cases, because the fake clock is not set back between them; each
    // case writes its events behind those of the one before.
    std::uint32_t t = 0;
    for (const auto& c : cases) {
        // Each case starts from an empty view manager, so that no view of the previous map can
        // catch the click.
        ViewManager().Reset();
        ViewManager().Start();
        CRouteMap routeMap;
        ASSERT_EQ(routeMap.Create(kSeaAreaMediterranean, 1, 0), 1);
        routeMap.ActivateView();
        // Only the move carries a position. The press and release act where the pointer then
        // stands, so the move has to come first.
        platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, c.at.x, c.at.y, 0});
        platform::ScriptInput({kStart + t + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({kStart + t + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
        t += 300;
        // Frames are stepped until the clock has passed this case's events. The limit of 100
        // frames keeps the test from hanging if the clock should stand still.
        for (int frame = 0; frame < 100 && platform::TickCount() - kStart < t; ++frame)
            ViewManager().StepFrame();
        EXPECT_EQ(routeMap.GetArea(), c.area) << c.at.x << "," << c.at.y;
        routeMap.Teardown();
    }
    // Beside its buttons the frame is not hit: the pointer reaches the map under it.
    ViewManager().Reset();
    ViewManager().Start();
    CRouteMap routeMap;
    ASSERT_EQ(routeMap.Create(kSeaAreaMediterranean, 1, 0), 1);
    routeMap.ActivateView();
    for (const SPoint at : {SPoint{320, 264}, SPoint{40, 80}, SPoint{600, 440}}) {
        platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        t += 200;
        for (int frame = 0; frame < 100 && platform::TickCount() - kStart < t; ++frame)
            ViewManager().StepFrame();
        // The pointer may be over a marker, which is a child of the map view, so the search climbs
        // through the parents. It ends with null only if the map view is not among them, which
        // would mean that something else took the pointer.
        const CView* hover = ViewManager().GetHover();
        while (hover != nullptr && hover != routeMap.GetMapView())
            hover = hover->GetParent();
        EXPECT_NE(hover, nullptr) << at.x << "," << at.y;
    }
    routeMap.Teardown();
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
}

// Ends the game when the fake clock reaches a time: a stop for a modal loop that never ends.
class QuitAt final : public CSylphid {
public:
    // Starts itself, so it is enough to declare one in a block around the modal call. The block
    // should end before the game state is set back, or a later frame could set Quit again.
    explicit QuitAt(std::uint32_t at) : at_(at) { Start(); }
    void OnFrame() override {
        if (platform::TickCount() >= at_) SetGameState(GameState::Quit);
    }

private:
    std::uint32_t at_;
};

// The fleet order menu has no cancel entry: with its "取消" shown, the cancel key leaves the menu
// up (an elemental menu's would choose that last entry); only a click on "取消" ends it.
TEST_F(RouteMapScreen, TheFleetOrderMenuIgnoresTheCancelKey) {
    using K = platform::ScriptedInputKind;
    constexpr std::uint32_t kStart = 400000;
    constexpr std::uint32_t kClick = 1000;
    constexpr std::uint32_t kStop = 5000;
    constexpr int kFleet = 20;
    ASSERT_TRUE(StartScriptedInput(kStart));
    ViewManager().Reset();
    ViewManager().Start();
    // The order is remembered because ending the menu by its last entry must leave the fleet's
    // order as it was.
    const int order = GetFleetTable().GetFleet(kFleet).GetOrder();
    // The five entries stand as a staircase of the widest entry's size; "取消" is the last.
    const SSize size = MenuItemSize(MeasureTextLine("海域委任", nullptr, nullptr));
    const SPoint cancel = DefaultMenuItemPosition(4, 5, size);
    // The cancel key goes down and up long before the click at 1000, so the time at which the menu
    // ends tells which of the two ended it.
    platform::ScriptInput({kStart + 300, K::KeyDown, platform::Key::Escape, 0, 0, 0});
    platform::ScriptInput({kStart + 350, K::KeyUp, platform::Key::Escape, 0, 0, 0});
    platform::ScriptInput({kStart + kClick, K::MouseMove, platform::Key::Space,
                           cancel.x + size.cx / 2, cancel.y + size.cy / 2, 0});
    platform::ScriptInput({kStart + kClick + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
    platform::ScriptInput({kStart + kClick + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
    {
        QuitAt stop(kStart + kStop);
        RunFleetOrderMenu(kFleet, true);
    }
    const std::uint32_t ended = platform::TickCount() - kStart;
    // An end before 1000 would mean that the cancel key closed the menu; one at 5000 or later
    // would mean that the click did not and the stop had to step in.
    EXPECT_GE(ended, kClick);
    EXPECT_LT(ended, kStop);
    EXPECT_EQ(GetFleetTable().GetFleet(kFleet).GetOrder(), order);
    // Needed in case the stop has fired, since Quit would otherwise stay set for whatever runs
    // next.
    SetGameState(GameState::Playing);
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
}

// At the exchange's price information the keeper offers the prices before the map opens, in
// either program: the line at the number spoken is, in the edition's own message file, the one
// the enhanced file holds at 19 (the base file's 19 is the route map's prompt for a port). The
// player then closes the map by its button.
TEST_F(RouteMapScreen, TheExchangeKeeperOffersThePricesBeforeTheMapOpens) {
    using K = platform::ScriptedInputKind;
    constexpr std::uint32_t kStart = 400000;
    constexpr std::uint32_t kStop = 5000;
    // Both message files are read as text and parsed with the geometry of their edition, so the
    // test compares what is said and not just a number. In the enhanced edition the two passes
    // read the same file.
    const std::filesystem::path texts = std::filesystem::path(test::WorldDataDir()) / "messages";
    std::vector<std::string> own;
    std::vector<std::string> enhanced;
    for (auto [geometry, read] : {std::pair{edition::kIsBase ? pack::BaseMessageGeometry()
                                                             : pack::EnhancedMessageGeometry(),
                                            &own},
                                  std::pair{pack::EnhancedMessageGeometry(), &enhanced}}) {
        std::string file;
        std::string error;
        const auto path = texts / (std::string(geometry.edition) + ".txt");
        ASSERT_TRUE(platform::ReadWholeFile(path.string(), file)) << path;
        ASSERT_TRUE(pack::ParseMessageTexts(file, geometry.messageCount, *read, error)) << error;
    }
    ASSERT_TRUE(StartScriptedInput(kStart));
    ViewManager().Reset();
    ViewManager().Start();
    // Once the map runs, a click on its close button.
    bool clicked = false;
    // RunPriceMap creates its map itself and does not return until it is closed, so the test gets
    // no handle to it. This script runs during the frames, looks through the view manager for a
    // price map and plays the click from inside the loop.
    const test::FrameScript closeMap([&] {
        for (CSimpleLink* link = ViewManager().Head(); link != nullptr && !clicked;
             link = link->Next()) {
            auto* prices = dynamic_cast<CMarketPriceRouteMap*>(link);
            // The map can already be in the list while it is not yet running; only once it runs
            // modally is the click sent.
            if (prices == nullptr || !prices->IsRunningModal()) continue;
            CView* close = prices->GetCommandBar()->FindChild(rc::kEnterPort);
            // An ASSERT in the lambda leaves only the lambda. The test itself goes on, and with no
            // click made the stop ends the loop.
            ASSERT_NE(close, nullptr);
            // The button is asked where it is on the screen, and 4 is added both ways to land
            // inside it and not on its edge.
            const SPoint at = close->GetScreenPosition();
            const std::uint32_t now = platform::TickCount();
            // The moment the map opens depends on the keeper's talk, so the events are timed from
            // now and not from kStart.
            platform::ScriptInput(
                {now + 100, K::MouseMove, platform::Key::Space, at.x + 4, at.y + 4, 0});
            platform::ScriptInput({now + 150, K::MouseDown, platform::Key::Space, 0, 0, 0});
            platform::ScriptInput({now + 200, K::MouseUp, platform::Key::Space, 0, 0, 0});
            // Without this flag every further frame would queue another click.
            clicked = true;
        }
    });
    {
        QuitAt stop(kStart + kStop);
        RunPriceMap();
    }
    EXPECT_TRUE(clicked);
    EXPECT_LT(platform::TickCount() - kStart, kStop) << "the map's close button left it open";
    const std::vector<PresenterCall> talks = presenter.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 1u);
    // The index is checked before it is used. A negative id becomes a huge number in the cast and
    // fails here too.
    ASSERT_LT(static_cast<std::size_t>(talks[0].id), own.size());
    EXPECT_EQ(own[static_cast<std::size_t>(talks[0].id)], enhanced[19]);
    SetGameState(GameState::Playing);
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
}

// The price map's money box is drawn again in place after each paid pick (picked here by a click
// on the town): a sum with fewer digits leaves nothing of the longer one before it, the box is
// as a map opened on that sum shows it (ten thousand less a fee of 200 once left a speck of the
// fifth digit's shadow under the field).
TEST_F(RouteMapScreen, TheMoneyBoxDrawnAgainLeavesNothingOfALongerSum) {
    using K = platform::ScriptedInputKind;
    constexpr std::uint32_t kStart = 600000;
    const int town = TownIn(kSeaAreaMediterranean);
    CTown& record = GetTownTable().GetTown(town);
    record.SetInUse(true);
    record.SetDiscovered(true);
    CForce& force = GetForceTable().GetForce(HeroForceIndex());
    // A force's money can only be changed by an amount, so the difference is added: from 10000 to
    // 9800 that is -200.
    const auto setMoney = [&](std::int64_t n) { force.AddMoney(n - force.GetMoney()); };
    // The box of a map opened on the sum.
    const auto freshBox = [&](std::int64_t money) {
        // The sum has to be set before the map is created, since the box is drawn with the money
        // the force has at that moment. The result is the reference that a redrawn box is compared
        // with.
        setMoney(money);
        CRouteMap plain;
        EXPECT_EQ(plain.Create(kSeaAreaMediterranean, 1, 0), 1);
        std::vector<std::uint16_t> pixels = Pixels(*plain.GetMoneyBox());
        plain.Teardown();
        return pixels;
    };
    // The pairs cover one digit fewer, many digits fewer, a short sum followed by a long one, and
    // two sums of the same length that differ in one digit.
    const struct {
        std::int64_t before, after;
    } cases[] = {{10000, 9800}, {99999999, 7}, {7, 88888888}, {1111, 1011}};
    ASSERT_TRUE(StartScriptedInput(kStart));
    ViewManager().Reset();
    ViewManager().Start();
    CMarketPriceRouteMap prices;
    ASSERT_EQ(prices.Open(kSeaAreaMediterranean), 1);
    ASSERT_NE(prices.GetMoneyBox(), nullptr);
    CView* marker = prices.GetMapView()->FindChild(rc::kFirstTown + town);
    ASSERT_NE(marker, nullptr);
    // The marker's position is taken once and used for every round, because the map is opened on
    // the same area each time.
    const SPoint at = marker->GetScreenPosition();
    std::uint32_t t = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        setMoney(c.before);
        // Draws the earlier sum into the box first; without it there would be nothing for the
        // second drawing to cover.
        prices.UpdateInfoBoxes();
        platform::ScriptInput(
            {kStart + t, K::MouseMove, platform::Key::Space, at.x + 8, at.y + 8, 0});
        platform::ScriptInput({kStart + t + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({kStart + t + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
        t += 400;
        // PickTown runs until the queued click is played and returns the town hit, so the box is
        // drawn again after a real pick as it is in play.
        EXPECT_EQ(prices.PickTown(), town);
        setMoney(c.after);
        prices.UpdateInfoBoxes();
        // The pixels are taken before Close, while the box still exists, and before freshBox
        // creates a second map.
        const std::vector<std::uint16_t> again = Pixels(*prices.GetMoneyBox());
        prices.Close();
        EXPECT_EQ(again, freshBox(c.after));
        // The map is opened again for the next round, so one is also open after the last round and
        // is closed below the loop.
        ViewManager().Reset();
        ViewManager().Start();
        ASSERT_EQ(prices.Open(kSeaAreaMediterranean), 1);
    }
    prices.Close();
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
}

TEST_F(RouteMapScreen, TheSceneHasSixCommandsAndNoMoneyBox) {
    CSeaAreaScene scene;
    ASSERT_EQ(scene.Create(kSeaAreaEastAsia, 1, 0), 1);
    EXPECT_EQ(ShownIds(*scene.GetCommandBar()), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(scene.GetMoneyBox(), nullptr);
    // Button 3 is the one the bar offers by default.
    EXPECT_EQ(scene.GetCommandBar()->GetDefaultChild(), scene.GetCommandBar()->FindChild(3));
    scene.ActivateView();
    GetDisplay().DisplayFrame();
    GetDisplay().DisplayFrame();
    if (platform::TextFaceAvailable()) {
        EXPECT_TRUE(test::MatchesGolden(GoldenName("sea_area_scene"), test::CaptureFrame(sink)));
    }
    // The lower left of the bar lets clicks through to the title and the force strip.
    EXPECT_EQ(scene.GetCommandBar()->HitTest({100, 30}), 0);
    EXPECT_EQ(scene.GetCommandBar()->HitTest({500, 30}), 1);
    EXPECT_EQ(scene.GetCommandBar()->HitTest({100, 10}), 1);
    // F1 is not the scene's; no time passes in it.
    EXPECT_EQ(scene.OnShortcut(0), 0);
    scene.Teardown();
}

// The sea-area scene itself, and stand-ins for every other scene.
struct CSeaAreaSceneFactory final : CSceneFactory {
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == SceneKind::SeaArea) return std::make_unique<CSeaAreaScene>();
        return standIns.MakeScene(kind);
    }
    CStandInSceneFactory standIns;
};

// A scene manager whose current place is a sea area.
struct CSeaAreaManager : CSceneManager {
    // EXPECT is used because a fatal assertion cannot be used in a constructor. The scene factory
    // has to be bound before a manager is built, since the scenes are made here.
    explicit CSeaAreaManager(int area) {
        EXPECT_EQ(CreateScenes(), 1);
        SetCurrentSceneDesc(SSceneDesc::ForSeaArea(area));
    }
};

TEST_F(RouteMapScreen, TheSceneHandsOverToTheOceanAndThePortAndTakesShortcuts) {
    CSeaAreaSceneFactory factory;
    // Stands in for the screens that the map can open. Only the personnel view is counted; the
    // others do nothing, and the town view is refused with null.
    struct Screens : CRouteMapScreens {
        int decks = 0;
        void RunDeckPersonnelView() override { ++decks; }
        void RunForceInformationView(int, int, std::uint32_t) override {}
        std::unique_ptr<CRectView> CreateTownInformationView(int, std::uint32_t) override {
            return nullptr;
        }
    } screens;
    // Binding returns what was bound before, and both are put back at the end, since the new ones
    // live on this test's stack. The managers stand in inner blocks so that they are gone by then.
    CSceneFactory* previous = BindSceneFactory(&factory);
    CRouteMapScreens* previousScreens = BindRouteMapScreens(&screens);
    const int departure = TownIn(kSeaAreaEastAsia);
    // The port to return to is taken from the departure town, so it is set before the scene is
    // asked to enter port.
    Data().SetDeparture(departure);
    {
        CSeaAreaManager manager(kSeaAreaEastAsia);
        auto* scene = dynamic_cast<CSeaAreaScene*>(manager.GetScene(SceneKind::SeaArea));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->GetKind(), SceneKind::SeaArea);
        ASSERT_EQ(scene->Create(kSeaAreaEastAsia, 1, 0), 1);
        // F2 opens the posts, through the map's own dispatch.
        EXPECT_EQ(scene->OnShortcut(1), 1);
        EXPECT_EQ(screens.decks, 1);
        // Setting sail asks for the ocean and ends the run with the command.
        EXPECT_EQ(scene->OnChildCommand(nullptr, rc::kSail, ShortcutTrigger()), 0);
        EXPECT_EQ(scene->GetModalResult(), rc::kSail);
        EXPECT_TRUE(manager.HasPendingScene());
        scene->Teardown();
    }
    {
        // A fresh manager is needed, as the first one already has a scene pending and could not
        // show that entering port asks for one as well.
        CSeaAreaManager manager(kSeaAreaEastAsia);
        auto* scene = dynamic_cast<CSeaAreaScene*>(manager.GetScene(SceneKind::SeaArea));
        ASSERT_EQ(scene->Create(kSeaAreaEastAsia, 1, 0), 1);
        EXPECT_EQ(scene->OnEnterPort(), 0);
        EXPECT_TRUE(manager.HasPendingScene());
        scene->Teardown();
    }
    BindRouteMapScreens(previousScreens);
    BindSceneFactory(previous);
}

// The town panel is modal, on the plain map dialog and on the sea-area scene alike: while a
// town's panel is up, a click on another town's marker beside it, or on the north area button,
// changes nothing; once the panel's close button has taken it away, the same marker shows that
// town's panel.
TEST_F(RouteMapScreen, ATownPanelKeepsItsTownUntilItIsClosed) {
    using K = platform::ScriptedInputKind;
    // The panel begins at x 496, so the close point of the panel and that of the map both lie in
    // its strip; the map's can be reached only after the panel is gone. The north button lies to
    // the left, outside the panel.
    constexpr std::uint32_t kStart = 700000;
    constexpr int kArea = kSeaAreaMediterranean;
    constexpr SPoint kNorthButton{320, 56};
    constexpr SPoint kPanelClose{608, 456};
    constexpr SPoint kMapClose{586, 12};  // enter port on the scene
    CSeaAreaSceneFactory factory;
    struct Screens : CRouteMapScreens {
        std::vector<int> panels;
        void RunDeckPersonnelView() override {}
        void RunForceInformationView(int, int, std::uint32_t) override {}
        std::unique_ptr<CRectView> CreateTownInformationView(int town,
                                                             std::uint32_t layer) override {
            // This list is the evidence of the test: every panel that is opened leaves its town
            // here, in order.
            panels.push_back(town);
            auto view = std::make_unique<CTownInformationView>();
            if (!view->Create(town, layer, {496, 0}, 0, nullptr)) return nullptr;
            return view;
        }
    } screens;
    CSceneFactory* previousScenes = BindSceneFactory(&factory);
    CRouteMapScreens* previousScreens = BindRouteMapScreens(&screens);
    for (int t = 0; t < edition::kTownCount; ++t) {
        if (GetTownTable().GetTown(t).GetSeaAreaIndex() != kArea) continue;
        GetTownTable().GetTown(t).SetInUse(true);
        GetTownTable().GetTown(t).SetDiscovered(true);
    }
    ASSERT_TRUE(StartScriptedInput(kStart));
    std::uint32_t t = 0;
    // Queues a whole click and moves the time on by 400, leaving 300 between a release and the
    // next move. Nothing is played yet; all clicks wait for the modal run.
    const auto click = [&](SPoint at) {
        platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        platform::ScriptInput({kStart + t + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({kStart + t + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
        t += 400;
    };
    const struct {
        const char* name;
        bool scene;
    } maps[] = {{"the plain map", false}, {"the sea-area scene", true}};
    for (const auto& m : maps) {
        SCOPED_TRACE(m.name);
        ViewManager().Reset();
        ViewManager().Start();
        screens.panels.clear();
        CSeaAreaManager manager(kArea);
        CRouteMap plain;
        auto* sceneMap = dynamic_cast<CSeaAreaScene*>(manager.GetScene(SceneKind::SeaArea));
        ASSERT_NE(sceneMap, nullptr);
        // Both kinds of map are driven through the common base class, so one script serves for the
        // dialog and for the scene.
        CRouteMap& shown = m.scene ? static_cast<CRouteMap&>(*sceneMap) : plain;
        ASSERT_EQ(shown.Create(kArea, 1, 0), 1);
        shown.ActivateView();
        // Two towns whose markers lie beside the panel, the first the port left.
        std::vector<std::pair<int, SPoint>> towns;
        // The subtraction turns an identifier into a town number, and the range check drops
        // villages, fleets and other children. Markers reaching x 496 are left out because the
        // panel would cover them.
        for (CView* c = shown.GetMapView()->HeadChild(); c != nullptr; c = c->NextSibling()) {
            const int town = c->GetId() - rc::kFirstTown;
            const SPoint at = c->GetScreenPosition();
            if (town >= 0 && town < edition::kTownCount && at.x + 16 < 496)
                towns.push_back({town, {at.x + 8, at.y + 8}});
        }
        ASSERT_GE(towns.size(), 2u);
        // Makes the first town the port left, so the marker clicked first is that of the departure
        // town.
        Data().SetDeparture(towns[0].first);
        // Seven clicks at 400 apart take 2800, so the first map plays from 0 to 2800 and the
        // second continues from there. If the panel were not modal, the second or third click
        // would add a town to the list or change the area.
        click(towns[0].second);
        click(towns[1].second);  // behind the first town's panel: nothing
        click(kNorthButton);     // behind the panel too
        click(kPanelClose);
        click(towns[1].second);  // now its panel
        click(kPanelClose);
        click(kMapClose);
        {
            QuitAt stop(kStart + t + 5000);
            shown.RunModal(-1);
        }
        // The state is still Playing only if the last click closed the map; a run ended by the
        // stop would have left Quit.
        EXPECT_EQ(GetGameState(), GameState::Playing);
        EXPECT_EQ(screens.panels, (std::vector<int>{towns[0].first, towns[1].first}));
        EXPECT_EQ(shown.GetArea(), kArea);
        shown.DeactivateView();
        shown.Teardown();
    }
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
    BindRouteMapScreens(previousScreens);
    BindSceneFactory(previousScenes);
}

TEST_F(RouteMapScreen, ForceStripsListTheStrongestFirstThreeAtATime) {
    const int area = kSeaAreaMediterranean;
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        if (GetTownTable().GetTown(t).GetSeaAreaIndex() != area) continue;
        GetTownTable().GetTown(t).SetInUse(true);
        // Shares from the loaded world are removed in every town of the area, so the strip counts
        // only the forces set up below.
        ClearShares(t);
        towns.push_back(t);
    }
    ASSERT_GE(towns.size(), 3u);
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        for (int t : towns)
            ClearShares(t);
        // Forces 3.. hold a share each; force 3 + i has power 10 * i: the last is strongest.
        for (int i = 0; i < count; ++i) {
            // The forces are spread over three towns: with five of them, towns 0 and 1 hold two
            // forces each and town 2 one. Only the area's sum matters, not which town a share is
            // in.
            Hold(towns[static_cast<std::size_t>(i % 3)], 3 + i, 10);
            CForce& force = GetForceTable().GetForce(3 + i);
            // Power is set by adding the difference to what is there. Force 3 gets 0 and is still
            // listed, because it holds a share.
            force.AddAreaPower(area, 10 * i - force.GetAreaPower(area));
        }
        CForceSelectView strip;
        ASSERT_EQ(strip.Create(area, 8, rc::kFirstForce, nullptr), 1);
        strip.ActivateView();
        ASSERT_EQ(strip.GetCount(), count);
        // With five forces this is force 7, whose power of 40 is the highest.
        EXPECT_EQ(strip.GetForce(0), 3 + count - 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(strip.NameButton(i)->IsShown(), i < count) << i;
        // The strip has three name buttons, so scrolling to the right is offered only from four
        // forces on, and to the left not before something has been scrolled.
        EXPECT_EQ(strip.ScrollButton(true)->IsShown(), count > 3);
        EXPECT_FALSE(strip.ScrollButton(false)->IsShown());
        if (count == 5) {
            strip.OnChildCommand(nullptr, CForceSelectView::kRightButton, ShortcutTrigger());
            // The first entry can be at most 5 - 3 = 2: entries 2, 3 and 4 then fill the three
            // buttons, and the right button disappears because nothing follows.
            EXPECT_EQ(strip.GetFirst(), 2);
            EXPECT_FALSE(strip.ScrollButton(true)->IsShown());
            EXPECT_TRUE(strip.ScrollButton(false)->IsShown());
            strip.OnChildCommand(nullptr, CForceSelectView::kLeftButton, ShortcutTrigger());
            EXPECT_EQ(strip.GetFirst(), 0);
        }
        strip.Detach();
    }
}

TEST_F(RouteMapScreen, AFleetInATownMakesAPileWhoseFleetThePickerCannotChoose) {
    const int town = TownIn(kSeaAreaMediterranean);
    CTown& record = GetTownTable().GetTown(town);
    record.SetInUse(true);
    record.SetDiscovered(true);
    Force(1, 12, 62);
    CFleet& fleet = FleetOf(20, 64, 1, town);
    // Putting the fleet exactly on the town makes both markers overlap, and it has to be known to
    // get a marker at all.
    fleet.SetPosition(record.GetPosition());
    fleet.SetKnown(true);
    CSelectTownRouteMap picker;
    ASSERT_EQ(picker.Open(kSeaAreaMediterranean), 1);
    CSeaAreaMapView& mapView = *picker.GetMapView();
    CSeaAreaFleetView* fleetMarker = mapView.GetFleetMarker(20);
    auto* townMarker = dynamic_cast<CSeaAreaTownView*>(mapView.FindChild(rc::kFirstTown + town));
    ASSERT_TRUE(fleetMarker && townMarker);
    EXPECT_FALSE(fleetMarker->IsMapSelectable());
    // This is the position within the map view, which BuildPile expects, unlike the screen
    // position used for clicks. Adding 8 both ways lands inside the marker.
    const SPoint at = townMarker->GetPosition();
    CPileMaster pile;
    mapView.BuildPile(pile, {at.x + 8, at.y + 8});
    ASSERT_EQ(pile.size(), 2u);
    CPileMenuData menu(pile, {});
    // Two objects and the cancel entry make three, with cancel at index 2 behind them.
    EXPECT_EQ(menu.GetCount(), 3);
    EXPECT_EQ(menu.GetCancelIndex(), 2);
    EXPECT_STREQ(menu.GetText(2), "取消");
    // The order in the pile is left open; what is tested is that just the entry of the town can be
    // chosen.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(menu.IsEnabled(i), pile[static_cast<std::size_t>(i)] == townMarker) << i;
    // The tip of the pile names the object with "等"; leaving forgets it.
    mapView.SetObjectTip(townMarker, {at.x, at.y});
    // The tip keeps a reference made of class and index and no pointer to the marker.
    EXPECT_EQ(mapView.GetTipObject(), MakeObjectRef(static_cast<int>(ClassCode::Town), town));
    EXPECT_TRUE(mapView.GetTipSeveral());
    EXPECT_EQ(picker.GetTipText(record, &record, true),
              record.GetName() + "等\n" + FormatLatLong(record.GetPosition()));
    mapView.SetObjectTip(nullptr, {});
    EXPECT_EQ(mapView.GetTipObject(), kNoObjectRef);
    picker.Close();
}

TEST_F(RouteMapScreen, ThePriceMapShowsFeesAndItsMarkersPulse) {
    const int town = TownIn(kSeaAreaMediterranean);
    CTown& record = GetTownTable().GetTown(town);
    ClearShares(town);
    // The fee is 0 in the town where the fleet lies and lower with a share, so both are removed to
    // get the full 200.
    Fleet().SetTownByte(edition::kTownNone);
    CMarketPriceRouteMap prices;
    // The text is asked of a map that was never opened, so it comes from the town and the tables
    // and needs no views. With the last argument true, the tip stands for several objects and
    // leaves out the fee.
    const std::string fee = prices.GetTipText(record, &record, false);
    EXPECT_NE(fee.find(std::string("閱覽費 ") + FullWidthNumber(200)), std::string::npos) << fee;
    EXPECT_EQ(prices.GetTipText(record, &record, true).find("閱覽費"), std::string::npos);
    EXPECT_EQ(prices.IsFleetShown(0), 1);
    EXPECT_EQ(prices.IsFleetShown(20), 0);

    CFashionSprite marker(nullptr, 0);
    const SRect home{100, 100, 124, 124};
    marker.SetHome(home);
    std::vector<SRect> sizes;
    // The marker changes size every six updates, and the last update of each step is sampled: 5,
    // 11, 17, 23 and 29.
    for (int update = 0; update < 30; ++update) {
        marker.Update();
        if (update % 6 == 5) sizes.push_back(marker.GetRect());
    }
    ASSERT_EQ(sizes.size(), 5u);
    // The first size is drawn in by 6 on each side, from 24 to 12 across, around the same middle
    // at 112. After 30 updates the marker is back at its home size and on frame 0, so the pulse
    // can run on without a jump.
    EXPECT_EQ(sizes[0], (SRect{106, 106, 118, 118}));
    EXPECT_EQ(sizes[4], home);
    EXPECT_EQ(marker.GetFrame(), 0);
}

TEST_F(RouteMapScreen, StrangersAreShownOnlyOnceMetAndNotWhileRetreating) {
    // The area is found from the point alone. It must be a real one, since the fleets are looked
    // for on the map of that area.
    const int area = AreaForPlace(edition::kTownNone, fleetAt);
    ASSERT_NE(area, kSeaAreaWholeWorld);
    Force(1, 12, 62);
    CFleet& stranger = FleetOf(20, 64, 1);
    // Neither fleet is in a town, so both are placed by their position, the stranger 200 to the
    // side of the other.
    stranger.SetTownByte(edition::kTownNone);
    stranger.SetPosition({fleetAt.x + 200, fleetAt.y});
    Fleet().SetTownByte(edition::kTownNone);
    // An unknown fleet is hidden, a known one shown, and a known one with order 6 hidden again:
    // being met is needed but is not enough.
    const struct {
        bool known;
        int order;
        bool shown;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, 6, false}};
    for (const auto& c : cases) {
        stranger.SetKnown(c.known);
        stranger.SetOrder(c.order, edition::kTownNone);
        // The map is created anew in each round, after the fleet's flags are set, so its markers
        // reflect this round's state.
        CRouteMap routeMap;
        ASSERT_EQ(routeMap.Create(area, 1, 0), 1);
        EXPECT_NE(routeMap.GetMapView()->GetFleetMarker(0), nullptr);
        EXPECT_EQ(routeMap.GetMapView()->GetFleetMarker(20) != nullptr, c.shown)
            << c.known << " " << c.order;
        routeMap.Teardown();
    }
}

}  // namespace
}  // namespace nv7
