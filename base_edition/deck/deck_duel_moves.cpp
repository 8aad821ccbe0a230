/*
 * Holds the choreography of the duel as constant tables. Each move has frame lists for the two
 * fighters and a course, a list of steps that the player carries out in order. Play starts
 * animations that run on by themselves, and the waits after it time the sounds, pushes and damage
 * number against them, so a changed frame list usually needs changed waits. GetDuelCourse picks
 * the course by move number, and CountCourseFrames adds up its waits.
 */
#include "base_edition/deck/deck_duel_moves.h"

#include <array>

namespace nv7::base {
namespace {

using S = SDuelStep;

// The stance travels in the step's first number: 0 for the figure's usual facing, 1 for turned
// about, 2 to keep the present sheet. The step only refers to the frames, so the list must outlive
// it, as the constants here do.
constexpr S Play(DuelWho who, std::span<const int> frames, int stance = 0) {
    return {DuelOp::Play, who, stance, 0, false, frames};
}
// The first number is the picture and the second its count of cells; the frame list indexes those
// cells, so its highest entry must stay below that count.
constexpr S Sheet(int picture, int sheetFrames, std::span<const int> frames) {
    return {DuelOp::Sheet, kDuelAttacker, picture, sheetFrames, false, frames};
}
// The fighter named here has no effect, since the player does not look at it for a wait.
constexpr S Wait(int n) {
    return {DuelOp::Wait, kDuelAttacker, n};
}
constexpr S Sound(int effect) {
    return {DuelOp::Sound, kDuelAttacker, effect};
}
// Needs no fighter, as the player lets the attacker shout.
constexpr S Shout() {
    return {DuelOp::Shout};
}
// A step along the blow's direction.
constexpr S Step(DuelWho who, int dx) {
    // The turned flag lets the player negate dx when the first fighter strikes, so a positive dx
    // leads from the attacker's side towards the defender whichever of them it is.
    return {DuelOp::Move, who, dx, 0, true};
}
// A move by fixed pixels, whichever way the blow goes.
constexpr S Move(DuelWho who, int dx, int dy = 0) {
    // Negative dx is left and negative dy is up, for both directions of the blow.
    return {DuelOp::Move, who, dx, dy, false};
}
constexpr S Damage() {
    return {DuelOp::Damage};
}

constexpr int kClashEffect = 3;
constexpr int kHitEffect = 25;
constexpr int kSwishEffect = 11;

// --- 0: the ordinary blow ---
constexpr std::array kPlainAttacker{2, 3, 4, 4};
constexpr std::array kPlainDefender{2, 3, 6, 7};
// Both lists last 4 frames of 5 ticks, 20 in all, beside 22 waited. Counting a tick as one frame,
// the hit at 11 falls in the third frame, where the defender goes into 6.
constexpr std::array kPlain{Play(kDuelAttacker, kPlainAttacker),
                            Play(kDuelDefender, kPlainDefender),
                            Wait(11),
                            Sound(kHitEffect),
                            Damage(),
                            Wait(11)};
constexpr std::array kClashAttacker{2, 3, 4, 5, 2, 3, 4, 4};
constexpr std::array kClashDefender{2, 3, 4, 5, 2, 3, 6, 7};
// The blades meet once before the plain blow is repeated. The clash sounds at 11 and the hit at 11
// + 21 = 32, inside the seventh frame, which starts at 30 and is the defender's 6. The waits total
// 43 for 40 ticks of animation.
constexpr std::array kClash{Play(kDuelAttacker, kClashAttacker),
                            Play(kDuelDefender, kClashDefender),
                            Wait(11),
                            Sound(kClashEffect),
                            Wait(21),
                            Sound(kHitEffect),
                            Damage(),
                            Wait(11)};

// --- 1: three cuts driving the defender back ---
constexpr std::array kMove1Attacker{2, 3, 4, 5, 5, 2, 3, 4, 5, 5, 2, 3, 4, 4, 4};
// Frame 7 stands at places 2, 7 and 12, beside the attacker's frame 4, so each cut lands as the
// defender recoils. The two lists must keep the same length and spacing.
constexpr std::array kMove1Defender{6, 6, 7, 6, 6, 6, 6, 7, 6, 6, 6, 6, 7, 7, 7};
// The hits come at 10, 35 and 60, which is when places 2, 7 and 12 of the lists begin at 5 ticks a
// frame. The attacker goes forward 4 + 3 * 4 = 16 pixels and the defender is driven back 12.
constexpr std::array kMove1{Shout(),
                            Play(kDuelAttacker, kMove1Attacker),
                            Play(kDuelDefender, kMove1Defender),
                            Step(kDuelAttacker, 4),
                            Wait(10),
                            Step(kDuelBoth, 4),
                            Sound(kHitEffect),
                            Wait(25),
                            Step(kDuelBoth, 4),
                            Sound(kHitEffect),
                            Wait(25),
                            Step(kDuelBoth, 4),
                            Sound(kHitEffect),
                            Damage(),
                            Wait(30)};

// --- 2: the counter that leaps behind the attacker ---
constexpr std::array kMove2Attacker{6, 7, 7};
// The defender strikes first here: he plays 4 and 5 while the attacker goes through 6 and 7, the
// frames of one who is hit.
constexpr std::array kMove2Defender{4, 5, 5};
constexpr std::array kMove2AttackerTurned{3, 4, 5};
constexpr std::array kMove2DefenderTurned{5, 6, 7};
// The attacker is hidden while he is moved 48 pixels forward, so the jump itself is not seen. From
// 24 pixels in front of the defender he lands 24 behind him, for example from 234 to 186 with the
// defender at 210. Both then play with stance 1, because they have changed sides and must turn to
// face each other.
constexpr std::array kMove2{Play(kDuelAttacker, kMove2Attacker),
                            Play(kDuelDefender, kMove2Defender),
                            Sound(kHitEffect),
                            Wait(10),
                            S{DuelOp::Hide},
                            Wait(5),
                            Shout(),
                            Step(kDuelAttacker, 48),
                            S{DuelOp::Show},
                            Play(kDuelAttacker, kMove2AttackerTurned, 1),
                            Play(kDuelDefender, kMove2DefenderTurned, 1),
                            Wait(5),
                            Sound(kHitEffect),
                            Damage(),
                            Wait(15)};

// --- 3: the counter under the blade ---
constexpr std::array kMove3Guard{2, 3};
constexpr std::array kMove3Attacker{5, 5, 3, 4, 5};
constexpr std::array kMove3Defender{4, 5, 5, 6, 7};
// The opening guard takes 2 frames, the 10 waited. The second pair of Plays uses stance 2, which
// changes only the frames and keeps sheet and facing. Its 5 frames take 25 ticks, matching the
// waits of 5 + 10 + 10, and the hit at 15 meets the defender's frame 6.
constexpr std::array kMove3{Play(kDuelAttacker, kMove3Guard),
                            Play(kDuelDefender, kMove3Guard),
                            Wait(10),
                            Shout(),
                            Play(kDuelAttacker, kMove3Attacker, 2),
                            Play(kDuelDefender, kMove3Defender, 2),
                            Wait(5),
                            Sound(kClashEffect),
                            Wait(10),
                            Sound(kHitEffect),
                            Damage(),
                            Wait(10)};

// --- 4: the rush ---
constexpr std::array kMove4Attacker{2, 3, 2, 3, 2, 3, 4, 5};
constexpr std::array kMove4Defender{7, 6, 7, 6, 6, 7, 7, 6};
// After the 16-pixel rush the attacker shakes by 2 pixels left and right. The six fixed moves
// cancel out, so they must stay in pairs or he ends off his place. The hit sounds after 30 frames,
// as the attacker's seventh entry, frame 4, begins; the number follows 5 later with the push.
constexpr std::array kMove4{Shout(),
                            Play(kDuelAttacker, kMove4Attacker),
                            Play(kDuelDefender, kMove4Defender),
                            Step(kDuelAttacker, 16),
                            Move(kDuelAttacker, -2),
                            Wait(5),
                            Move(kDuelAttacker, 2),
                            Wait(5),
                            Move(kDuelAttacker, -2),
                            Wait(5),
                            Move(kDuelAttacker, 2),
                            Wait(5),
                            Move(kDuelAttacker, -2),
                            Wait(5),
                            Move(kDuelAttacker, 2),
                            Wait(5),
                            Sound(kHitEffect),
                            Wait(5),
                            Damage(),
                            Step(kDuelBoth, 4),
                            Wait(10)};

// --- 5: the cut that runs through ---
constexpr std::array kMove5Attacker{4, 4, 4, 4, 4, 4};
// One frame longer than needed for the hit at 10, by which time the defender is already in 7 and
// stays there while the attacker passes.
constexpr std::array kMove5Defender{6, 7, 7, 7, 7, 7};
// Five steps of 12 carry the attacker 60 pixels forward. Starting 24 in front of the defender he
// ends 36 beyond him, from 234 to 174 with the defender at 210. PlayAttack puts him back if the
// defender still stands.
constexpr std::array kMove5{Shout(),
                            Play(kDuelAttacker, kMove5Attacker),
                            Play(kDuelDefender, kMove5Defender),
                            Wait(10),
                            Sound(kHitEffect),
                            Damage(),
                            Step(kDuelAttacker, 12),
                            Wait(5),
                            Step(kDuelAttacker, 12),
                            Wait(5),
                            Step(kDuelAttacker, 12),
                            Wait(5),
                            Step(kDuelAttacker, 12),
                            Wait(5),
                            Step(kDuelAttacker, 12),
                            Wait(1),
                            Wait(15)};

// --- 6: the throw (its own sheet) ---
constexpr std::array kMove6Attacker{0, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8};
// Eleven entries, as many as the attacker's list and as the waits of 5 in the course.
constexpr std::array kMove6Defender{5, 6, 7, 7, 6, 7, 6, 7, 7, 7, 7};
// All shifts are fixed pixels, since the special sheet is loaded unmirrored and its picture does
// not turn with the blow. The Stance step puts the defender in the unmirrored stance and ends his
// frame list for the stance's own animation. From the Damage step on he is thrown in growing
// strides, 4 + 4 + 8 + 16 = 32 pixels right and 4 + 8 + 16 + 32 = 60 up.
constexpr std::array kMove6{Shout(),
                            Sheet(493, 9, kMove6Attacker),
                            Play(kDuelDefender, kMove6Defender),
                            Move(kDuelAttacker, -2),
                            Wait(5),
                            Move(kDuelAttacker, -2),
                            Wait(5),
                            Move(kDuelAttacker, -2),
                            Wait(5),
                            Move(kDuelDefender, -6),
                            S{DuelOp::Stance, kDuelDefender},
                            Move(kDuelBoth, 0),
                            Wait(5),
                            Move(kDuelBoth, 2),
                            Wait(5),
                            Move(kDuelBoth, 4),
                            Wait(5),
                            Move(kDuelBoth, 2),
                            Wait(5),
                            Damage(),
                            Move(kDuelDefender, 4, -4),
                            Wait(5),
                            Move(kDuelDefender, 4, -8),
                            Wait(5),
                            Move(kDuelDefender, 8, -16),
                            Wait(5),
                            Move(kDuelDefender, 16, -32),
                            Wait(5)};

// --- 7: the long dance (its own sheet) ---
constexpr std::array kMove7Attacker{0,  1,  2,  3,  4,  5,  3,  4,  2,  14, 13, 11,
                                    20, 20, 20, 19, 18, 22, 21, 22, 16, 15, 12, 14,
                                    6,  7,  8,  9,  10, 10, 8,  7,  7,  7,  12, 17};
// Both lists have 36 entries and so last 180 ticks; a change to one has to be matched in the
// other, or the fighters fall out of step.
constexpr std::array kMove7Defender{2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 6, 6, 7, 7, 7, 6,
                                    7, 5, 5, 3, 5, 3, 5, 5, 5, 7, 6, 7, 6, 6, 6, 7, 7, 7};
// The first swish comes at 60, with the attacker shifted 8 left for 15 frames and back again. The
// hit sounds at 60 + 15 + 65 = 140, as entry 28 begins, the defender's 6, and the number follows
// at 155. The last two moves take the attacker 48 pixels left. The waits total 187, just over the
// 180 ticks of animation.
constexpr std::array kMove7{Shout(),
                            Sheet(494, 23, kMove7Attacker),
                            Play(kDuelDefender, kMove7Defender),
                            Wait(60),
                            Sound(kSwishEffect),
                            Move(kDuelAttacker, -8),
                            Wait(15),
                            Move(kDuelAttacker, 8),
                            Wait(65),
                            Sound(kHitEffect),
                            Wait(15),
                            Move(kDuelAttacker, -32),
                            Damage(),
                            Sound(kSwishEffect),
                            Wait(16),
                            Move(kDuelAttacker, -16),
                            Wait(16)};

}  // namespace

// The span refers to the constant tables above, so it stays valid for the whole run of the
// program.
std::span<const SDuelStep> GetDuelCourse(int move, bool clash) {
    switch (move) {
        case 1:
            return kMove1;
        case 2:
            return kMove2;
        case 3:
            return kMove3;
        case 4:
            return kMove4;
        case 5:
            return kMove5;
        case 6:
            return kMove6;
        case 7:
            return kMove7;
        // Takes move 0 and also numbers without a course of their own. The clash flag counts only
        // here; the other moves ignore it.
        default:
            if (clash) return kClash;
            return kPlain;
    }
}

// Adds up the Wait steps alone: the plain blow gives 11 + 11 = 22, the clash 11 + 21 + 11 = 43,
// and an empty course 0. Time spent on a shout is not included.
int CountCourseFrames(std::span<const SDuelStep> course) {
    int frames = 0;
    for (const SDuelStep& step : course)
        if (step.op == DuelOp::Wait) frames += step.a;
    return frames;
}

}  // namespace nv7::base
