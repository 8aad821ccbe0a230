// The deck screen's postings, swaps and refusals, its person list, the panel's bars, the crew's
// complaints and the lines said on deck; and the screen as a captured frame.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base_edition/deck/deck_remarks.h"
#include "base_edition/deck/deck_view.h"
#include "deck_fixture.h"
#include "game/events/event.h"
#include "platform/input.h"
#include "screens/crew_view.h"
#include "support/test_paths.h"
#include "ui/sprites/indicate_frame.h"
#include "world/save/game_image.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

using test::DeckTest;
using Kind = PresenterCall::Kind;

// The base edition's message texts by id (UTF-8), as its message file is made from them.
std::map<int, std::string> BaseTexts() {
    std::map<int, std::string> texts;
    std::ifstream in(std::string(test::WorldDataDir()) + "/messages/base.txt");
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        texts[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
    }
    return texts;
}

// The remark balloon's columns of 6 pixels (a full-width character takes two): its 320-pixel
// surface less the margins.
constexpr int kRemarkColumns = (320 - 2 * 4) / 6;

// A line said on deck: a written text, shown as it is (a conversion in it would show as "%s"),
// that the remark balloon holds on one line.
void ExpectWrittenLine(const std::map<int, std::string>& texts, int id, const std::string& what) {
    ASSERT_NE(id, kNoLine) << what;
    const auto text = texts.find(id);
    ASSERT_NE(text, texts.end()) << what << ": " << id;
    // The texts file is UTF-8, this source's literals are not.
    const std::u8string placeholder = u8"訊息";
    EXPECT_EQ(text->second.find(reinterpret_cast<const char*>(placeholder.c_str())),
              std::string::npos)
        << what << ": " << id;
    EXPECT_EQ(text->second.find('%'), std::string::npos) << what << ": " << id;
    int columns = 0;
    for (const char c : text->second) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ++columns;
        else if (byte >= 0xC0)
            columns += 2;  // the first byte of a character beyond ASCII
    }
    EXPECT_LE(columns, kRemarkColumns) << what << ": " << id;
}

constexpr int kStrong = 5;
constexpr int kWeak = 6;

class DeckViewTest : public DeckTest {
protected:
    void SetUp() override {
        DeckTest::SetUp();
        Officer(kStrong);
        CPerson& weak = Officer(kWeak);
        for (int a = 0; a < 6; ++a)
            weak.SetAttribute(a, 1);
        TheEvent().GetFlagSet().Set(2, false);
        CDeckPersonnelCharaMgr::LastVisitTick() = GetWorld().GetTickCount();
        ASSERT_TRUE(view.Create(1));
        view.ActivateView();
    }
    void TearDown() override {
        view.DeactivateView();
        view.Detach();
        TheEvent().GetFlagSet().Set(2, false);
        DeckTest::TearDown();
    }
    std::vector<PresenterCall> Said(Kind kind) const { return presenter_.CallsOf(kind); }

    CDeckView view;
};

TEST_F(DeckViewTest, ChoosingACabinPostsSwapsOrRefuses) {
    // The strong officer on the lookout (3), the weak one forced onto the gun battery (11).
    Seat(3, kStrong);
    ASSERT_TRUE(Data().SetPostPerson(11, kWeak));
    // His own cabin: nothing moves, the selection ends.
    view.OnCabinChosen(3);
    EXPECT_EQ(view.GetSelectedPerson(), kStrong);
    view.OnCabinChosen(3);
    EXPECT_EQ(Data().GetPostPerson(3), kStrong);
    EXPECT_EQ(view.GetSelectedPerson(), edition::kPersonNone);
    EXPECT_EQ(view.GetSelectedCabin(), kNoDeckCabin);
    // The swap: he takes 11; the weak one cannot take the lookout and is left without a post.
    view.OnCabinChosen(3);
    view.OnCabinChosen(11);
    EXPECT_EQ(Data().GetPostPerson(11), kStrong);
    EXPECT_EQ(Data().GetPostPerson(3), edition::kPersonNone);
    EXPECT_EQ(Data().FindPersonSlot(kWeak), kNoDeckCabin);
    const auto messages = Said(Kind::MessageId);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().id, 227);
    // The captain's cabin takes the player only.
    view.OnPersonChosen(kStrong);
    view.OnCabinChosen(14);
    const auto texts = Said(Kind::Message);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "艦長室只能配備%s。");
    EXPECT_EQ(Data().GetPostPerson(11), kStrong);
}

TEST_F(DeckViewTest, PersonTwentyFourNeedsTheFlagAndTakesOnlyRoomsAndKitchens) {
    Officer(24);
    struct Case {
        bool flag;
        int cabin;  // 18 single room, 12 kitchen, 4 deck
        int line;
        bool posted;
    };
    const Case cases[] = {{false, 18, 1339, false},
                          {true, 4, 1338, false},
                          {true, 18, 1337, true},
                          {true, 12, 1336, true}};
    for (const Case& c : cases) {
        TheEvent().GetFlagSet().Set(2, c.flag);
        Data().ClearPost(18);
        Data().ClearPost(12);
        presenter_.calls.clear();
        view.PostPerson(24, c.cabin);
        const auto talks = Said(Kind::Talk);
        ASSERT_EQ(talks.size(), 1u) << c.cabin;
        EXPECT_EQ(talks[0].id, c.line) << c.cabin;
        EXPECT_EQ(Data().GetPostPerson(c.cabin) == 24, c.posted) << c.cabin;
        EXPECT_EQ(view.CanPostAt(c.cabin, 24, false), c.posted) << c.cabin;
    }
}

TEST_F(DeckViewTest, TheCaptainNamesTheThreeMostSkilledWhoFitAndAnswers) {
    // Lookout (cabin 3) candidates by skill: 5 highest, then 7, 8, 9; 6 cannot take it.
    const auto skilled = [](int person, int value) {
        CPerson& p = Officer(person);
        for (int a = 0; a < 6; ++a)
            p.SetAttribute(a, value);
    };
    skilled(kStrong, 90);
    skilled(7, 85);
    skilled(8, 80);
    skilled(9, 75);
    const auto between = [](int line, int first) { return line >= first && line < first + 4; };
    SRecommendation said = view.MakeRecommendation(3);
    EXPECT_EQ(said.named, (std::vector<int>{kStrong, 7, 8}));
    EXPECT_TRUE(between(said.answer, 1862)) << said.answer;
    // Equal skills do not keep the list's order: each later candidate of a higher skill is
    // exchanged forward, so of 5 and 7 (equal) the later one comes first here.
    skilled(kStrong, 80);
    skilled(7, 80);
    skilled(8, 90);
    skilled(9, 70);
    EXPECT_EQ(view.MakeRecommendation(3).named, (std::vector<int>{8, 7, kStrong}));
    skilled(kStrong, 90);
    skilled(7, 85);
    skilled(8, 80);
    skilled(9, 75);
    // Person 24, the most skilled, goes to the end while he may not take the lookout.
    skilled(24, 100);
    for (const bool flag : {false, true}) {
        TheEvent().GetFlagSet().Set(2, flag);
        said = view.MakeRecommendation(3);
        EXPECT_EQ(said.named, (std::vector<int>{kStrong, 7, 8})) << flag;
    }
    // Nobody fits: no names, the other answer.
    for (const int p : {kStrong, 7, 8, 9, 24})
        skilled(p, 1);
    said = view.MakeRecommendation(3);
    EXPECT_TRUE(said.named.empty());
    EXPECT_TRUE(between(said.answer, 1866)) << said.answer;
    // A cabin whose kind asks for no skill: the captain says nothing.
    int silent = 0;
    for (int cabin = 0; cabin < kDeckCabinCount; ++cabin) {
        const SCabinKind* kind = GetCabinKind(GetShipTable().GetShip(0).GetCabinKind(cabin));
        if (kind != nullptr && kind->skill == kCabinNoSkill) {
            EXPECT_EQ(view.MakeRecommendation(cabin).answer, kNoLine) << cabin;
            ++silent;
        }
    }
    EXPECT_GT(silent, 0);
}

TEST_F(DeckViewTest, AnEmptyListSlotTakesTheSelectedPersonOffHisPost) {
    Seat(4, kStrong);
    view.OnCabinChosen(4);
    ASSERT_EQ(view.GetSelectedPerson(), kStrong);
    view.OnPersonChosen(edition::kPersonNone);
    EXPECT_EQ(Data().GetPostPerson(4), edition::kPersonNone);
    EXPECT_EQ(view.GetSelectedPerson(), edition::kPersonNone);
}

TEST_F(DeckViewTest, TheListKeepsItsTwelfthSlotEmpty) {
    for (int p = 30; p < 43; ++p)
        Officer(p);
    view.GetList()->Refresh();
    const int listed = view.GetList()->GetListCount();
    ASSERT_GE(listed, 12);
    EXPECT_EQ(view.GetList()->GetSlotPerson(11), edition::kPersonNone);
    const int eleventh = view.GetList()->GetSlotPerson(10);
    view.GetList()->SetPage(1);
    EXPECT_NE(view.GetList()->GetSlotPerson(0), edition::kPersonNone);
    EXPECT_NE(view.GetList()->GetSlotPerson(0), eleventh);
}

TEST(DeckPanelBars, BarsAreClampedToTheirColumns) {
    struct Case {
        long long value;
        long long maximum;
        int columns;
    };
    const Case cases[] = {{0, 500, 0},     {250, 500, 56}, {500, 500, 112},
                          {900, 500, 112}, {-5, 500, 0},   {10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DeckBarColumns(c.value, c.maximum), c.columns);
}

TEST_F(DeckViewTest, ThePanelShowsTheRequirementMetInGreen) {
    Seat(4, kStrong);
    view.OnCabinChosen(4);
    CDeckPersonInfoView* panel = view.GetPanel();
    panel->ShowPersonAndPost(kStrong, 5);
    EXPECT_TRUE(panel->IsRequirementMet());
    EXPECT_GT(panel->GetLowerBarColumns(), 0);
    EXPECT_LE(panel->GetLowerBarColumns(), kDeckBarColumns);
    panel->ShowPersonAndPost(kWeak, 4);
    EXPECT_FALSE(panel->IsRequirementMet());
}

TEST_F(DeckViewTest, ComplaintsComeOnceInTwentyDays) {
    for (const int p : {15, 14, 22, 11, 20})
        Officer(p);
    Seat(3, 15);
    Seat(4, 14);
    Seat(5, 22);
    Seat(6, 11);
    Seat(9, 20);
    Data().SetDepartureTickNow();
    GetWorld().SetTickCount(GetWorld().GetTickCount() + 2 * kComplaintTicks);
    // Five candidates, each complaining on an even draw; the second opening finds nobody.
    std::array<int, 2> found{};
    for (int opening = 0; opening < 2; ++opening) {
        CDeckPersonnelCharaMgr crew;
        crew.Create(405);
        for (const int p : {15, 14, 22, 11, 20})
            found[static_cast<std::size_t>(opening)] += crew.IsComplainer(p) ? 1 : 0;
        crew.DeleteAll();
    }
    EXPECT_GT(found[0], 0);
    EXPECT_EQ(found[1], 0);
}

TEST_F(DeckViewTest, TheHeroInTheGunBatterySpeaksHisBattleLine) {
    Data().ClearPost(14);
    ASSERT_TRUE(Data().SetPostPerson(11, 0));
    const int line = PostLine(0, true);
    EXPECT_GE(line, 1744);
    EXPECT_LE(line, 1747);
    const int everyday = PostLine(0, false);
    EXPECT_GE(everyday, 1534);
    EXPECT_LE(everyday, 1537);
    EXPECT_EQ(PostLine(edition::kPersonNone, true), kNoLine);
}

// A single or recreation room gives a line of the person's own to persons 0-24, whose numbers
// the remarks of those rooms count from; anybody after them says nothing there rather than
// another room's line.
TEST_F(DeckViewTest, OnlyPersonsWithTheirOwnLinesSpeakInTheirRooms) {
    struct Case {
        int person;
        int everyday, battle;  // kNoLine: silent
    };
    const Case cases[] = {
        {5, 1345, 1555}, {24, 1364, 1574}, {25, kNoLine, kNoLine}, {30, kNoLine, kNoLine}};
    for (const int slot : {18, 19}) {  // a single room and a recreation room
        for (const Case& c : cases) {
            Officer(c.person);
            Seat(slot, c.person);
            EXPECT_EQ(PostLine(c.person, false), c.everyday) << slot << " " << c.person;
            EXPECT_EQ(PostLine(c.person, true), c.battle) << slot << " " << c.person;
            Data().ClearPost(slot);
        }
    }
}

// Every person the demo game can post, in every kind of cabin, in a sea battle or not, and in
// every condition and mood that has a line, says a written line; the rooms without a line say
// nothing.
TEST_F(DeckViewTest, EveryCabinConditionAndComplaintHasAWrittenLine) {
    const std::map<int, std::string> texts = BaseTexts();
    ASSERT_GT(texts.size(), 3000U);
    std::vector<int> persons{0};
    for (int p = 4; p <= 24; ++p)
        persons.push_back(p);
    for (const int p : persons)
        if (p != 0) Officer(p);
    std::set<int> said;
    for (int kind = 0; kind <= 20; ++kind) {
        int slot = 0;
        while (slot < kPostSlotCount && kLayout[static_cast<std::size_t>(slot)] != kind)
            ++slot;
        ASSERT_LT(slot, kPostSlotCount) << kind;
        for (const int p : persons) {
            const int old = Data().FindPersonSlot(p);
            if (old >= 0 && old < kPostSlotCount) Data().ClearPost(old);
            ASSERT_TRUE(Data().SetPostPerson(slot, p)) << kind << " " << p;
            ASSERT_EQ(Data().GetCabinKindOfPerson(p), kind);
            for (const bool battle : {false, true}) {
                const int line = PostLine(p, battle);
                const std::string what = "kind " + std::to_string(kind) + " person " +
                                         std::to_string(p) + (battle ? " in battle" : "");
                if (kind >= 9 && kind <= 11) {
                    EXPECT_EQ(line, kNoLine) << what;
                    continue;
                }
                ExpectWrittenLine(texts, line, what);
                said.insert(line);
            }
            Data().ClearPost(slot);
        }
    }
    struct State {
        int condition, mood;
        bool speaks;
    };
    const State states[] = {{1, 3, true},  {2, 3, true},  {3, 3, true}, {4, 3, true},
                            {5, 3, true},  {0, 0, true},  {0, 4, true}, {0, 5, true},
                            {0, 1, false}, {0, 2, false}, {0, 3, false}};
    for (const State& state : states) {
        for (const int p : persons) {
            CPerson& person = Person(p);
            ASSERT_TRUE(person.SetCondition(state.condition));
            ASSERT_TRUE(person.SetMood(state.mood));
            const int line = ConditionLine(p);
            const std::string what = "condition " + std::to_string(state.condition) + " mood " +
                                     std::to_string(state.mood) + " person " + std::to_string(p);
            if (!state.speaks) {
                EXPECT_EQ(line, kNoLine) << what;
                continue;
            }
            ExpectWrittenLine(texts, line, what);
            said.insert(line);
        }
    }
    for (const int p : {6, 11, 14, 15, 20, 22}) {
        ExpectWrittenLine(texts, ComplaintLine(p), "complaint " + std::to_string(p));
        ExpectWrittenLine(texts, ComplainerLine(p), "complainer " + std::to_string(p));
        said.insert(ComplainerLine(p));
    }
    // The deck's remarks keep to their own block of the message file.
    for (const int id : said) {
        EXPECT_GE(id, 1340) << id;
        EXPECT_LE(id, 1856) << id;
    }
}

TEST_F(DeckViewTest, PostingsMadeOnTheScreenSaveAndLoadAsTheyAre) {
    Seat(3, kStrong);
    view.OnCabinChosen(3);
    view.OnCabinChosen(4);
    ASSERT_EQ(Data().GetPostPerson(4), kStrong);
    const auto saved = SaveBody([](CSaveDataFile& file) { Data().Save(file); });
    Data().ResetPosts();
    ASSERT_TRUE(LoadBody(saved, [](CSaveDataFile& file) { Data().Load(file); }));
    EXPECT_EQ(Data().GetPostPerson(4), kStrong);
    EXPECT_EQ(Data().GetPostPerson(3), edition::kPersonNone);
    EXPECT_EQ(SaveBody([](CSaveDataFile& file) { Data().Save(file); }), saved);
}

// The base edition keeps no formations: what the deck screen's postings and a sailor
// distribution leave behind is saved with the whole game and read back byte for byte.
TEST_F(DeckViewTest, AGameSavedAfterPostingsAndADistributionLoadsAndSavesByteIdentically) {
    Seat(3, kStrong);
    view.OnCabinChosen(3);
    view.OnCabinChosen(4);
    Officer(8);
    view.OnPersonChosen(8);
    view.OnCabinChosen(11);
    ASSERT_EQ(Data().GetPostPerson(4), kStrong);
    ASSERT_EQ(Data().GetPostPerson(11), 8);
    CShip& second = AddShip(1, 20, edition::kPersonNone);
    second.SetSailors(0);
    CCrewData crew;
    crew.Init(30);
    crew.DistributeEvenly();
    ASSERT_EQ(crew.Apply(), 1);
    const int aboard = GetShipTable().GetShip(0).GetSailors() + second.GetSailors();

    const std::vector<std::uint8_t> saved = test::SaveGameImage();
    ASSERT_TRUE(test::LoadGameImage(saved));
    EXPECT_EQ(test::SaveGameImage(), saved);
    EXPECT_EQ(Data().GetPostPerson(4), kStrong);
    EXPECT_EQ(Data().GetPostPerson(11), 8);
    EXPECT_EQ(Data().GetPostPerson(3), edition::kPersonNone);
    EXPECT_EQ(GetShipTable().GetShip(0).GetSailors() + GetShipTable().GetShip(20).GetSailors(),
              aboard);
}

// The deck picture is wider than its window: the part of a cabin lying beside the window (x
// 480-495 at scroll 0, and left of it once scrolled) is not seen and takes no pointer input,
// neither frame, tip nor remark, and a click there chooses nothing; the part inside the window
// answers as ever.
TEST_F(DeckViewTest, ACabinBesideTheWindowTakesNoPointer) {
    using K = platform::ScriptedInputKind;
    CDeckShipView* ship = view.GetShipView();
    ASSERT_NE(ship, nullptr);
    const SRect window = ship->GetShipRect();
    ASSERT_EQ(window.right, 480);
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Start();
    const std::uint32_t start = platform::TickCount();
    std::uint32_t t = 0;
    const auto runUntil = [&](std::uint32_t until) {
        for (int frame = 0; frame < 100 && platform::TickCount() - start < until; ++frame)
            ViewManager().StepFrame();
    };
    const auto pointAt = [&](SPoint at) {
        t += 200;
        platform::ScriptInput({start + t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        runUntil(t + 100);
    };
    const auto click = [&] {
        t += 200;
        platform::ScriptInput({start + t, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({start + t + 50, K::MouseUp, platform::Key::Space, 0, 0, 0});
        runUntil(t + 150);
    };
    const auto tipShown = [] { return ScreenEffect().GetTipBalloon().GetList() != nullptr; };
    const struct {
        int scroll;  // in steps of 16 pixels
        int cabin;
        std::vector<int> beside;
        int inside;
    } cases[] = {
        // Cabin 9 stands at 432-487 at scroll 0.
        {0, 9, {window.right, window.right + 7, window.right + 15}, window.right - 4},
        // Cabin 4 stands at 0-55 once the deck is scrolled by 32.
        {2, 4, {window.left - 16, window.left - 1}, window.left + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cabin);
        ship->ScrollTo(c.scroll);
        Seat(c.cabin, kStrong);
        CDeckCabinView* cabin = ship->GetCabinView(c.cabin);
        ASSERT_NE(cabin, nullptr);
        ASSERT_TRUE(cabin->IsShown());
        const SRect place = cabin->GetScreenRect();
        const int y = (place.top + place.bottom) / 2;
        for (const int x : c.beside) {
            SCOPED_TRACE(x);
            pointAt({x, y});
            EXPECT_NE(ViewManager().GetHover(), cabin);
            EXPECT_NE(HoverFrame().GetFollowedView(), cabin);
            EXPECT_FALSE(tipShown());
            EXPECT_EQ(view.GetRemarkBalloon().GetList(), nullptr);
            click();
            EXPECT_EQ(view.GetSelectedCabin(), kNoDeckCabin);
        }
        ASSERT_GE(c.inside, place.left);
        pointAt({c.inside, y});
        EXPECT_EQ(ViewManager().GetHover(), cabin);
        EXPECT_EQ(HoverFrame().GetFollowedView(), cabin);
        EXPECT_TRUE(tipShown());
    }
    InputManager().Release();
    platform::ResetHeadlessInput();
}

TEST_F(DeckViewTest, TheDeckScreenAsTheFrameShowsIt) {
    Seat(4, kStrong);
    view.GetShipView()->DrawCabins();
    view.OnShipScrolled();
    Present();
    // The deck's tile at cabin 4 (16, 160) in the window (16, 32): green; the frame's right side
    // behind the panel and list is its own picture, not the hull.
    EXPECT_EQ(Shown(16 + 16 + 30, 160 + 50), test::kGreen565);
    EXPECT_NE(Shown(600, 470), test::kRed565);
    EXPECT_EQ(Shown(200, 430), test::kRed565);
}

}  // namespace
}  // namespace nv7::base
