// The sailor distribution: the three rules over one table of fleets and pools, the row buttons'
// limits, what confirm does with sailors left ashore, each edition's button ids, the runner
// without ships, the screen without its pictures, and the screen as drawn.
#include "screens/crew_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

#include "screens/screen_world_fixture.h"
#include "support/damaged_pack.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

class CrewDistributionTest : public test::ScreenWorldTest {
protected:
    // The hero's fleet of `count` ships (type 8), `aboard` sailors on each.
    static void BuildFleet(int count, int aboard) {
        for (int i = 0; i < count; ++i)
            AddShip(i, i, 8).SetSailors(aboard);
    }
    static int Sailors(int ship) { return GetShipTable().GetShip(ship).GetSailors(); }
    static void Press(CCrewView& view, int id) { view.OnChildCommand(nullptr, id, {}); }
    std::vector<int> TalkIds() const {
        std::vector<int> ids;
        for (const PresenterCall& c : presenter_.calls)
            if (c.kind == PresenterCall::Kind::Talk || c.kind == PresenterCall::Kind::TalkYesNo)
                ids.push_back(c.id);
        return ids;
    }
};

std::vector<int> Crews(const CCrewData& data) {
    std::vector<int> crews;
    for (int i = 0; i < data.GetShipCount(); ++i)
        crews.push_back(data.GetRow(i).sailors);
    return crews;
}

TEST(CrewRules, EachRuleSpreadsThePoolAsTheTableSays) {
    enum Rule { kFlagshipFirst, kEvenly, kMinimum };
    const struct {
        const char* name;
        std::vector<int> required, maximum;
        int pool;
        Rule rule;
        std::vector<int> expected;
    } cases[] = {
        // One ship: a pool up to its maximum goes aboard whole; minimum stops at the requirement.
        {"one ship, short", {10}, {30}, 8, kFlagshipFirst, {8}},
        {"one ship, short", {10}, {30}, 8, kEvenly, {8}},
        {"one ship, short", {10}, {30}, 8, kMinimum, {8}},
        {"one ship, above need", {10}, {30}, 20, kFlagshipFirst, {20}},
        {"one ship, above need", {10}, {30}, 20, kEvenly, {20}},
        {"one ship, above need", {10}, {30}, 20, kMinimum, {10}},
        {"one ship, above maximum", {10}, {30}, 50, kEvenly, {30}},
        // A pool at least all maxima: every ship full, minimum only the requirements.
        {"plenty", {10, 20, 30}, {20, 40, 60}, 200, kFlagshipFirst, {20, 40, 60}},
        {"plenty", {10, 20, 30}, {20, 40, 60}, 200, kEvenly, {20, 40, 60}},
        {"plenty", {10, 20, 30}, {20, 40, 60}, 200, kMinimum, {10, 20, 30}},
        // Below all requirements: the flagship is crewed first, else all share.
        {"below needs", {10, 20, 30}, {20, 40, 60}, 15, kFlagshipFirst, {10, 3, 2}},
        {"below needs", {10, 20, 30}, {20, 40, 60}, 15, kEvenly, {5, 5, 5}},
        {"below needs", {10, 20, 30}, {20, 40, 60}, 15, kMinimum, {5, 5, 5}},
        {"below needs, second pass", {10, 20, 30}, {20, 40, 60}, 35, kEvenly, {10, 13, 12}},
        // Between the requirements and the maxima.
        {"between", {10, 20, 30}, {20, 40, 60}, 100, kFlagshipFirst, {20, 35, 45}},
        {"between", {10, 20, 30}, {20, 40, 60}, 100, kEvenly, {20, 36, 44}},
        {"between", {10, 20, 30}, {20, 40, 60}, 100, kMinimum, {10, 20, 30}},
        // The remainder goes to the ship with room for it.
        {"remainder", {0, 0}, {1, 100}, 50, kEvenly, {1, 49}},
        // No ship: nothing to do.
        {"no ship", {}, {}, 10, kEvenly, {}},
    };
    for (const auto& c : cases) {
        std::vector<SCrewRow> rows;
        for (std::size_t i = 0; i < c.required.size(); ++i)
            rows.push_back({nullptr, 0, c.required[i], c.maximum[i]});
        CCrewData data;
        data.Set(rows, c.pool);
        switch (c.rule) {
            case kFlagshipFirst:
                data.DistributeFlagshipFirst();
                break;
            case kEvenly:
                data.DistributeEvenly();
                break;
            case kMinimum:
                data.DistributeMinimum();
                break;
        }
        EXPECT_EQ(Crews(data), c.expected) << c.name << " rule " << c.rule;
        EXPECT_GE(data.GetUnassigned(), 0) << c.name;
    }
}

TEST_F(CrewDistributionTest, RowButtonsStayWithinTheMaximumAndWhatIsFree) {
    BuildFleet(1, 5);
    CCrewView view;
    ASSERT_EQ(view.Create(3, 400), 1);
    const int maximum = view.GetRow(0).maximum;
    const int required = view.GetRow(0).required;
    ASSERT_GT(maximum, 8);
    const int row = kCrewButtonIds.firstRow;
    const struct {
        const char* name;
        int start;
        int button;
        int expected;
    } cases[] = {
        {"one more", 5, row + 1, 6},
        {"one more with nothing free", 8, row + 1, 8},
        {"one less", 5, row, 4},
        {"one less at one", 1, row, 0},
        {"none", 5, row + 2, 0},
        {"required, as far as the pool goes", 0, row + 3, std::min(required, 8)},
        {"maximum, as far as the pool goes", 0, row + 4, 8},
    };
    for (const auto& c : cases) {
        view.SetSailors(0, c.start);
        Press(view, c.button);
        EXPECT_EQ(view.GetRow(0).sailors, c.expected) << c.name;
        EXPECT_EQ(view.GetAssigned() + view.GetUnassigned(), 8) << c.name;
    }
    // A ship at its maximum takes no more even with sailors free.
    CCrewView roomy;
    ASSERT_EQ(roomy.Create(maximum, 401), 1);
    roomy.SetSailors(0, maximum);
    Press(roomy, row + 1);
    EXPECT_EQ(roomy.GetRow(0).sailors, maximum);
    // Reset puts back what is aboard.
    Press(roomy, kCrewButtonIds.reset);
    EXPECT_EQ(roomy.GetRow(0).sailors, 5);
}

TEST_F(CrewDistributionTest, ConfirmKeepsTheScreenWhileNobodyIsAboardAndAsksBeforeLeavingMen) {
    const bool base = edition::kIsBase;
    const std::set<int> nobodyLines =
        base ? std::set<int>{2456, 2457, 2458, 2459} : std::set<int>{2538, 2539, 2540, 2541, 2542};
    const std::set<int> questions = base ? std::set<int>{2436, 2437, 2438, 2439, 2440, 2441}
                                         : std::set<int>{77, 78, 79, 80, 81, 82};
    BuildFleet(2, 0);
    {
        // Every sailor ashore and none aboard: the first mate objects and nothing is written.
        CCrewView view;
        ASSERT_EQ(view.Create(10, 400), 1);
        Press(view, kCrewButtonIds.confirm);
        ASSERT_EQ(TalkIds().size(), 1u);
        EXPECT_TRUE(nobodyLines.contains(TalkIds()[0])) << TalkIds()[0];
        EXPECT_EQ(Sailors(0) + Sailors(1), 0);
        // Some aboard and some left: he asks; no keeps the screen, yes writes the crews.
        Press(view, kCrewButtonIds.firstRow + 1);
        presenter_.answers = {0, 1};
        Press(view, kCrewButtonIds.confirm);
        EXPECT_EQ(Sailors(0), 0) << "no keeps the screen";
        Press(view, kCrewButtonIds.confirm);
        ASSERT_EQ(TalkIds().size(), 3u);
        EXPECT_TRUE(questions.contains(TalkIds()[1])) << TalkIds()[1];
        EXPECT_EQ(Sailors(0), 1);
        EXPECT_EQ(view.GetModalResult(), 1);
    }
    {
        // All placed: it closes at once, answering whether a crew changed.
        presenter_.calls.clear();
        CCrewView view;
        ASSERT_EQ(view.Create(0, 400), 1);
        Press(view, kCrewButtonIds.confirm);
        EXPECT_TRUE(TalkIds().empty());
        EXPECT_EQ(view.GetModalResult(), 0);
    }
}

TEST_F(CrewDistributionTest, EachEditionNumbersItsButtons) {
    BuildFleet(2, 0);
    CCrewView view;
    ASSERT_EQ(view.Create(0, 400), 1);
    view.ActivateView();
    std::set<int> ids;
    for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
        ids.insert(child->GetId());
    // Base: flagship first 0, even 1, confirm 2, reset 3, rows from 4; no minimum.
    std::set<int> expected = {0, 1, 2, 3};
    const int rows = edition::kIsBase ? 4 : 5;
    if (!edition::kIsBase) expected.insert(4);
    for (int id = rows; id < rows + 10; ++id)
        expected.insert(id);
    EXPECT_EQ(ids, expected);
    // The cancel key presses confirm, the newest button.
    ASSERT_NE(view.GetDefaultChild(), nullptr);
    EXPECT_EQ(view.GetDefaultChild()->GetId(), kCrewButtonIds.confirm);
}

TEST_F(CrewDistributionTest, TheRunnerLeavesAtOnceWithoutShips) {
    Fleet().GetFleetShip(0).Clear();
    EXPECT_EQ(RunCrewView(20, 401), 0);
    EXPECT_TRUE(presenter_.calls.empty());
}

// Pictures of infobox2.nv7 that cannot be read (the background's top, 51, with 44; the base
// edition's top is 24), all of them, or the whole pack gone: the screen still opens, and its
// buttons, drawn from the shared pieces where their faces are gone, take clicks.
TEST_F(CrewDistributionTest, WithoutItsPicturesTheScreenOpensAndItsButtonsTakeClicks) {
    const std::filesystem::path pack = folder.Game() / "infobox2.nv7";
    const std::function<bool()> damages[] = {
        [&] {
            return edition::kIsBase ? test::DamagePackEntries(pack, {24, 44})
                                    : test::DamagePackEntries(pack, {44, 51});
        },
        [&] { return test::DamageAllPackEntries(pack); },
        [&] { return std::filesystem::remove(pack); },
    };
    BuildFleet(2, 0);
    for (std::size_t d = 0; d < std::size(damages); ++d) {
        ASSERT_TRUE(test::WriteDemoPack(
            edition::kIsBase ? demodata::WriteBaseWidgetBoxes : demodata::WriteWidgetBoxes,
            folder.Game()));
        ASSERT_TRUE(damages[d]());
        for (int ship = 0; ship < 2; ++ship)
            GetShipTable().GetShip(ship).SetSailors(0);
        bool opened = false;
        test::FrameScript look([&] {
            for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
                opened = opened || dynamic_cast<CCrewView*>(v) != nullptr;
        });
        // Two rows: the screen at (64, 138), its foot at 136; "even" at (392, 148), confirm at
        // (356, 180).
        const std::uint32_t t = Now() + 200;
        Click(t, 64 + 392 + 8, 138 + 148 + 8);
        Click(t + 400, 64 + 356 + 8, 138 + 180 + 8);
        EXPECT_EQ(RunCrewView(20, 401), 1) << d;
        EXPECT_TRUE(opened) << d;
        EXPECT_GE(Now(), t + 400) << d;
        EXPECT_EQ(Sailors(0), 10) << d;
        EXPECT_EQ(Sailors(1), 10) << d;
    }
}

TEST_F(CrewDistributionTest, ADistributedFleetSavesAndLoadsByteForByte) {
    BuildFleet(3, 2);
    CCrewData crew;
    crew.Init(40);
    crew.DistributeFlagshipFirst();
    ASSERT_EQ(crew.Apply(), 1);
    EXPECT_EQ(Sailors(0) + Sailors(1) + Sailors(2), 46 - crew.GetUnassigned());
    const std::vector<std::uint8_t> saved = test::SaveBody([](CSaveDataFile& f) { SaveWorld(f); });
    ASSERT_TRUE(test::LoadBody(saved, [](CSaveDataFile& f) { GetWorld().Load(f); }));
    EXPECT_EQ(test::SaveBody([](CSaveDataFile& f) { SaveWorld(f); }), saved);
}

TEST_F(CrewDistributionTest, TheScreenShowsShortCrewsInRed) {
    SKIP_WITHOUT_TYPEFACE();
    BuildFleet(2, 0);
    CCrewView view;
    ASSERT_EQ(view.Create(1000, 400), 1);
    view.SetSailors(1, view.GetRow(1).maximum);
    view.Redraw();
    view.ActivateView();
    ShowFrame();
    // Two rows: 204 high, centred at (64, 138); each row's crew box at (240, y + 32).
    constexpr std::uint16_t kRed = 0xF800;
    const SRect firstCrew{64 + 240, 138 + 40, 64 + 288, 138 + 56};
    const SRect secondCrew{64 + 240, 138 + 104, 64 + 288, 138 + 120};
    EXPECT_GT(Count(firstCrew, kRed), 5) << "no sailors aboard is short";
    EXPECT_GT(Count(secondCrew, 0xFFFF), 5);
    EXPECT_EQ(Count(secondCrew, kRed), 0);
    // The totals beside their labels and the foot's buttons.
    const SRect totals{64 + 148, 138 + 136 + 6, 64 + 212, 138 + 136 + 54};
    EXPECT_GT(Count(totals, 0xFFFF), 10);
}

}  // namespace
}  // namespace nv7
