/*
 * Answers the questions of a duel from the arguments alone, keeping no state between calls; only
 * the random draws make two equal calls differ. One half computes damage, wounds, chances and
 * permissions, the other picks timing tables. The number of a special attack selects its script
 * and both position tracks, so those three must be changed together. All tables have static
 * storage, which keeps the returned spans valid after the call.
 */
#include "combat/duel_rules.h"

#include <algorithm>
#include <initializer_list>

#include "core/random.h"

namespace nv7 {

// Builds a base from skill, then scales it by the action. With skill 80 and a draw of 3 the base
// is 10 + 3 + 1 = 14; a plain blow does 14, a heavy one 21, and a special one 31 plus its own
// draw. Divisions drop the remainder, so a skill below 8 adds nothing.
int ComputeDuelDamage(int action, int skill, int life) {
    const int base = skill / 8 + Random(5) + 1;
    int damage = base;
    switch (action) {
        case kDuelHeavyFirst:
        case kDuelHeavySecond:
            damage = base * 3 / 2;
            break;
        case kDuelDesperateFirst:
        case kDuelDesperateSecond:
            damage = base / 3;
            // Random is called only with a positive bound. The extra needs a base of at least 12:
            // a base of 26 gives 8 and a draw with bound 2, a base of 11 gives just 3.
            if (base / 3 / 4 > 0) damage += Random(base / 3 / 4);
            break;
        case kDuelSpecialFirst:
        case kDuelSpecialSecond:
            damage = Random(10) + base * 3 / 2 + 10;
            break;
        default:
            break;
    }
    // The inner max keeps the upper bound at 1 or more, so a defender with life 0 still yields 1.
    // A blow of 21 against life 12 is cut to 12.
    if (damage <= 1) return 1;
    return std::min(damage, std::max(life, 1));
}

// Desperate blows are ruled out before any draw. A plain blow wounds on one value out of twenty, a
// heavy or special one on one out of ten.
bool MayHurtCondition(int action) {
    if (action == kDuelDesperateFirst || action == kDuelDesperateSecond) return false;
    if (action == kDuelBlowFirst || action == kDuelBlowSecond) return Random(20) == 0;
    return Random(10) == 0;
}

int HurtConditionOf(int condition) {
    if (condition == 0 || condition == 1) return 2;
    if (condition == 2) return 3;
    // A condition of 3 comes back unchanged, as does any value not handled above, so further
    // wounds make it no worse.
    return condition;
}

int DesperateChance(int made) {
    // The array size is tied to kMaxDesperate: raising that without adding entries would fill the
    // new chances with 0. The range test below also catches negative counts.
    static constexpr std::array<int, kMaxDesperate> kChance{75, 40, 10, 5};
    return made >= 0 && made < kMaxDesperate ? kChance[static_cast<std::size_t>(made)] : 0;
}

bool FirstMaySpecial(int secondFigure, int specialKind) {
    // The figure is tested first, so figure 40 allows kind 8, while figure 38 does not.
    if (secondFigure >= 39 && secondFigure <= 47) return true;
    return specialKind == 0 || specialKind == 1 || specialKind == 2 || specialKind == 6;
}

bool SecondMaySpecial(int secondPerson, int hero) {
    return !(secondPerson == 5 && hero >= 0 && hero <= 3);
}

int DuelFigureClass(int figure) {
    switch (figure) {
        case 40:
        case 42:
        case 44:
            return 1;
        case 43:
            return 2;
        case 45:
            return 3;
        default:
            return 0;
    }
}

namespace {

using S = SDuelScriptStep;
using T = SDuelTrackStep;
// For a sound the third field is the effect number; the other ops leave it 0.
constexpr S Sound(int step, int effect) {
    return {step, kScriptSound, effect};
}
constexpr S Op(int step, int op) {
    return {step, op, 0};
}
// A reader stops on the op, not on the step. Default-built records also carry op 4, so an array
// declared too long would still end properly.
constexpr S kEnd{-1, kScriptEnd, 0};
constexpr T kTrackEnd{-1, 0, 0};

// Normal scripts by class.
constexpr std::array<S, 3> kNormal0{Sound(8, 25), Op(8, kScriptDamage), kEnd};
// The damage falls on the second of the two sounds, at step 10.
constexpr std::array<S, 4> kNormal1{Sound(6, 25), Sound(10, 25), Op(10, kScriptDamage), kEnd};
constexpr std::array<S, 3> kNormal3{Sound(8, 4), Op(8, kScriptDamage), kEnd};

// Special scripts by kind.
constexpr std::array<S, 6> kSpecial0{Op(0, kScriptMessage), Sound(4, 25),         Sound(5, 25),
                                     Sound(7, 25),          Op(7, kScriptDamage), kEnd};
// Records stand in order of rising step, and those sharing a step follow each other. Here the
// damage comes with the last of three sounds, at step 15.
constexpr std::array<S, 6> kSpecial1{Op(0, kScriptMessage), Sound(5, 25),          Sound(9, 25),
                                     Sound(15, 25),         Op(15, kScriptDamage), kEnd};
constexpr std::array<S, 6> kSpecial2{Op(0, kScriptMessage), Sound(3, 25),         Sound(5, 25),
                                     Sound(8, 25),          Op(8, kScriptDamage), kEnd};
// Kinds 3, 4 and 5 hold the message back, to steps 8, 9 and 6; the other kinds give it at step 0.
constexpr std::array<S, 5> kSpecial3{Op(8, kScriptMessage), Sound(8, 3), Sound(12, 25),
                                     Op(12, kScriptDamage), kEnd};
constexpr std::array<S, 4> kSpecial4{Op(9, kScriptMessage), Sound(11, 25), Op(11, kScriptDamage),
                                     kEnd};
constexpr std::array<S, 4> kSpecial5{Op(6, kScriptMessage), Sound(16, 25), Op(16, kScriptDamage),
                                     kEnd};
constexpr std::array<S, 5> kSpecial6{Op(0, kScriptMessage), Sound(9, 25), Sound(11, 25),
                                     Op(11, kScriptDamage), kEnd};
// The one script with a sound after its damage: the blow counts at step 7 and effect 45 follows at
// step 9.
constexpr std::array<S, 7> kSpecial7{
    Op(0, kScriptMessage), Sound(3, 11), Sound(5, 11), Sound(7, 11),
    Op(7, kScriptDamage),  Sound(9, 45), kEnd};
constexpr std::array<S, 4> kSpecial8{Op(0, kScriptMessage), Sound(19, 45), Op(19, kScriptDamage),
                                     kEnd};
constexpr std::array<S, 5> kSpecial9{Op(0, kScriptMessage), Sound(11, 25), Sound(14, 25),
                                     Op(14, kScriptDamage), kEnd};
constexpr std::array<S, 4> kSpecial10{Op(0, kScriptMessage), Sound(17, 25), Op(17, kScriptDamage),
                                      kEnd};

// Shared by kinds 3 and 7, with a single entry at step 9.
constexpr std::array<T, 2> kStrikerStep{T{9, 9, 0}, kTrackEnd};

// Second-figure tracks (dy is always 0).
constexpr std::array<T, 5> kSwing0{T{3, -2}, T{4, 1}, T{5, -1}, T{9, 1}, kTrackEnd};
constexpr std::array<T, 3> kSwing1{T{4, -1}, T{5, 1}, kTrackEnd};
constexpr std::array<T, 5> kSwing2{T{3, -2}, T{4, 1}, T{5, -1}, T{9, -2}, kTrackEnd};
constexpr std::array<T, 4> kSwing3{T{3, -2}, T{4, 1}, T{5, -1}, kTrackEnd};
constexpr std::array<T, 10> kKind1{T{5, -2}, T{6, -1},  T{7, 1},   T{9, -1}, T{10, 1},
                                   T{12, 2}, T{14, -2}, T{15, -1}, T{16, 1}, kTrackEnd};
constexpr std::array<T, 7> kKind1Figure42{T{6, -1},  T{7, 1},  T{9, -1}, T{10, 1},
                                          T{15, -1}, T{16, 1}, kTrackEnd};
constexpr std::array<T, 3> kKind3{T{7, -1}, T{8, 1}, kTrackEnd};
constexpr std::array<T, 4> kKind3Figure42{T{5, -1}, T{6, -1}, T{8, 2}, kTrackEnd};
// The endings V0, V1 and V2 match the results of TrackVariant: V1 is for figure 42, V2 for figure
// 5 and V0 for figures without a case of their own.
constexpr std::array<T, 3> kKind4V0{T{10, -4}, T{16, 4}, kTrackEnd};
constexpr std::array<T, 3> kKind4V1{T{11, -1}, T{16, 1}, kTrackEnd};
constexpr std::array<T, 3> kKind4V2{T{10, -3}, T{16, 3}, kTrackEnd};
constexpr std::array<T, 2> kKind5V0{T{16, -6}, kTrackEnd};
constexpr std::array<T, 3> kKind5V1{T{16, -2}, T{19, 1}, kTrackEnd};
constexpr std::array<T, 3> kKind5V2{T{16, -5}, T{17, 1}, kTrackEnd};
constexpr std::array<T, 7> kKind6{T{7, -6},  T{8, -1}, T{9, 1},  T{10, 1},
                                  T{11, -2}, T{12, 1}, kTrackEnd};
constexpr std::array<T, 7> kKind6Figure42{T{7, -2}, T{8, -1},  T{9, 1},  T{11, -1},
                                          T{12, 1}, T{14, -1}, kTrackEnd};
// Its only entry is at step 0, well before the damage of the same kind at step 19.
constexpr std::array<T, 2> kKind8{T{0, 26}, kTrackEnd};
constexpr std::array<T, 3> kKind9{T{11, -6}, T{12, 1}, kTrackEnd};
constexpr std::array<T, 3> kKind9Figure42{T{11, -3}, T{12, 1}, kTrackEnd};

// The result indexes four-entry arrays without a bounds check, so it must stay within 0 to 3. A
// new variant needs another entry in kSwings and in both kTracks arrays.
int TrackVariant(int figure) {
    switch (figure) {
        case 42:
            return 1;
        case 5:
            return 2;
        case 45:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// An unknown class yields an empty span, which has no end record either, so a caller must also
// respect the span's size.
std::span<const SDuelScriptStep> GetNormalScript(int figureClass) {
    switch (figureClass) {
        case 0:
        // Class 2 is told apart by DuelFigureClass but shares the script of class 0.
        case 2:
            return kNormal0;
        case 1:
            return kNormal1;
        case 3:
            return kNormal3;
        default:
            return {};
    }
}

std::span<const SDuelScriptStep> GetSpecialScript(int kind) {
    switch (kind) {
        case 0:
            return kSpecial0;
        case 1:
            return kSpecial1;
        case 2:
            return kSpecial2;
        case 3:
            return kSpecial3;
        case 4:
            return kSpecial4;
        case 5:
            return kSpecial5;
        case 6:
            return kSpecial6;
        case 7:
            return kSpecial7;
        case 8:
            return kSpecial8;
        case 9:
            return kSpecial9;
        case 10:
            return kSpecial10;
        default:
            return {};
    }
}

std::span<const SDuelTrackStep> GetFirstFigureTrack(int kind) {
    if (kind == 3 || kind == 7) return kStrikerStep;
    return {};
}

std::span<const SDuelTrackStep> GetSecondFigureTrack(int kind, int secondFigure) {
    // Two selectors are in use: the variant for kinds 0, 2, 4, 5 and 7, and the plain test for
    // figure 42 for kinds 1, 3, 6 and 9. Kind 8 has one track for all figures.
    const int v = TrackVariant(secondFigure);
    const bool figure42 = secondFigure == 42;
    switch (kind) {
        case 0:
        case 2:
        case 7: {
            static constexpr std::array<std::span<const T>, 4> kSwings{kSwing0, kSwing1, kSwing2,
                                                                       kSwing3};
            // Figure 5 has variant 2 and so gets kSwing2, whichever of the three kinds is played.
            return kSwings[static_cast<std::size_t>(v)];
        }
        case 1:
            // Arrays of different lengths are different types, so both branches are turned into
            // spans to give the conditional one common type.
            return figure42 ? std::span<const T>(kKind1Figure42) : std::span<const T>(kKind1);
        case 3:
            return figure42 ? std::span<const T>(kKind3Figure42) : std::span<const T>(kKind3);
        case 4: {
            // Figure 45 has no track for kinds 4 and 5: it stands still.
            static constexpr std::array<std::span<const T>, 4> kTracks{
                kKind4V0, kKind4V1, kKind4V2, {}};
            return kTracks[static_cast<std::size_t>(v)];
        }
        case 5: {
            static constexpr std::array<std::span<const T>, 4> kTracks{
                kKind5V0, kKind5V1, kKind5V2, {}};
            return kTracks[static_cast<std::size_t>(v)];
        }
        case 6:
            return figure42 ? std::span<const T>(kKind6Figure42) : std::span<const T>(kKind6);
        case 8:
            return kKind8;
        case 9:
            return figure42 ? std::span<const T>(kKind9Figure42) : std::span<const T>(kKind9);
        // Kind 10 ends up here: it has a special script but no movement for the second figure.
        default:
            return {};
    }
}

int SpecialAttackMessage(int person) {
    static constexpr std::array<std::array<int, 2>, 23> kLines{{
        {1, 1878},  {3, 1869},  {4, 1882},  {5, 1883},  {6, 1884},  {9, 2054},
        {10, 1870}, {12, 1873}, {13, 1880}, {14, 1889}, {15, 1871}, {17, 1879},
        {18, 1876}, {19, 1872}, {20, 1877}, {23, 1875}, {24, 1874}, {25, 1868},
        {28, 1881}, {30, 1888}, {31, 1885}, {33, 1886}, {37, 1887},
    }};
    for (const auto& [who, line] : kLines)
        if (who == person) return line;
    return 4043;
}

}  // namespace nv7
