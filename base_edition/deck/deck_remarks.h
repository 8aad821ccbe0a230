#pragma once
// What the persons on the base edition's deck say: the line of a post (in a sea battle or not),
// of a condition or mood, of a complaint after twenty days at sea, and the marker phases that
// show a person's state above his figure. A line is a message id, -1 for none; a person
// number outside the person table (the none person among them) says nothing.

#include <cstdint>

namespace nv7::base {

inline constexpr int kNoLine = -1;
// Twenty days of world ticks: the least time at sea, and since the last look at the deck,
// before anybody complains.
inline constexpr std::uint32_t kComplaintTicks = 960;

// The line of the person's post; by the cabin kind he sits in.
int PostLine(int person, bool inBattle);
int ConditionLine(int person);
// A complainer's own line after his complaint (persons 6, 11, 14, 15, 20, 22).
int ComplainerLine(int person);
// The complaint itself: the complainer's own line (persons 0-24 have one).
// message-range: 1340 1364
inline int ComplaintLine(int person) {
    return 1340 + person;
}
// Whether the person is one of the six who can complain.
bool IsComplainerPerson(int person);
// The marker phases (a mask of bits 0-7) of the person's condition and mood; 0 for none.
int ConditionMarkerMask(int person);
// The captain's question, and his answer when somebody qualifies or nobody does.
int CaptainQuestionLine();
int CaptainAnswerLine(bool somebodyQualifies);

}  // namespace nv7::base
