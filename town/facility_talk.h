#pragma once
// Who speaks in the facilities and how: the keepers of the current town, the members of the
// hero's fleet chosen for a ship post (a line of a table by personality), the player himself (a
// line of a table by hero), and the facilities' menus whose entries come and go. Every line goes
// through the presenter, so tests hear the same lines the player reads.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/presenter.h"

namespace nv7 {
class CPerson;
}

namespace nv7 {

using TalkArgs = std::initializer_list<MessageArg>;

// The ship posts the facilities speak through.
inline constexpr int kPostFirstMateSpeaker = 1;  // "副官"
inline constexpr int kPostStaffOfficer = 2;      // "參謀"
inline constexpr int kPostPurser = 3;            // "主計長"

// The keeper of the current town's facility 0-11 / of keeper entry 0-13; the person none when the
// fleet is at sea or the table names none.
int FacilityKeeper(int facility);
int TownKeeperEntry(int entry);

// Names for the lines; the empty text for a number outside its table.
std::string_view GoodName(int good);
std::string TownName(int town);
std::string ForceName(int force);
std::string SeaAreaName(int area);
// How the keepers and the barmaid address the player: "大姊" or "老爺".
std::string_view FormOfAddress();

// The player's person number (the hero being played) and his names.
int PlayerNumber();
std::string PlayerFirstName();
std::string PlayerLastName();

void PersonSays(int person, int id, TalkArgs args = {});
bool PersonAsks(int person, int id, TalkArgs args = {});
void MessageBox(int id, TalkArgs args = {});

// The holder of a ship post of the hero's fleet; none when the post is empty.
CPerson* PostHolder(int post);
// The speaker for the post says / asks his line of the table (a table without a line for him
// says nothing and agrees).
void CrewSays(int post, std::span<const int, 9> table, TalkArgs args = {});
bool CrewAsks(int post, std::span<const int, 9> table, TalkArgs args = {});
void CrewSaysId(int post, int id, TalkArgs args = {});
// An id table of one message per hero of the enhanced edition; the base edition reads its first
// four heroes.
using HeroLines = std::span<const int, 7>;
// The player's line of a table by hero (entries of -1 fall back).
void HeroSays(HeroLines table, TalkArgs args = {});

// One of the numbers at random; -1 for an empty list.
int PickRandom(const std::vector<int>& list);

// A menu whose entries are shown or not: the index of the chosen entry among all of them, or
// -1 when nothing was chosen.
int RunShownMenu(std::span<const std::string_view> texts, std::span<const bool> shown);

}  // namespace nv7
