// The crew's day at sea: life, recovery, falling ill and moods.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/random.h"
#include "world/fleet/crew_health.h"
#include "world/person/hero_fleet_fixture.h"

namespace nv7 {
namespace {

class CrewHealthTest : public test::HeroFleetTest {
protected:
    // Officer 10 with his life and condition; every skill 133, life at most 133.
    static CPerson& Sailor(int life, int condition, int mood = 3) {
        CPerson& p = Officer(10);
        p.SetLife(life);
        p.SetCondition(condition);
        p.SetMood(mood);
        return p;
    }
    static void Day(int event, int cabin) {
        const SCrewEntry crew[] = {{10, cabin}};
        ApplyCrewHealthDay(event, crew);
    }
};

TEST_F(CrewHealthTest, LifeMovesWithTheEventTheConditionAndTheCabin) {
    struct Case {
        int event, condition, cabin, change;
    };
    const Case cases[] = {
        {kNoSeaEvent, 0, kNoCabinKind, 3},
        {kNoSeaEvent, 0, 12, 4},
        {kNoSeaEvent, 0, 16, 3},
        {kNoSeaEvent, 0, 0, 2},
        {kNoSeaEvent, 2, 0, 1},
        {kNoSeaEvent, 5, 24, 0},
        {0, 0, kNoCabinKind, -1},
        {23, 5, 0, -3},
        {2, 0, 12, -1},
        {3, 3, 0, -3},
        {4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CPerson& p = Sailor(100, c.condition);
        Day(c.event, c.cabin);
        EXPECT_EQ(p.GetLife(), 100 + c.change) << c.event << " " << c.condition << " " << c.cabin;
    }
    // On the deck a man 100 to 199 below his life loses up to three more.
    std::set<int> seen;
    for (int n = 0; n < 200; ++n) {
        CPerson& p = Sailor(30, 0);
        Day(kNoSeaEvent, 2);
        seen.insert(p.GetLife() - 30);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
}

TEST_F(CrewHealthTest, TheHurtRecoverByTheirLifeOrRestingWithTheDoctor) {
    struct Case {
        int life, condition, cabin, after;
    };
    // The maximum life is 133: 95 % is 126, 70 % is 93, 40 % is 53.
    const Case cases[] = {
        {128, 1, 0, 0}, {120, 1, 0, 1}, {128, 2, 0, 0}, {100, 3, 0, 2},
        {90, 3, 0, 3},  {70, 4, 0, 3},  {20, 4, 0, 4},  {100, 5, 0, 5},
    };
    for (const Case& c : cases) {
        CPerson& p = Sailor(c.life, c.condition);
        Day(4, c.cabin);  // rain: no change of life at a mast
        EXPECT_EQ(p.GetCondition(), c.after) << c.life << " " << c.condition;
    }

    // A sick man resting recovers in time, and the doctor learns from it.
    CPerson& doctor = Officer(11);
    doctor.GainExperience(299000, 299000, false);
    Seat(15, 11);  // the sick bay needs 150 in 觀察力
    CPerson& p = Sailor(100, 5);
    int days = 0;
    while (p.GetCondition() == 5 && days < 100) {
        p.SetLife(100);
        Day(kNoSeaEvent, kNoCabinKind);
        ++days;
    }
    EXPECT_LT(days, 100);
    EXPECT_EQ(doctor.GetFirstExperience(), 299000 + 50);
    EXPECT_EQ(doctor.GetSecondExperience(), 299000 + 100);
}

TEST_F(CrewHealthTest, TheWeakFallIllOrTired) {
    struct Case {
        int event, condition, cabin, after;
    };
    const Case cases[] = {
        {0, 0, 0, 5},   // scurvy makes the weak sick
        {23, 0, 0, 5},  // so does an epidemic
        {4, 0, 0, 1},   // anything else only tires them
        {4, 3, 0, 4},   // a badly hurt man working may be dying
    };
    for (const Case& c : cases) {
        SetRandomState(7);
        int days = 0;
        CPerson* p = nullptr;
        do {
            p = &Sailor(10, c.condition);
            Day(c.event, c.cabin);
        } while (p->GetCondition() == c.condition && ++days < 50);
        EXPECT_EQ(p->GetCondition(), c.after) << c.event << " " << c.condition;
    }
    // Resting, the badly hurt do not get worse.
    for (int n = 0; n < 50; ++n) {
        CPerson& p = Sailor(10, 3);
        Day(4, kNoCabinKind);
        ASSERT_NE(p.GetCondition(), 4);
    }
    // A man at full life never falls ill.
    for (int n = 0; n < 50; ++n) {
        CPerson& p = Sailor(133, 0);
        Day(0, 0);
        ASSERT_EQ(p.GetCondition(), 0);
    }
}

TEST_F(CrewHealthTest, MoodsDriftAtWorkAndKeepInTheRecreationRoom) {
    std::set<int> seen;
    for (int n = 0; n < 300; ++n) {
        CPerson& p = Sailor(133, 0, 3);
        Day(kNoSeaEvent, 0);
        seen.insert(p.GetMood());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

    // In the recreation room or a single room a healthy man keeps his mood.
    for (const int cabin : {16, 12}) {
        for (int n = 0; n < 50; ++n) {
            CPerson& p = Sailor(133, 0, 1);
            Day(kNoSeaEvent, cabin);
            ASSERT_EQ(p.GetMood(), 1) << cabin;
        }
    }

    // The captain calms the confused, and learns from it.
    CPerson& me = Person(0);
    const std::int32_t before = me.GetFirstExperience();
    int days = 0;
    CPerson* p = nullptr;
    do {
        p = &Sailor(133, 0, 5);
        Day(kNoSeaEvent, 16);
    } while (p->GetMood() == 5 && ++days < 50);
    EXPECT_EQ(p->GetMood(), 3);
    EXPECT_EQ(me.GetFirstExperience(), before + 10);
}

}  // namespace
}  // namespace nv7
