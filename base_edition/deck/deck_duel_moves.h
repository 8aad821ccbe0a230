#pragma once
// The eight choreographies of a duel blow as data: the ordinary blow (with and without a clash
// of blades) and the seven special moves and counters. A course is a list of steps the duel
// screen plays in order; the attacker and the defender are the two figures of this blow.

#include <cstdint>
#include <span>

namespace nv7::base {

enum class DuelOp : std::uint8_t {
    Play,    // who plays frames (stance: 0 his own, 1 turned about, 2 none first)
    Sheet,   // the attacker plays frames of a special sheet (picture, sheet frames)
    Wait,    // n frames
    Sound,   // effect
    Shout,   // the attacker shouts his move's line
    Move,    // who moves by (dx, dy); turned by the blow's direction when `turned`
    Hide,    // the attacker disappears
    Show,    // and comes back
    Stance,  // who takes his stance, unmirrored
    Damage,  // the damage number rises over the defender
};

enum DuelWho : std::uint8_t { kDuelAttacker = 0, kDuelDefender = 1, kDuelBoth = 2 };

struct SDuelStep {
    DuelOp op = DuelOp::Wait;
    DuelWho who = kDuelAttacker;
    int a = 0;  // frames to wait, effect, dx, stance kind or sheet picture
    int b = 0;  // dy or sheet frame count
    bool turned = false;
    std::span<const int> frames{};
};

// Move 0 is the ordinary blow; clash picks its longer form. Moves outside 0-7 answer move 0.
std::span<const SDuelStep> GetDuelCourse(int move, bool clash);
// How many frames a course waits in all.
int CountCourseFrames(std::span<const SDuelStep> course);

}  // namespace nv7::base
