#pragma once
// How the schemes speak to the player and touch persons: sounds, messages, questions, the lines
// leaders, keepers and officers speak by their personality, skills and experience.

#include <array>
#include <initializer_list>

#include "world/presenter.h"

namespace nv7 {

class CForce;
class CPerson;

namespace schemes {

// Sound effects of the schemes.
inline constexpr int kSoundNews = 0;
inline constexpr int kSoundGood = 1;
inline constexpr int kSoundBad = 2;

using Args = std::initializer_list<MessageArg>;

// The nine-entry line (one id per personality) that starts with message `first`: the scheme
// lines hold a few consecutive messages each, and a personality past them falls back to the
// first.
std::array<int, 9> SchemeLine(int first);

void Sound(int effect);
void Message(int id, Args args = {});
bool Ask(int id, Args args = {});
// The person says the message of the line picked for his personality.
void PersonSpeaks(int person, int line, Args args = {});
// The force's leader says the line.
void LeaderSpeaks(const CForce& force, int line, Args args = {});
// The person says the one message.
void PersonSays(int person, int id, Args args = {});

// The person's skill; 0 without a person.
int SkillOf(const CPerson* person, int skill);
// The person gains second experience, announced; nothing without a person.
void GainExperience(CPerson* person, int amount);
// The player knows the force's leader.
bool KnowsLeader(const CForce& force);

}  // namespace schemes
}  // namespace nv7
