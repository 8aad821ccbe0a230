/*
 * Works out what one day at sea does to the crew. ApplyCrewHealthDay gathers the event, the
 * doctor, the captain and the skills once into an SCrewDay, then takes the persons one after
 * another through ChangeLife, Recover, FallIll and DriftMood. The order matters: each step reads
 * the life and condition the step before may just have changed. Chances are Random draws set
 * against life and skill, so a weak person heals less often and falls ill more often.
 */
#include "world/fleet/crew_health.h"

#include <array>

#include "core/random.h"
#include "world/person/person.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kKeepMood = 7;

// The daily drift of a mood.
constexpr MoodTable kMoodDrift{{
    {4, 3, 2, 1, 7, 7, 7, 7, 7, 7},
    {3, 7, 7, 7, 7, 7, 7, 7, 7, 2},
    {3, 7, 7, 7, 7, 7, 7, 7, 7, 0},
    {4, 7, 7, 7, 7, 7, 7, 7, 7, 2},
    {3, 3, 7, 7, 7, 7, 7, 7, 7, 3},
}};

// Shared by the whole crew for one call. The doctor and the captain may be null; their skills are
// then 0.
struct SCrewDay {
    int event;
    CPerson* doctor;
    int doctorSkill;
    CPerson* captain;
    int captainSkill;
    int missionarySkill;
};

void Reward(CPerson* p, int first, int second) {
    if (p != nullptr) p->GainExperience(first, second, true);
}

// The parts add up before one AddLife: condition 5 under event 0 in a single room gives -2 - 1 + 2
// = -1.
void ChangeLife(const SCrewDay& day, CPerson& p, int cabin) {
    int change = 0;
    if (day.event == 0 || day.event == 23) change = -2;
    if (day.event == 2 || day.event == 3) change = -3;
    const int condition = p.GetCondition();
    if (day.event == kNoSeaEvent && condition == 0) change += 2;
    if (day.event == kNoSeaEvent && (condition == 1 || condition == 2)) change += 1;
    if (condition == 5) change -= 1;
    if (cabin == kCabinDeck) {
        // The nearer the life is to skill 0, the more the deck may cost. With skill 0 at 500 and
        // life 350, h is 1 and Random(4) takes 0 to 3; from h = 4 on the deck costs nothing.
        const int h = (p.GetSkill(0) - p.GetLife()) / 100;
        if (h < 4) change -= Random(5 - h);
    } else if (cabin == kCabinSingleRoom) {
        change += 2;
    } else if (cabin == kCabinRecreation || cabin == kNoCabinKind) {
        change += 1;
    }
    p.AddLife(change);
}

// The doctor's chance for a resting patient: Random(500) below (life + his skill) / divisor.
bool DoctorHelps(const SCrewDay& day, int life, bool resting, int divisor) {
    // With life 300, skill 100 and divisor 2 the bar is 200, a chance of 200 in 500. Without a
    // doctor the skill is 0, so life alone may still bring the recovery and Reward then skips the
    // null doctor.
    return resting && Random(500) < (life + day.doctorSkill) / divisor;
}

// Moves a person at most one step a day: 4 to 3, 3 to 2, 2 to 0, and 1 or 5 straight to 0. Enough
// life does it without a draw, and the doctor earns experience only where his draw decided.
void Recover(const SCrewDay& day, CPerson& p, bool resting) {
    const int life = p.GetLife();
    const int most = p.GetBaseSkill(0, false);
    switch (p.GetCondition()) {
        case 1:
            if (life > 95 * most / 100) p.SetCondition(0);
            break;
        case 2:
            if (life > 95 * most / 100) {
                p.SetCondition(0);
            } else if (DoctorHelps(day, life, resting, 2)) {
                p.SetCondition(0);
                Reward(day.doctor, 10, 10);
            }
            break;
        case 3:
            if (life > 7 * most / 10) {
                p.SetCondition(2);
            } else if (DoctorHelps(day, life, resting, 3)) {
                p.SetCondition(2);
                Reward(day.doctor, 100, 50);
            }
            break;
        case 4:
            if (life > 4 * most / 10) {
                p.SetCondition(3);
            } else if (DoctorHelps(day, life, resting, 4)) {
                p.SetCondition(3);
                Reward(day.doctor, 250, 250);
            }
            break;
        case 5:
            // No amount of life ends condition 5 here; it takes rest and a lucky draw.
            if (DoctorHelps(day, life, resting, 3)) {
                p.SetCondition(0);
                Reward(day.doctor, 50, 100);
            }
            break;
        default:
            break;
    }
}

void FallIll(const SCrewDay& day, CPerson& p, bool resting) {
    const int life = p.GetLife();
    const int most = p.GetBaseSkill(0, false);
    // With most at 200 the right side runs from -20 to 179, so a life of 180 or more is spared,
    // while a life of 100 falls to 79 of the 200 draws. As Recover ran before, someone healed
    // today can fall ill again at once.
    if (p.GetCondition() == 0 && life < Random(most) - most / 10) {
        p.SetCondition(day.event == 0 || day.event == 23 ? 5 : 1);
    } else if (p.GetCondition() == 3 && !resting && life < Random(most) - most / 2) {
        p.SetCondition(4);
    }
}

void DriftMood(const SCrewDay& day, CPerson& p, int cabin) {
    const int mood = p.GetMood();
    // Persons outside the two restful cabins take the table's draw and are done, unless confused:
    // the table has no row for that mood.
    if (cabin != kCabinRecreation && cabin != kCabinSingleRoom && mood != kMoodConfused) {
        DrawMood(p, kMoodDrift);
        return;
    }
    const int calmers = (day.captainSkill + day.missionarySkill) / 2;
    // A captain's skill of 200 and an attribute 4 of 50 give 100 + 100, a chance of 200 in 500.
    if (mood == kMoodConfused && Random(500) < day.captainSkill / 2 + 2 * p.GetAttribute(4)) {
        p.SetMood(kMoodPlain);
        Reward(day.captain, 10, 10);
        return;
    }
    const int life = p.GetLife();
    const int most = p.GetBaseSkill(0, false);
    if (p.GetCondition() == 1 && Random(5) == 0 && life < 9 * most / 10 && calmers < Random(500)) {
        p.SetMood(kMoodUnhappy);
    } else if (cabin == kCabinDeck && calmers < Random(500) && Random(100) < p.GetLevel()) {
        p.SetMood(kMoodUnhappy);
    }
}

}  // namespace

void DrawMood(CPerson& person, const MoodTable& table) {
    const int mood = person.GetMood();
    // The table has rows for moods 0 to 4 only, so this test also guards the index below.
    if (mood < 0 || mood >= kMoodConfused) return;
    const int next = table[static_cast<std::size_t>(mood)][static_cast<std::size_t>(Random(10))];
    if (next != kKeepMood) person.SetMood(next);
}

void ApplyCrewHealthDay(int event, std::span<const SCrewEntry> crew) {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    SCrewDay day{};
    day.event = event;
    day.doctor = data.GetShipPostHolderRecord(11);
    day.doctorSkill = day.doctor ? day.doctor->GetSkillInCabin(9, 14) : 0;
    day.captain = data.GetShipPostHolderRecord(0);
    day.captainSkill = day.captain ? day.captain->GetSkillInCabin(1, 5) : 0;
    day.missionarySkill = data.GetShipPostSkill(10, 7, 0);
    for (const SCrewEntry& entry : crew) {
        CPerson* p = GetPersonTable().GetPersonRecord(entry.person);
        if (p == nullptr) continue;
        // Recreation adds life in ChangeLife but does not count as rest, so the doctor has no
        // chance there.
        const bool resting = entry.kind == kNoCabinKind || entry.kind == kCabinSingleRoom;
        ChangeLife(day, *p, entry.kind);
        Recover(day, *p, resting);
        FallIll(day, *p, resting);
        DriftMood(day, *p, entry.kind);
    }
}

}  // namespace nv7
