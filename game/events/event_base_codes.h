#pragma once
// The base edition's codes in event data: speaker codes of event messages, town codes of
// conditions and culture codes that stand for a sea area.

namespace nv7::base {

// Speaker codes 0-203 a person; 204-219 whoever speaks for ship post code - 204; 220 for post
// 17; 254 a plain message box; any other code the caption strip.
inline constexpr int kSpeakerPostFirst = 204;
inline constexpr int kSpeakerPost17 = 220;
inline constexpr int kSpeakerMessageBox = 254;

// The person a speaker code names: 0-203 that person, 204-220 the speaker chosen for the post;
// 205 (nobody) for any other code.
int EventSpeakerToPerson(int code);
// Town codes 0-85 that very town; 86-106 any town of culture code - 86; 107-113 any town of sea
// area code - 107; any other code any town.
bool MatchTownCode(int town, int code);
// Culture codes 0-20 the sea area of that culture; 21-27 sea area code - 21; anything else 8.
int CultureCodeToGroup(int code);

}  // namespace nv7::base
