/*
 * Carries the schemes' words and sounds to the presenter and wraps access to persons who may be
 * missing. A leader's line goes from LeaderSpeaks to PersonSpeaks, which builds the line's table
 * with SchemeLine, has one message picked for the speaker and shows it. PersonSays skips that
 * choice and shows the id it is given.
 */
#include "world/scheme/scheme_talk.h"

#include <utility>

#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::schemes {
namespace {

// The first message of each line and how many consecutive messages it holds.
constexpr std::pair<int, int> kLineLengths[] = {
    {2748, 4}, {2752, 4}, {2756, 4}, {2760, 4}, {2764, 5}, {2769, 4}, {2773, 5}, {2778, 4},
    {2782, 4}, {2786, 4}, {2790, 4}, {2794, 4}, {2798, 5}, {2803, 4}, {2807, 4}, {2811, 3},
    {2814, 4}, {2818, 3}, {2821, 3}, {2824, 4}, {2828, 5}, {2843, 1},
};

MessageArgs Span(Args args) {
    return MessageArgs(args.begin(), args.size());
}

}  // namespace

// An id missing from kLineLengths counts as a line of one message. So 2811, listed with 3, gives
// 2811, 2812, 2813 and six entries of -1, while 903 gives itself and eight of -1.
std::array<int, 9> SchemeLine(int first) {
    int length = 1;
    for (const auto& [id, count] : kLineLengths)
        if (id == first) length = count;
    std::array<int, 9> line{};
    for (int i = 0; i < 9; ++i)
        line[static_cast<std::size_t>(i)] = i < length ? first + i : -1;
    return line;
}

void Sound(int effect) {
    GetPresenter().PlayEffect(effect, 2, 1);
}

void Message(int id, Args args) {
    GetPresenter().ShowMessageId(id, Span(args));
}

bool Ask(int id, Args args) {
    return GetPresenter().AskYesNoId(id, Span(args));
}

void PersonSpeaks(int person, int line, Args args) {
    const std::array<int, 9> table = SchemeLine(line);
    const int id = PickMessageForSpeaker(GetPersonTable().GetPersonRecord(person), table);
    // An id of -1 means no message was picked, and the person stays silent.
    if (id != -1) GetPresenter().TalkMessage(person, id, Span(args));
}

void LeaderSpeaks(const CForce& force, int line, Args args) {
    PersonSpeaks(force.GetLeaderIndex(), line, args);
}

void PersonSays(int person, int id, Args args) {
    GetPresenter().TalkMessage(person, id, Span(args));
}

int SkillOf(const CPerson* person, int skill) {
    return person ? person->GetSkill(skill) : 0;
}

void GainExperience(CPerson* person, int amount) {
    if (person != nullptr) person->GainSecondExperience(amount, true);
}

bool KnowsLeader(const CForce& force) {
    return force.GetLeaderFamiliarity() > 0;
}

}  // namespace nv7::schemes
