#pragma once
// The line an officer posted on the flagship says when the pointer rests on his room: chosen by
// his condition, his mood, his post and room, whether he is one of the seven heroes, his
// personality and whether a sea battle is going on; the complaint lines after a long voyage
// replace it while they are shown. A line that the tables do not hold (a personality or post
// outside them, a resting person past the resting block) gives none rather than a neighbour's.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

namespace nv7 {

// Talk modes of the posting screen: normal, the complaint show, after it.
enum DeckTalkMode : int { kTalkNormal = 0, kTalkComplaintShow = 1, kTalkAfterComplaints = 2 };

// The message number of the person's remark, or -1 for none.
int PostedRemarkMessage(int person, int talkMode);
// Its text, or none.
const char* PostedRemark(int person, int talkMode);
// The complaint line of a person, or -1 when he has none.
int ComplaintMessage(int person);

}  // namespace nv7

#endif
