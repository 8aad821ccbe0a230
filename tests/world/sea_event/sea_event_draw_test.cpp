// Drawing the type of a new sea event and turning it into an event with its announcement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sea_event_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/sea_event/sea_event_lines.h"

namespace nv7 {
namespace {

// A generator state whose next Random(n) is `value`.
std::uint32_t StateDrawing(int n, int value) {
    // The search itself draws from the generator and leaves it one step past the state found, so
    // the caller must set the returned state again before the code under test draws.
    for (std::uint32_t s = 1; s < 1000000; ++s) {
        SetRandomState(s);
        if (Random(n) == value) return s;
    }
    // The failure is recorded without stopping the test, and the caller goes on with state 0.
    ADD_FAILURE() << "no state draws " << value << " of " << n;
    return 0;
}

// Tells whether an announced text is one of a line's alternatives. An id of -1 is refused before
// the search, so it cannot match even if the line holds that value.
bool InLine(int id, const sea_lines::Line& line) {
    return id != -1 && std::find(line.begin(), line.end(), id) != line.end();
}

TEST(SeaEventDrawTest, TheTypeFollowsTheThresholdsOfTheVoyagesLength) {
    struct Case {
        int days, r, type;
    };
    // Draws of 0 to 199 are cut into ranges that shift once the voyage reaches 30 days. Type 0
    // ends below 30 on day 29 but below 20 on day 30, and a draw of 171 means type 9 at first and
    // type 15 later.
    const Case cases[] = {
        {0, 0, 0},     {29, 29, 0},  {29, 30, 1},  {30, 19, 0},  {30, 20, 1},
        {0, 158, 4},   {0, 159, 5},  {30, 144, 4}, {30, 145, 5}, {0, 171, 9},
        {30, 171, 15}, {0, 190, 15}, {0, 191, 16}, {0, 199, 19}, {400, 199, 19},
        {0, 64, 1},    {0, 65, 2},   {30, 139, 3}, {0, 185, 15}, {30, 170, 14},
    };
    for (const Case& c : cases) {
        // This works only while DrawSeaEventType makes Random(200) its first draw; another range
        // or an earlier draw would no longer yield c.r.
        SetRandomState(StateDrawing(200, c.r));
        EXPECT_EQ(DrawSeaEventType(c.days), c.type) << c.days << " " << c.r;
    }
}

TEST(SeaEventDrawTest, ColdLatitudesByTheMonth) {
    struct Case {
        int latitude, month;
        bool cold;
    };
    // The cold season widens towards the poles, alike in both hemispheres: from 70 degrees month 6
    // is cold, at 60 months 2 and 10 are but 3 and 9 are not, at 45 months 1 and 11 are but 2 is
    // not. Latitude 59 in month 2 already falls under the rule for 45.
    const Case cases[] = {
        {70, 6, true},  {-70, 6, true}, {69, 6, false}, {60, 2, true},  {-60, 10, true},
        {60, 3, false}, {60, 9, false}, {59, 2, false}, {45, 1, true},  {-45, 11, true},
        {45, 2, false}, {44, 0, false}, {0, 0, false},  {50, 11, true}, {65, 11, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsColdLatitudeInMonth(c.latitude, c.month), c.cold)
            << c.latitude << " " << c.month;
}

class SeaEventStartTest : public test::SeaEventTest {
protected:
    // Starts one type and returns its event, checking on every call that the result is true
    // exactly when an event other than kNoSeaEvent was handed back.
    static int Start(int type) {
        int event = -1;
        const bool started = StartSeaEventOfType(type, event);
        EXPECT_EQ(started, event != kNoSeaEvent) << type;
        return event;
    }
};

TEST_F(SeaEventStartTest, EachTypeBecomesItsEventWhereTheFleetIsAndAsTheWeatherIs) {
    struct Case {
        int type, days, weather, latitude, fatigue;
        int figurehead;  // on the flagship; 13: none
        bool stopped;
        int event;
    };
    const int none = kNoSeaEvent;
    // Neighbouring rows differ in the condition that decides. Type 0 needs 15 days and fails at
    // 14; figurehead 9 prevents types 0 and 17; a stopped fleet is spared event 18 but not 19.
    // Type 15 gives nothing at 19 days whatever the fatigue, event 20 at 25 days with fatigue 50
    // but not 40, and event 21 at 40 days even when rested.
    const Case cases[] = {
        {0, 15, 0, 30, 0, 13, false, 0},      {0, 14, 0, 30, 0, 13, false, none},
        {0, 50, 0, 30, 0, 9, false, none},    {1, 15, 0, 30, 0, 13, false, 1},
        {1, 14, 0, 30, 0, 13, false, none},   {2, 0, 2, 30, 0, 13, false, 4},
        {2, 0, 3, -75, 0, 13, false, 5},      {2, 0, 0, 30, 0, 13, false, none},
        {3, 0, 3, 30, 0, 13, false, 6},       {3, 0, 5, 30, 0, 13, false, 6},
        {3, 0, 4, 30, 0, 13, false, none},    {4, 0, 0, 54, 0, 13, false, 2},
        {4, 0, 0, -55, 0, 13, false, 3},      {5, 0, 2, 30, 0, 13, false, 7},
        {5, 0, 1, 50, 0, 13, false, 8},       {5, 0, 4, -50, 0, 13, false, 8},
        {5, 0, 1, 49, 0, 13, false, none},    {5, 0, 6, 60, 0, 13, false, none},
        {6, 0, 0, 44, 0, 13, false, 10},      {6, 0, 0, -45, 0, 13, false, 9},
        {7, 0, 0, 30, 0, 13, false, 11},      {8, 0, 0, 30, 0, 13, false, 12},
        {9, 0, 0, 30, 0, 13, false, 13},      {10, 0, 0, 30, 0, 13, false, 14},
        {11, 0, 0, 30, 0, 13, false, 15},     {12, 0, 0, 30, 0, 13, false, 16},
        {13, 0, 0, 30, 0, 13, false, 17},     {14, 0, 0, 30, 0, 13, false, 18},
        {14, 0, 0, 55, 0, 13, false, 19},     {14, 0, 0, 30, 0, 13, true, none},
        {14, 0, 0, -60, 0, 13, true, 19},     {15, 40, 0, 30, 0, 13, false, 21},
        {15, 25, 0, 30, 40, 13, false, none}, {15, 25, 0, 30, 50, 13, false, 20},
        {15, 19, 0, 30, 90, 13, false, none}, {16, 0, 0, 30, 0, 13, false, 22},
        {17, 0, 0, 30, 0, 13, false, 23},     {17, 0, 0, 30, 0, 9, false, none},
        {18, 0, 0, 30, 0, 13, false, 24},     {19, 0, 0, 30, 0, 13, false, 25},
        {20, 0, 0, 30, 0, 13, false, none},   {-1, 0, 0, 30, 0, 13, false, none},
    };
    for (const Case& c : cases) {
        // The cases share one fleet, so every condition is set anew; a figurehead or stopped flag
        // left from the row before could suppress the next event.
        SailedFor(c.days);
        GetWorld().SetWeather(c.weather, 10000);
        AtLatitude(c.latitude);
        Fleet().SetFatigue(c.fatigue);
        Flagship().SetFigurehead(c.figurehead);
        Data().SetFlag(CPlayerFleetData::kStopped, c.stopped);
        EXPECT_EQ(Start(c.type), c.event) << "type " << c.type << " days " << c.days;
    }
}

TEST_F(SeaEventStartTest, NothingStartsOnTheWorldsFirstTick) {
    GetWorld().SetTickCount(0);
    for (int type = 0; type < kSeaEventTypeCount; ++type)
        EXPECT_EQ(Start(type), kNoSeaEvent) << type;
    // The refusal must come before any announcement and before the scene is asked about open sea.
    EXPECT_TRUE(presenter_.calls.empty());
    EXPECT_TRUE(upCalls_.calls.empty());
}

TEST_F(SeaEventStartTest, WhalesAndDolphinsAreMetOnlyInOpenSeaOfTheOcean) {
    EXPECT_EQ(Start(8), kSeaEventDolphins);
    EXPECT_EQ(upCalls_.calls, std::vector<std::string>{"opensea"});

    upCalls_.openSea = false;
    EXPECT_EQ(Start(7), kNoSeaEvent);
    EXPECT_EQ(Start(8), kNoSeaEvent);

    // On the sea-area map the ocean scene is not asked at all.
    upCalls_.openSea = true;
    // Forgets the questions asked above, so that the empty list below speaks for the sea-area map
    // alone.
    upCalls_.calls.clear();
    context_.place = SSceneDesc::ForSeaArea(0);
    EXPECT_EQ(Start(7), kNoSeaEvent);
    EXPECT_EQ(Start(8), kNoSeaEvent);
    EXPECT_TRUE(upCalls_.calls.empty());

    // The whale is not met again once its item has been found.
    context_.place = SSceneDesc::ForSea(0);
    // The whale is met once more before its item is discovered, which leaves the discovery as the
    // only reason for the refusal that follows.
    EXPECT_EQ(Start(7), kSeaEventWhale);
    GetItemTable().GetItem(kWhaleItem).Discover();
    upCalls_.calls.clear();
    // The item is looked at before the scene, so not even the open sea question is recorded.
    EXPECT_EQ(Start(7), kNoSeaEvent);
    EXPECT_TRUE(upCalls_.calls.empty());
}

TEST_F(SeaEventStartTest, TheLookoutAnnouncesWhatHeSeesAndLearnsFromIt) {
    using namespace sea_lines;
    CPerson& lookout = SeatOfficer(kSlotLookout, 20);
    struct Case {
        int type, weather, latitude;
        std::vector<Line> lines;
        int second;
        bool sound;
    };
    // The number is the second experience the lookout gains, the flag whether the sound is played.
    // A type 4 storm starts under weather 0 too, but then without a word and without experience.
    const std::vector<Case> cases = {
        {4, 4, 30, {kStormSighted}, 100, false},
        {4, 0, 30, {}, 0, false},
        {5, 2, 30, {kFog}, 10, false},
        {5, 0, 60, {kAurora}, 150, false},
        {6, 0, 30, {kSquidOrFish}, 300, true},
        {10, 0, 30, {kMermaidLookout, kMermaidDeck}, 50, false},
        {12, 0, 30, {kDangerSighted}, 150, false},
        {14, 0, 30, {kDangerSighted}, 100, false},
        {19, 0, 30, {kSharks}, 30, true},
        {9, 0, 30, {kSeaMonster}, 0, false},
        {0, 0, 30, {kScurvy}, 0, false},
        {1, 0, 30, {kRats}, 0, false},
        {18, 0, 30, {kCalm}, 0, false},
    };
    // Scurvy and rats (types 0 and 1) need at least 15 days at sea to start.
    SailedFor(20);
    for (const Case& c : cases) {
        presenter_.calls.clear();
        GetWorld().SetWeather(c.weather, 10000);
        AtLatitude(c.latitude);
        // His experience adds up over the cases, so only the gain of each is compared.
        const std::int32_t before = lookout.GetSecondExperience();
        ASSERT_NE(Start(c.type), kNoSeaEvent) << c.type;
        const std::vector<int> ids = TalkIds();
        // Types 12 and 14 have one talk more than the lines listed: the hero's answer, which the
        // next test checks.
        ASSERT_EQ(ids.size(), c.lines.size() + (c.type == 12 || c.type == 14 ? 1 : 0)) << c.type;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_TRUE(InLine(ids[i], c.lines[i])) << c.type << " " << ids[i];
        EXPECT_EQ(lookout.GetSecondExperience() - before, c.second) << c.type;
        const auto effects = presenter_.CallsOf(PresenterCall::Kind::Effect);
        // Other effects may be played as well; it is enough that one of them has id 30 with the
        // arguments 2 and 1.
        const bool sound = std::any_of(effects.begin(), effects.end(), [](const auto& e) {
            return e.id == 30 && e.args[0].number == 2 && e.args[1].number == 1;
        });
        EXPECT_EQ(sound, c.sound) << c.type;
    }
}

TEST_F(SeaEventStartTest, SightingsOfDangerNameTheEventAndTheHeroAnswers) {
    // Makes person 0 the hero, which is the speaker expected of the answer below.
    context_.hero = 0;
    for (const int type : {12, 13, 14}) {
        presenter_.calls.clear();
        int event = kNoSeaEvent;
        ASSERT_TRUE(StartSeaEventOfType(type, event));
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
        ASSERT_EQ(talks.size(), 2u);
        EXPECT_TRUE(InLine(talks[0].id, sea_lines::kDangerSighted));
        ASSERT_EQ(talks[0].args.size(), 1u);
        EXPECT_EQ(talks[0].args[0].text, GetSeaEventName(event, "?"));
        EXPECT_EQ(talks[1].id, 513);
        EXPECT_EQ(talks[1].speaker, 0);
    }

    // The mysterious foam: the lookout, the first mate, the hero wondering, the first mate
    // again, the hero's reply.
    presenter_.calls.clear();
    // The hero's two lines are fixed ids, the last being the same 513 he answers to the dangers
    // above; the others may be any alternative of their line.
    EXPECT_EQ(Start(11), kSeaEventFoam);
    const std::vector<int> ids = TalkIds();
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_TRUE(InLine(ids[0], sea_lines::kFoamLookout));
    EXPECT_TRUE(InLine(ids[1], sea_lines::kFoamFirstMate));
    EXPECT_EQ(ids[2], 504);
    EXPECT_TRUE(InLine(ids[3], sea_lines::kFoamFirstMateAgain));
    EXPECT_EQ(ids[4], 513);
}

TEST_F(SeaEventStartTest, TheDoctorAnnouncesAnEpidemic) {
    // With a doctor aboard, the epidemic takes a single line and teaches him 30 points.
    CPerson& doctor = SeatOfficer(kSlotDoctor, 21);
    const std::int32_t before = doctor.GetSecondExperience();
    EXPECT_EQ(Start(17), kSeaEventEpidemic);
    const std::vector<int> ids = TalkIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_TRUE(InLine(ids[0], sea_lines::kEpidemic));
    EXPECT_EQ(doctor.GetSecondExperience() - before, 30);
}

}  // namespace
}  // namespace nv7
